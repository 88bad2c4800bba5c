#!/usr/bin/env bash
# The right-click menu opens at the pointer with every item; its sub-menu opens beside it; the
# one-page help opens centred, and a click on its picture or the window manager's close hides it.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"
source "$(dirname "$0")/test_menu_helpers.sh"

w_desktop
w_start "gaugeSize=50" "maximiseFormX= 200" "maximiseFormY= 100"

e2e_check "right-click opens the menu" m_open_menu
e2e_eq "menu's top-left corner at the pointer" "$P_X $P_Y" "$M_X $M_Y"
# Nineteen rows (the edit item hidden): taller than fifteen text rows.
e2e_check "menu is tall enough for every item (${M_H} px)" test "$M_H" -gt 300
w_keep_screenshot "menu"

# "Online Help and other options" is the eighth item from the bottom (the blank rows are no
# stops); Right opens its sub-menu.
for ((i = 0; i < 8; i++)); do xdotool key Up; done
xdotool key Right
sub=
for i in $(seq 30); do
  sub=$(m_other_window "$M_WIN") && break
  sleep 0.1
done
e2e_check "sub-menu opens" test -n "$sub"
if [ -n "$sub" ]; then
  read -r sx sy sw sh < <(m_geometry "$sub")
  e2e_check "sub-menu beside the menu (at $sx,$sy)" test "$sx" -ge $((M_X + M_W - 10))
  e2e_check "sub-menu holds five rows (${sh} px)" test "$sh" -gt 80 -a "$sh" -lt "$M_H"
fi
w_keep_screenshot "menu-online"
xdotool key Escape Escape
e2e_check "menus close on Escape" e2e_wait_for 3 sh -c "! xwininfo -id $M_WIN 2>/dev/null | grep -q IsViewable"

# The one-page help: the fourth item from the top, below a blank row that is no stop.
m_open_menu
for i in 1 2 3 4; do xdotool key Down; done
xdotool key Return
help=
for i in $(seq 50); do
  help=$(e2e_windows_of_size "$KELVO_PID" 681x520 | head -n1)
  [ -n "$help" ] && break
  sleep 0.1
done
e2e_check "help window opens" test -n "$help"
if [ -n "$help" ]; then
  sleep 0.5
  e2e_eq "help window title" "Kelvo Help" "$(xdotool getwindowname "$help")"
  # Centred with its frame at the first opening too: the window manager says what it will draw
  # before the window is shown.
  frame=$(m_outer_frame "$help")
  read -r fx fy fw fh < <(m_geometry "$frame")
  e2e_check "first opening centres the window with its frame ($((fx + fw / 2)),$((fy + fh / 2)))" \
    test $((fx + fw / 2)) -ge 958 -a $((fx + fw / 2)) -le 962 -a $((fy + fh / 2)) -ge 538 -a $((fy + fh / 2)) -le 542
  read -r hx hy hw hh < <(m_geometry "$help")
  w_keep_screenshot "help"
  e2e_check "help picture drawn" w_not_background $((hx + 340)) $((hy + 260))
  # Moved away by the user, then closed with a click on the picture.
  xdotool windowmove "$help" 40 60
  sleep 0.5
  read -r hx hy hw hh < <(m_geometry "$help")
  xdotool mousemove $((hx + 340)) $((hy + 260)) click 1
  e2e_check "a click on the picture closes the help" e2e_wait_for 3 sh -c "! xwininfo -id $help | grep -q IsViewable"
  # Opening it again centres it once more, frame and all.
  m_open_menu
  for i in 1 2 3 4; do xdotool key Down; done
  xdotool key Return
  e2e_check "help opens again" e2e_wait_for 3 sh -c "xwininfo -id $help | grep -q IsViewable"
  sleep 0.5
  frame=$(m_outer_frame "$help")
  read -r fx fy fw fh < <(m_geometry "$frame")
  centre_x=$((fx + fw / 2))
  centre_y=$((fy + fh / 2))
  e2e_check "second opening centres the window with its frame ($centre_x,$centre_y)" \
    test "$centre_x" -ge 958 -a "$centre_x" -le 962 -a "$centre_y" -ge 538 -a "$centre_y" -le 542
  w_keep_screenshot "help-again"
  # The window manager's close button (openbox's Alt+F4 sends the same request) only hides the
  # window: the next opening shows the same X window again.
  xdotool windowactivate --sync "$help" 2>/dev/null
  xdotool key alt+F4
  e2e_check "the window manager's close hides the help" e2e_wait_for 3 sh -c "! xwininfo -id $help 2>/dev/null | grep -q IsViewable"
  e2e_check "its X window stays after the close" xwininfo -id "$help" >/dev/null 2>&1
  m_open_menu
  for i in 1 2 3 4; do xdotool key Down; done
  xdotool key Return
  e2e_check "the next opening shows the same window" e2e_wait_for 3 sh -c "xwininfo -id $help 2>/dev/null | grep -q IsViewable"
fi
e2e_check "the widget still runs" e2e_alive "$KELVO_PID"

w_finish
