#!/usr/bin/env bash
# Without corner resizing the preferences window springs back to 9090 twips wide and its tab's
# height; with it, a taller window keeps the 9090 : 11055 proportions and every control moves
# and grows with it; turning it off brings the design size back.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"
source "$(dirname "$0")/prefs_window_helpers.sh"

e2e_start_x 1920x1200
e2e_fresh_config "lastSelectedTab=about" "formXPos=3000" "formYPos=600"
e2e_start_kelvo
e2e_check "first start shows the preferences" prefs_wait_window
[ -n "${PREFS_ID:-}" ] || w_finish
sleep 1 # the window settles in its frame
read -r PREFS_X PREFS_Y < <(e2e_window_pos "$PREFS_ID")

client_size() { xwininfo -id "$PREFS_ID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'; }
outer_size() {
  local w h
  read -r w h < <(client_size)
  set -- $(xprop -id "$PREFS_ID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((w + $1 + $2)) $((h + $3 + $4))"
}
read -r ow0 oh0 < <(outer_size)
e2e_eq "9090 twips wide" "606" "$ow0"

for size in "800 500" "400 900"; do
  # shellcheck disable=SC2086
  xdotool windowsize "$PREFS_ID" $size
  sleep 1
  read -r ow oh < <(outer_size)
  e2e_eq "resized to $size: springs back to 9090 twips wide" "606" "$ow"
  e2e_eq "resized to $size: and to the About tab's height" "$oh0" "$oh"
done

# About tab: "Enable Corner Resize" stands where the asterisk note stands on the other tabs.
read -r cw ch < <(client_size)
btn_top=$(w_calc "(1150 + 8580 + 150) / 15")
prefs_click 116 $((btn_top + 12))
sleep 0.5
w_keep_screenshot "prefs-resize-before"

xdotool windowsize "$PREFS_ID" "$cw" 1100
sleep 1.5
read -r ow oh < <(outer_size)
e2e_check "taller: the window grew ($oh px high)" test "$oh" -gt $((oh0 + 300))
e2e_eq "taller: width keeps 9090 : 11055" "$(w_calc "$oh * 9090 / 11055")" "$ow"
w_keep_screenshot "prefs-resize-taller"

# The check box moved and grew with the window: a click at its scaled place turns corner
# resizing off, which loads the window afresh at its design size.
read -r cw2 ch2 < <(client_size)
sx=$(awk "BEGIN { print $cw2 / $cw }")
sy=$(awk "BEGIN { print $ch2 / $ch }")
prefs_click "$(w_calc "(1620 / 15 + 8) * $sx")" "$(w_calc "($btn_top + 12) * $sy")"
sleep 1.5
e2e_check "turned off: the window is loaded afresh" prefs_wait_window
read -r ow oh < <(outer_size)
e2e_eq "turned off: 9090 twips wide again" "606" "$ow"
e2e_eq "turned off: the About tab's height again" "$oh0" "$oh"
w_keep_screenshot "prefs-resize-after"
w_finish
