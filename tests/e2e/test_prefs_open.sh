#!/usr/bin/env bash
# First start opens the preferences window on the General tab and remembers it; every tab
# switch shows its panel, resizes the window to that panel and writes the tab at once; Close
# unloads the window and keeps its position.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"
source "$(dirname "$0")/prefs_window_helpers.sh"

w_desktop
e2e_fresh_config
e2e_start_kelvo
e2e_check "first start shows \"Kelvo Preferences\"" prefs_wait_window
[ -n "${PREFS_ID:-}" ] || w_finish
e2e_eq "opened on the General tab" "general" "$(w_setting lastSelectedTab)"

# The outer width is the design's 9090 twips; the window manager's frame is part of it.
outer_size() {
  local extents w h
  extents=$(xprop -id "$PREFS_ID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r w h < <(xwininfo -id "$PREFS_ID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
  set -- $extents
  echo "$((w + $1 + $2)) $((h + $3 + $4))"
}
read -r ow oh < <(outer_size)
e2e_eq "outer width 9090 twips" "606" "$ow"

# No stored position: the window opens in the middle of the 1920 x 1080 screen, not in a corner
# with its title bar off the screen.
sleep 1
read -r px py < <(e2e_window_pos "$PREFS_ID")
cx=$((px + ow / 2))
cy=$((py + oh / 2))
e2e_check "opened in the middle of the screen (centre $cx,$cy)" \
  test $((cx - 960)) -le 20 -a $((960 - cx)) -le 20 -a $((cy - 540)) -le 20 -a $((540 - cy)) -le 20

# Each tab: its key written at once, the window as tall as its panel plus the buttons under it.
tabs=(general:240:930:3422 config:1215:930:4852 fonts:2280:930:3615 sounds:3315:930:1965
      position:4410:930:7440 development:5490:1065:6663 window:6615:975:6300 about:7695:975:8580)
for entry in "${tabs[@]}"; do
  IFS=: read -r key left width height <<<"$entry"
  prefs_tab "$left" "$width"
  sleep 0.4
  e2e_eq "$key: lastSelectedTab written" "$key" "$(w_setting lastSelectedTab)"
  read -r ow oh < <(outer_size)
  # Panel top 1150, its height, 150, the 360-high buttons, 200 below them, and the frame.
  expected=$(w_calc "(1150 + $height + 150 + 360 + 200) / 15")
  read -r cw ch < <(xwininfo -id "$PREFS_ID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
  e2e_check "$key: window height follows the panel ($ch px, about $expected)" test $((ch - expected)) -le 2 -a $((expected - ch)) -le 2
  e2e_eq "$key: still 9090 twips wide" "606" "$ow"
  w_keep_screenshot "prefs-tab-$key"
done

# Close: the window goes, its place is kept in twips.
prefs_tab 7695 975
read -r px py < <(e2e_window_pos "$PREFS_ID")
btn_top=$(w_calc "(1150 + 8580 + 150) / 15")
prefs_click "$(w_calc "(7350 + 660) / 15")" $((btn_top + 12))
e2e_check "Close unloads the window" e2e_wait_for 5 eval "! xdotool search --onlyvisible --name '^Kelvo Preferences\$' >/dev/null"
setting_present() { e2e_setting "$1" >/dev/null; }
e2e_check "formXPos written" setting_present formXPos
e2e_check "formYPos written" setting_present formYPos
e2e_check "the widget keeps running" e2e_alive "$KELVO_PID"
w_finish
