#!/usr/bin/env bash
# "Lock Widget" writes preventDragging=1, shows its check mark and stops dragging at once;
# choosing it again writes 0 and the widget follows the mouse again.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"
source "$(dirname "$0")/test_menu_helpers.sh"

w_desktop
w_start "gaugeSize=50" "maximiseFormX= 300" "maximiseFormY= 150" "preventDragging=0"

# Drags the disc by (+100, +80) with the left button.
drag() {
  local cx cy i
  read -r cx cy < <(m_disc)
  xdotool mousemove "$cx" "$cy"
  sleep 0.3
  xdotool mousedown 1
  for i in 1 2 3 4 5; do
    xdotool mousemove_relative -- 20 16
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.8
}

# Dark pixels in the check box before "Lock Widget", the third row from the bottom of the menu.
lock_mark_pixels() {
  import -window root -crop "20x20+$((M_X + 6))+$((M_Y + M_H - 74))" -depth 8 txt:- |
    awk 'NR > 1 { gsub(/[()]/, "", $2); split($2, c, ","); if (c[1] + c[2] + c[3] < 200) n++ } END { print n + 0 }'
}

e2e_check "right-click opens the menu" m_open_menu
marks=$(lock_mark_pixels)
e2e_check "no check mark beside Lock Widget yet ($marks dark pixels)" test "$marks" -lt 3
m_choose_from_bottom 3 # "Lock Widget"
e2e_check "preventDragging=1 written" e2e_wait_for 5 sh -c "grep -qx 'preventDragging=1' '$(e2e_settings_file)'"
drag
e2e_eq "a locked widget stays put" "300 150" "$(e2e_planet_form_pos "$W_WIN")"
e2e_eq "a locked widget writes no position" " 300" "$(w_setting maximiseFormX)"

m_open_menu
w_keep_screenshot "menu-locked"
marks=$(lock_mark_pixels)
e2e_check "check mark beside Lock Widget ($marks dark pixels)" test "$marks" -gt 8
m_choose_from_bottom 3
e2e_check "preventDragging=0 written" e2e_wait_for 5 sh -c "grep -qx 'preventDragging=0' '$(e2e_settings_file)'"
drag
e2e_eq "an unlocked widget follows the drag" "400 230" "$(e2e_planet_form_pos "$W_WIN")"
e2e_eq "and writes its position" " 400" "$(w_setting maximiseFormX)"
e2e_check "the widget still runs" e2e_alive "$KELVO_PID"

w_finish
