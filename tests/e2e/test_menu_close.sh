#!/usr/bin/env bash
# "Close Widget" ends the process with exit code 0 and leaves the widget's position in the file;
# with the preferences window open, that window's position is written after the widget's.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"
source "$(dirname "$0")/test_menu_helpers.sh"

w_desktop

# The saved position is written as "200.0" so that the quit's own write (" 200") shows.
w_start "gaugeSize=50" "maximiseFormX=200.0" "maximiseFormY=100.0"
e2e_check "right-click opens the menu" m_open_menu
# "Close Widget" is the bottom row: clicked with the mouse.
xdotool mousemove $((M_X + 40)) $((M_Y + M_H - 10)) click 1
e2e_check "the process ends" m_wait_exit
e2e_eq "exit code" 0 "$M_EXIT"
e2e_eq "maximiseFormX written at quit" " 200" "$(w_setting maximiseFormX)"
e2e_eq "maximiseFormY written at quit" " 100" "$(w_setting maximiseFormY)"

# No position in the file yet (the widget starts at 0,0), so the keys land in the order written.
w_start "gaugeSize=50"
m_open_menu
for i in 1 2; do xdotool key Down; done # "Widget Preferences"
xdotool key Return
prefs=
for i in $(seq 80); do
  prefs=$(xdotool search --all --onlyvisible --pid "$KELVO_PID" --name '^Kelvo Preferences$' 2>/dev/null | head -n1)
  [ -n "$prefs" ] && break
  sleep 0.1
done
e2e_check "preferences window opens" test -n "$prefs"
# No stored position: centred on the 1920 x 1080 screen, clear of the widget in the corner.
sleep 1
read -r px py pw ph < <(m_geometry "$prefs")
e2e_check "preferences window centred (inside at $px,$py)" \
  test $((px + pw / 2 - 960)) -le 20 -a $((960 - px - pw / 2)) -le 20 -a $((py + ph / 2 - 540)) -le 20 -a $((540 - py - ph / 2)) -le 20
w_keep_screenshot "prefs-open"
e2e_eq "no widget position written before the quit" "<missing>" "$(w_setting maximiseFormX)"
e2e_check "right-click opens the menu over the preferences window" m_open_menu
m_choose_from_bottom 1
e2e_check "the process ends with the preferences open" m_wait_exit
e2e_eq "exit code with the preferences open" 0 "$M_EXIT"
order=$(grep -o -E '^(maximiseFormX|maximiseFormY|formXPos|formYPos)=' "$(e2e_settings_file)" | tr -d '=' | tr '\n' ' ')
e2e_eq "positions written widget first, then the preferences window" \
  "maximiseFormX maximiseFormY formXPos formYPos " "$order"

w_finish
