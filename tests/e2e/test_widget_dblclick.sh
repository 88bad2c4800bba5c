#!/usr/bin/env bash
# A double-click on the planet starts the configured command as the user, without a shell, and
# a command that cannot start is reported rather than passed over.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"

w_desktop

double_click_planet() {
  xdotool mousemove $((W_LEFT + 8 + 142)) $((W_TOP + 14 + 142))
  sleep 0.3
  xdotool click --repeat 2 --delay 60 1
}

# Windows of the program other than its forms and the hidden menu form: message boxes.
other_windows() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$KELVO_PID" --name '.*' 2>/dev/null); do
    xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q '"kelvo-' && continue
    xwininfo -id "$id" | grep -qE 'geometry 1x1' || echo "$id"
  done
}

has_other_windows() { [ -n "$(other_windows)" ]; }

w_start "gaugeSize=50" "dblClickCommand=touch $E2E_TMP/clicked"
double_click_planet
e2e_check "the command ran" e2e_wait_for 5 test -f "$E2E_TMP/clicked"
kill "$KELVO_PID"
wait "$KELVO_PID" 2>/dev/null

# Shell syntax is no more than arguments: the second command never runs.
w_start "gaugeSize=50" "dblClickCommand=/bin/echo one; touch $E2E_TMP/chained"
double_click_planet
sleep 1.5
e2e_check "no shell: the chained command did not run" test ! -e "$E2E_TMP/chained"
e2e_check "nothing reported for a command that started" test -z "$(other_windows)"
kill "$KELVO_PID"
wait "$KELVO_PID" 2>/dev/null

w_start "gaugeSize=50" "dblClickCommand=kelvo-no-such-program --x"
double_click_planet
e2e_check "a command that cannot start is reported" e2e_wait_for 5 has_other_windows
w_keep_screenshot "dblclick-failure"
e2e_check "the widget still runs" e2e_alive "$KELVO_PID"

w_finish
