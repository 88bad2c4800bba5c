#!/usr/bin/env bash
# Where the widget comes up on a 1920 x 1080 screen: the saved position, pulled back onto the
# screen when it lies outside (a monitor that is gone, a value edited by hand).
source "$(dirname "$0")/harness.sh"

e2e_start_x 1920x1080

# True once the process has ended (an unreaped child counts as ended).
ended() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null)
  [ -z "$state" ] || [[ $state == Z* ]]
}

# Starts the widget with the saved position and waits for its form; sets WIN.
start_with() {
  local x=$1 y=$2
  local lines=("firstTimeRun=false")
  [ "$x" != missing ] && lines+=("maximiseFormX=$x")
  [ "$y" != missing ] && lines+=("maximiseFormY=$y")
  e2e_fresh_config "${lines[@]}"
  e2e_start_kelvo
  WIN=""
  e2e_wait_for 10 eval 'WIN=$(e2e_planet_window "$KELVO_PID"); [ -n "$WIN" ]'
  # Give the window manager a moment to settle the position.
  sleep 0.5
}

# saved Left, saved Top -> where the form stands
cases=(
  "missing missing -> 0 0"
  " 300 200 -> 300 200"
  " 2500 100 -> 1770 100"
  "-300 100 -> 10 100"
  " 100 -5 -> 100 0"
  " 1871 0 -> 1770 0"
  " 400 1031 -> 400 930"
  "abc 12px -> 0 12"
)
for row in "${cases[@]}"; do
  read -r x y _ ex ey <<<"$row"
  start_with "$x" "$y"
  if [ -z "$WIN" ]; then
    e2e_fail "saved $x,$y: no planet form"
  else
    e2e_eq "saved $x,$y comes up at" "$ex $ey" "$(e2e_planet_form_pos "$WIN")"
  fi
  # The correction is not written: the file keeps what was saved until the next save.
  if [ "$x" == " 2500" ]; then
    e2e_eq "saved Left stays in the file" "2500" "$(e2e_setting maximiseFormX | tr -d ' ')"
  fi
  kill "$KELVO_PID"
  wait "$KELVO_PID" 2>/dev/null
done

# 1870 is not pulled back to 1770, and the form really stands there: its window is only as large
# as the picture, which openbox lets reach past the screen's edge. Closed from its menu, the
# widget saves the Left it has.
start_with " 1870" " 0"
if [ -z "$WIN" ]; then
  e2e_fail "saved 1870: no planet form"
else
  e2e_eq "saved 1870 is not corrected" "1870 0" "$(e2e_planet_form_pos "$WIN")"
  # So the check below sees a fresh write.
  sed -i 's/^maximiseFormX=.*/maximiseFormX= 5/' "$(e2e_settings_file)"
  xdotool mousemove 1900 78 click 3
  e2e_wait_for 5 eval '[ "$(xdotool search --all --onlyvisible --pid "$KELVO_PID" --name ".*" 2>/dev/null | wc -l)" -gt 1 ]' ||
    e2e_fail "menu did not open"
  xdotool key Up Return # the last item closes the widget
  e2e_check "closed from its menu" e2e_wait_for 5 ended "$KELVO_PID"
  e2e_eq "closing saves the Left it kept" " 1870" "$(e2e_setting maximiseFormX)"
fi

e2e_finish
