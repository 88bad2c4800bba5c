#!/usr/bin/env bash
# "kelvo unhide" from a second process shows the running widget that was hidden from its menu,
# and the request leaves the settings file; a request in other letter case is left alone. A
# second plain start for the same settings file makes the same request, says so and ends; a
# widget killed with SIGKILL leaves nothing that stops the next start; another settings folder
# runs a widget of its own.
source "$(dirname "$0")/harness.sh"

e2e_start_x 1920x1080
# A session's runtime folder: the running widget's lock does not depend on it.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Where the lock lives: the user's runtime folder by its user id when it is the user's own, else a
# private folder below /tmp.
LOCKS=/run/user/$(id -u)
[ -d "$LOCKS" ] && [ -O "$LOCKS" ] || LOCKS=/tmp/kelvo-$(id -u)

X=300 Y=300
CX=$((X + 75)) CY=$((Y + 78)) # the planet's middle at the default size

drawn() { [ "$(e2e_pixel "$CX" "$CY")" != "0 0 0" ]; }
shown() { drawn; }
hidden() { ! drawn; }
no_unhide_key() { ! e2e_setting unhide >/dev/null; }
kelvo_windows() { xdotool search --all --onlyvisible --pid "$KELVO_PID" --name '.*' 2>/dev/null | wc -l; }
planets() { xdotool search --all --onlyvisible --name '^planet Widget$' 2>/dev/null | wc -l; }
# Windows come and go while a widget starts: the count is read again for a few seconds.
planets_are() { e2e_wait_for 5 eval '[ "$(planets)" == '"$1"' ]'; }

# Hides the widget with its menu's "Hide Widget for ..." (the item above the last).
hide_from_menu() {
  xdotool mousemove "$CX" "$CY" click 3
  e2e_wait_for 3 eval '[ "$(kelvo_windows)" -gt 1 ]' || { e2e_fail "menu did not open"; return 1; }
  xdotool key Up Up Return
  e2e_wait_for 3 eval '[ "$(e2e_setting widgetHidden)" == 1 ]'
}

e2e_fresh_config "firstTimeRun=false" "maximiseFormX= $X" "maximiseFormY= $Y" "hidingTime=2"
e2e_start_kelvo
e2e_check "widget shows" e2e_wait_for 10 shown

e2e_check "hidden from the menu (widgetHidden=1)" hide_from_menu
e2e_check "hidden widget shows nothing" e2e_wait_for 3 hidden
xdotool mousemove "$CX" "$CY" click 3
sleep 1
e2e_eq "hidden widget takes no clicks" 1 "$(kelvo_windows)"
xdotool key Escape

start=$SECONDS
timeout 10 "$KELVO_BIN" unhide >/dev/null 2>&1
e2e_eq "the requester ends with 0" 0 $?
e2e_check "unhide key gone within 7 s" e2e_wait_for $((7 - (SECONDS - start))) no_unhide_key
e2e_check "widget shows again" e2e_wait_for 2 shown
e2e_check "still running" e2e_alive "$KELVO_PID"
# Shown early: the hide goes on counting, so the file still says hidden.
e2e_eq "widgetHidden stays 1" 1 "$(e2e_setting widgetHidden)"

# Only the exact word "true" is a request.
e2e_check "hidden again" hide_from_menu
e2e_check "hidden again shows nothing" e2e_wait_for 3 hidden
echo "unhide=TRUE" >>"$(e2e_settings_file)"
sleep 7
e2e_eq "unhide=TRUE stays in the file" TRUE "$(e2e_setting unhide)"
e2e_check "unhide=TRUE leaves the widget hidden" hidden

# A request made while no widget runs is taken by the next one within 6 s of its timers.
kill "$KELVO_PID"
wait "$KELVO_PID" 2>/dev/null
sed -i '/^unhide=/d' "$(e2e_settings_file)"
timeout 10 "$KELVO_BIN" unhide >/dev/null 2>&1
e2e_eq "request without a widget written" true "$(e2e_setting unhide)"
e2e_start_kelvo
e2e_check "next widget takes the request" e2e_wait_for 10 no_unhide_key
e2e_check "next widget shows" shown

# The settings folder vanishes while the timers run: the widget goes on, and a later request
# (whose instance makes the folder and file anew) still reaches it.
e2e_check "hidden before the folder goes" hide_from_menu
rm -rf "$XDG_CONFIG_HOME/Kelvo"
sleep 7
e2e_check "runs on without its settings file" e2e_alive "$KELVO_PID"
e2e_check "and stays hidden" hidden
timeout 10 "$KELVO_BIN" unhide >/dev/null 2>&1
e2e_eq "request into a new file: requester ends with 0" 0 $?
e2e_check "new file made" test -f "$(e2e_settings_file)"
e2e_check "request taken from the new file: shown" e2e_wait_for 8 shown
e2e_check "request removed from the new file" no_unhide_key

# A second plain start for the same settings file: the same request, one line, exit code 0, and
# the hidden widget shows again; there is never a second planet.
e2e_check "hidden before a second start" hide_from_menu
e2e_check "hidden before a second start shows nothing" e2e_wait_for 3 hidden
start=$SECONDS
out=$(timeout 10 "$KELVO_BIN" 2>/dev/null)
e2e_eq "the second start ends with 0" 0 $?
e2e_eq "the second start says so in one line" \
  "Kelvo already runs for $(e2e_settings_file): asked it to show its widget." "$out"
e2e_check "second start: unhide key gone within 7 s" e2e_wait_for $((7 - (SECONDS - start))) no_unhide_key
e2e_check "second start: the widget shows again" e2e_wait_for 2 shown
e2e_check "one planet on the screen" planets_are 1

# Killed with SIGKILL, the widget leaves its lock file behind but no lock: a new start runs.
kill -9 "$KELVO_PID"
wait "$KELVO_PID" 2>/dev/null
e2e_check "lock file left in $LOCKS" sh -c "ls '$LOCKS'/kelvo-*.lock >/dev/null"
e2e_check "and none in the runtime folder" sh -c "! ls '$XDG_RUNTIME_DIR'/kelvo-*.lock >/dev/null 2>&1"
e2e_start_kelvo
e2e_check "a start right after SIGKILL shows the widget" e2e_wait_for 10 e2e_planet_mapped "$KELVO_PID"
sleep 1
e2e_check "and keeps running" e2e_alive "$KELVO_PID"
FIRST=$KELVO_PID

# Another settings folder runs its own widget beside the first, and a second start for that folder
# is turned back as well, with or without a runtime folder.
e2e_fresh_config "firstTimeRun=false" "maximiseFormX= 900" "maximiseFormY= 300"
XDG_RUNTIME_DIR= e2e_start_kelvo
e2e_check "another settings folder: a widget of its own" e2e_wait_for 10 e2e_planet_mapped "$KELVO_PID"
e2e_check "the first widget runs on" e2e_alive "$FIRST"
e2e_check "two planets on the screen" planets_are 2
out=$(timeout 10 "$KELVO_BIN" 2>/dev/null)
e2e_eq "second start for the other folder ends with 0" 0 $?
e2e_check "and says so" grep -qF "Kelvo already runs for $(e2e_settings_file)" <<<"$out"
e2e_check "still two planets" planets_are 2

e2e_finish
