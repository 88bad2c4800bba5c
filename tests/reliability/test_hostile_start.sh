#!/usr/bin/env bash
# Hostile settings, real binary: one start per hostile value with every key of the program set to
# it, then single-key starts where a key's rule shows on the screen. The widget comes up, stays
# up with its timers ticking, answers error reports with a box that Return dismisses, and the
# file keeps every line the start does not own. Every file mixes CRLF and LF.
source "$(dirname "$0")/../e2e/harness.sh"
source "$(dirname "$0")/reliability_helpers.sh"

# Ten times faster timers: the screen and request polls tick a few dozen times per start.
export KELVO_TEST_TIME_SCALE=10
KEYS=(startup gaugeFunctions planetSelection enableTooltips enableBalloonTooltips showTaskbar gaugeSize
  scrollWheelDirection aspectHidden widgetPosition widgetLandscape widgetPortrait landscapeHoffset
  landscapeYoffset portraitHoffset portraitYoffset vLocationPercPrefValue hLocationPercPrefValue prefsFont
  prefsFontSize prefsFontItalics prefsFontColour enableSounds debug dblClickCommand openFile defaultEditor
  maximiseFormX maximiseFormY lastSelectedTab skinTheme windowLevel preventDragging opacity widgetHidden
  hidingTime ignoreMouse firstTimeRun unhide formXPos formYPos)

LONG_LETTERS=$(head -c 10000 /dev/zero | tr '\0' 'x')
LONG_DIGITS=$(head -c 10000 /dev/zero | tr '\0' '9')
NAMES=(empty blanks letters "10000 letters" "10000 digits" negative 1e309 NaN "not text")
VALUES=("" "   " "abc" "$LONG_LETTERS" "$LONG_DIGITS" "-7" "1e309" "NaN" $'\xff\xfe\xc0\x80\x01')

# write_file KEY=VALUE...: the program's section holds these lines; foreign lines around it.
write_file() {
  local file=$1 i=0 line
  shift
  mkdir -p "$(dirname "$file")"
  {
    printf '; the user'"'"'s note\r\n[Other Program]\ngaugeSize=not ours\r\n[Software\\Kelvo]\n'
    for line in "$@"; do
      # Line endings alternate between CRLF and LF.
      if [ $((i % 2)) -eq 0 ]; then printf '%s\r\n' "$line"; else printf '%s\n' "$line"; fi
      i=$((i + 1))
    done
    printf 'notOurs=kept\r\n# the end\n'
  } >"$file"
}

# Lines of BEFORE that are gone from AFTER, one per output line (byte-exact comparison).
lost_lines() {
  awk 'NR == FNR { have[$0]++; next } { if (have[$0]-- <= 0) print }' "$2" "$1"
}

# The keys the running widget may write on its own: formXPos and formYPos (the hidden preferences
# window records its position every 10 s), and, when they read empty, firstTimeRun (first run),
# lastSelectedTab (the opening tab switch) and skinTheme (the theme writes its value back).
# Any other line lost is a fault.
owned_by_start() {
  local lines=$1 value=$2 owned='^(formXPos|formYPos)='
  [ -z "${value//[ 	]/}" ] && owned='^(formXPos|formYPos|firstTimeRun|lastSelectedTab|skinTheme)='
  [ -z "$lines" ] && return 0
  if ! grep -avE "$owned" <<<"$lines" >"$E2E_TMP/not-owned"; then
    return 0
  fi
  cut -c1-80 "$E2E_TMP/not-owned" >&2
  return 1
}

# start_and_watch LABEL: starts the widget, dismisses reports, checks it stays up. Leaves KELVO_PID.
start_and_watch() {
  local label=$1 reports
  e2e_start_kelvo
  if ! e2e_wait_for 15 sh -c "[ -n \"\$(xdotool search --all --onlyvisible --pid $KELVO_PID --name '.*' 2>/dev/null)\" ]"; then
    e2e_fail "$label: no window at all"
    return 1
  fi
  reports=$(rel_dismiss_reports "$KELVO_PID" 3)
  REPORTS=$((REPORTS + reports))
  e2e_check "$label: planet form mapped (reports dismissed: $reports)" e2e_wait_for 10 e2e_planet_mapped "$KELVO_PID"
  sleep 2
  e2e_check "$label: still running" e2e_alive "$KELVO_PID"
}

