#!/usr/bin/env bash
# What a blind user hears: Debian's Orca screen reader on a private session bus with the AT-SPI
# bus, its speech written to a log instead of a speech server, and the widget driven from the
# keyboard only - reached by starting Kelvo again, its menu opened with its menu key, the
# preferences opened with "kelvo preferences", tabs and controls walked, a list, a check box and
# a slider changed, and Save pressed. Each step waits for the lines Orca speaks, from a table.
# Without Orca the test says so and is skipped.
SKIP=77
if [ -z "${KELVO_E2E_IN_BUS:-}" ]; then
  exec env KELVO_E2E_IN_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
if ! /usr/bin/python3 -c 'import orca.orca' 2>/dev/null; then
  echo "SKIP: Orca is not installed (Debian package orca): nothing can say what a screen reader speaks"
  exit $SKIP
fi
source "$(dirname "$0")/harness.sh"

e2e_start_x
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
  { echo "SKIP: no accessibility bus (at-spi2-core) on this machine"; exit $SKIP; }

SPEECH="$E2E_TMP/speech.log"
: >"$SPEECH"
mkdir -p "$E2E_TMP/orca"
# Orca's own trace is kept for a failure's report.
/usr/bin/python3 "$(dirname "$0")/orca_speech_log.py" "$SPEECH" "$E2E_TMP/orca" "$E2E_TMP/orca-debug.log" \
  >"$E2E_TMP/orca.out" 2>&1 &
E2E_PIDS+=($!)

# spoken_since LINE REGEX: a line spoken after line LINE of the log matches.
spoken_since() { tail -n +"$(($1 + 1))" "$SPEECH" | sed -n "s/^SPEECH OUTPUT: '\(.*\)'.*/\1/p" | grep -Eq -- "$2"; }
mark() { wc -l <"$SPEECH"; }

# hear WHAT REGEX [SECONDS]: waits for a spoken line after the last mark.
hear() {
  if e2e_wait_for "${3:-8}" spoken_since "$MARK" "$2"; then
    e2e_pass "$1"
  else
    e2e_fail "$1: Orca did not say /$2/; it said:"
    tail -n +"$((MARK + 1))" "$SPEECH" | sed 's/^/    /' >&2
  fi
}

# press KEYS...: types the keys, each after the lines of the one before.
press() {
  MARK=$(mark)
  xdotool key --delay 120 "$@"
}

MARK=0
orca_ready() { grep -q "ATSPI registry initialized" "$E2E_TMP/orca-debug.log" 2>/dev/null; }
if ! e2e_wait_for 30 orca_ready; then
  echo "SKIP: Orca did not start:" >&2
  tail -5 "$E2E_TMP/orca.out" >&2
  exit $SKIP
fi

e2e_fresh_config "firstTimeRun=false" "enableTooltips=0"
e2e_start_kelvo
e2e_check "the planet is shown" e2e_wait_for 15 e2e_planet_mapped "$KELVO_PID"

# Reach the planet: another window has the keyboard, as it would on a desktop; a second start
# hands over and gives the planet the keyboard (at the next settings check, within six seconds).
# (Another Kelvo, for another settings folder, whose first start opens its preferences: a window
# Orca follows as it follows the planet.)
MARK=$(mark)
XDG_CONFIG_HOME="$E2E_TMP/other" "$KELVO_BIN" >/dev/null 2>&1 &
OTHER_PID=$!
E2E_PIDS+=("$OTHER_PID")
hear "another window takes the keyboard" "Kelvo Preferences frame" 15
MARK=$(mark)
"$KELVO_BIN" >/dev/null 2>&1
hear "a second start gives the planet the keyboard" "Kelvo planet" 12
kill "$OTHER_PID"
wait "$OTHER_PID" 2>/dev/null
press shift+F10
hear "its menu key opens the menu at its first item" "^About Kelvo"
press Up Up Up
hear "a checkable menu item that is off says so" "Lock Widget.*not checked"
press Escape

# The preferences from the command line, as the desktop entry's action runs them.
MARK=$(mark)
"$KELVO_BIN" preferences >/dev/null 2>&1
hear "\"kelvo preferences\" opens the preferences" "Kelvo Preferences" 10
hear "the row of tabs has the focus and says the tab shown" "General page tab"

# Key, what Orca says after it. Check boxes say their own caption; lists say their value on focus
# and after each change; Linux words where the Windows texts name Windows.
STEPS=(
  "Tab|Run this widget at Login \* check box (checked|not checked)"
  "Tab|Double Click Enabled \* check box checked"
  "space|^not checked"
  "shift+Tab shift+Tab|General page tab"
  "Right|Config\. page tab"
  "Tab|Gauge Size : slider 25"
  "Right|^26"
  "Tab|Mouse Wheel Resize : combo box"
  "Up|^up\.?$"
  "Down|^down\.?$"
  "Up|^up\.?$"
  "shift+Tab shift+Tab Right|Fonts page tab"
  "Right|Sounds page tab"
  "Tab|Enable Sounds for the Animations +check box"
  "shift+Tab Right|Position page tab"
  "Tab|Aspect Ratio Hidden Mode : combo box"
  "shift+Tab Right|Development page tab"
  "Tab|Debug : combo box"
  "Tab|DblClick Command :"
  "shift+Tab shift+Tab Right|Window page tab"
  "Tab|Window Level : combo box"
  "shift+Tab Right|About page tab"
  "shift+Tab|Close push button"
  "ctrl+Tab|General tab"
  "ctrl+shift+Tab|About tab"
  "shift+Tab|Save push button"
)
for step in "${STEPS[@]}"; do
  keys=${step%%|*}
  expect=${step#*|}
  # shellcheck disable=SC2086
  press $keys
  hear "$keys: /$expect/" "$expect"
done

press Return
hear "Save says it saved" "Preferences saved"
saved() { [ "$(e2e_setting gaugeSize 2>/dev/null)" = 26 ]; }
e2e_check "Save writes the changed slider" e2e_wait_for 5 saved
e2e_eq "Save writes the changed list" 0 "$(e2e_setting scrollWheelDirection)"
e2e_eq "Save writes the changed check box" 0 "$(e2e_setting gaugeFunctions)"
e2e_check "the widget keeps running" e2e_alive "$KELVO_PID"
# The whole of what was said, for reading a failure (or a change) in the test's log.
echo "--- all Orca said:"
sed -n "s/^SPEECH OUTPUT: //p" "$SPEECH" | grep -v "{'established'"
e2e_finish
