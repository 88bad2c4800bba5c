#!/usr/bin/env bash
# A 1920 by 1080 screen at 200 % (960 by 540 to the program, as on many laptops): the About tab,
# the tallest, keeps the preferences window within the screen, and Save and Close under its
# panel come into reach with the wheel and take a click.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"
source "$(dirname "$0")/prefs_window_helpers.sh"

export QT_SCALE_FACTOR=2
e2e_start_x 1920x1080
e2e_fresh_config "lastSelectedTab=about"
e2e_start_kelvo
e2e_check "first start shows the preferences" prefs_wait_window
[ -n "${PREFS_ID:-}" ] || w_finish
sleep 1 # the window settles in its frame
read -r PREFS_X PREFS_Y < <(e2e_window_pos "$PREFS_ID")

read -r cw ch < <(xwininfo -id "$PREFS_ID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
# shellcheck disable=SC2046
set -- $(xprop -id "$PREFS_ID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
frame_top=${3:-0} frame_bottom=${4:-0}
e2e_check "the frame's top is on the screen ($((PREFS_Y - frame_top)))" test $((PREFS_Y - frame_top)) -ge 0
e2e_check "the frame's foot is on the screen ($((PREFS_Y + ch + frame_bottom)) of 1080)" \
  test $((PREFS_Y + ch + frame_bottom)) -le 1080
prefs_keep_screenshot "prefs-small-screen-top"

# Close, the last of the row under the panel: its centre lies 70 and 25 pixels of the design
# (140 and 50 on this screen) from the inside's right edge and foot once the contents are scrolled
# to their end.
close_x=$((cw - 140))
close_y=$((ch - 50))
prefs_point 200 300
for _ in $(seq 12); do xdotool click 5; done
sleep 0.8
prefs_keep_screenshot "prefs-small-screen-foot"
prefs_click "$close_x" "$close_y"
e2e_check "a click on Close closes the window" e2e_wait_for 5 prefs_window_gone 'Kelvo Preferences'
e2e_check "the widget runs on" e2e_alive "$KELVO_PID"
w_finish