stop_widget() {
  kill "$KELVO_PID" 2>/dev/null
  wait "$KELVO_PID" 2>/dev/null
}

e2e_start_x
REPORTS=0
CASES=0

# One start per hostile value, every key set to it.
for i in "${!NAMES[@]}"; do
  name=${NAMES[$i]}
  value=${VALUES[$i]}
  e2e_fresh_config
  lines=()
  for key in "${KEYS[@]}"; do lines+=("$key=$value"); done
  write_file "$(e2e_settings_file)" "${lines[@]}"
  cp "$(e2e_settings_file)" "$E2E_TMP/before.ini"
  start_and_watch "all keys = $name"
  CASES=$((CASES + ${#KEYS[@]}))
  lost=$(lost_lines "$E2E_TMP/before.ini" "$(e2e_settings_file)")
  e2e_check "all keys = $name: every line it does not own is kept" owned_by_start "$lost" "$value"
  stop_widget
done

# Single keys whose rule shows on the screen.
e2e_fresh_config
write_file "$(e2e_settings_file)" firstTimeRun=false "maximiseFormX=1e309" "maximiseFormY=-1e309"
start_and_watch "position 1e309, -1e309"
read -r x y < <(rel_planet_pos "$KELVO_PID")
e2e_check "position 1e309, -1e309: kept on the screen ($x $y)" test "$x" -ge 0 -a "$x" -le 1870 -a "$y" -ge 0 -a "$y" -le 1030
stop_widget

for value in NaN abc; do
  e2e_fresh_config
  write_file "$(e2e_settings_file)" firstTimeRun=false "maximiseFormX=$value" "maximiseFormY=$value"
  start_and_watch "position $value"
  read -r x y < <(rel_planet_pos "$KELVO_PID")
  e2e_eq "position $value: counts as 0, 0" "0 0" "$x $y"
  stop_widget
done

e2e_fresh_config
write_file "$(e2e_settings_file)" firstTimeRun=false "showTaskbar=abc" "windowLevel=abc"
start_and_watch "showTaskbar=abc windowLevel=abc"
win=$(e2e_planet_window "$KELVO_PID")
state=$([ -n "$win" ] && xprop -id "$win" _NET_WM_STATE)
e2e_check "showTaskbar=abc: has a taskbar button ($state)" sh -c "! echo '$state' | grep -q SKIP_TASKBAR"
e2e_check "windowLevel=abc: counts as 0, kept below ($state)" sh -c "echo '$state' | grep -q _NET_WM_STATE_BELOW"
stop_widget

e2e_fresh_config
write_file "$(e2e_settings_file)" firstTimeRun=false "preventDragging=abc" "maximiseFormX= 300" "maximiseFormY= 200"
start_and_watch "preventDragging=abc"
before=$(rel_planet_pos "$KELVO_PID")
read -r x y < <(rel_planet_centre "$KELVO_PID")
xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 40)) $((y + 40)) mousemove $((x + 80)) $((y + 80)) mouseup 1
sleep 0.5
e2e_eq "preventDragging=abc: locked, a drag does not move it" "$before" "$(rel_planet_pos "$KELVO_PID")"
stop_widget

e2e_fresh_config
write_file "$(e2e_settings_file)" firstTimeRun=false "widgetHidden=1" "hidingTime=abc" "unhide=TRUE"
start_and_watch "widgetHidden=1 hidingTime=abc unhide=TRUE"
read -r x y < <(rel_planet_centre "$KELVO_PID")
e2e_check "widgetHidden=1: shown at start (planet drawn at $x $y)" test "$(e2e_pixel "$x" "$y")" != "0 0 0"
e2e_eq "unhide=TRUE: no request, stays in the file" "TRUE" "$(e2e_setting unhide)"
stop_widget
CASES=$((CASES + 10))

echo "figure: hostile cases: $CASES key-value cases in $((${#NAMES[@]} + 6)) starts; $REPORTS error reports dismissed"
e2e_finish
