#!/usr/bin/env bash
# Ctrl+wheel resizes by 2 per notch in the direction scrollWheelDirection chooses and writes
# gaugeSize at once; a wheel turn without Ctrl changes nothing.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"

w_desktop

# X11 wheel buttons: 4 turns away from the user, 5 towards.
# scrollWheelDirection 1: away shrinks; 0: away enlarges.
for row in "1 48 52" "0 52 48"; do
  read -r direction afterAway afterTowards <<<"$row"
  w_start "gaugeSize=50" "scrollWheelDirection=$direction" "maximiseFormX= 200" "maximiseFormY= 100"
  cx=$((W_LEFT + 8 + 142))
  cy=$((W_TOP + 14 + 142))
  xdotool mousemove "$cx" "$cy"
  sleep 0.3

  xdotool click 4
  sleep 1
  e2e_eq "direction $direction: plain wheel leaves gaugeSize" "50" "$(w_setting gaugeSize)"

  xdotool keydown ctrl click 4 keyup ctrl
  e2e_check "direction $direction: ctrl+wheel away writes $afterAway" \
    e2e_wait_for 5 sh -c "grep -qx 'gaugeSize=$afterAway' '$(e2e_settings_file)'"

  xdotool keydown ctrl click 5 click 5 keyup ctrl
  e2e_check "direction $direction: two notches back write $afterTowards" \
    e2e_wait_for 5 sh -c "grep -qx 'gaugeSize=$afterTowards' '$(e2e_settings_file)'"

  # The picture follows: at the new size the square is 570 x Zoom.
  sleep 0.5
  side=$(w_calc "570 * $afterTowards / 100")
  x0=$(w_calc "$W_LEFT + 15 * $afterTowards / 100")
  y0=$(w_calc "$W_TOP + 27 * $afterTowards / 100")
  w_keep_screenshot "wheel-direction-$direction"
  e2e_check "direction $direction: disc drawn at the new size" w_not_background $((x0 + side / 2 + side * 42 / 100)) $((y0 + side / 2))
  e2e_check "direction $direction: desktop beside the new square" w_is_background $((x0 + side + 3)) $((y0 + side / 2))
  kill "$KELVO_PID"
  wait "$KELVO_PID" 2>/dev/null
done

w_finish
