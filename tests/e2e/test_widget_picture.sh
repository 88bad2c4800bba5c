#!/usr/bin/env bash
# The planet stands at its saved position at its saved size, its transparent parts show the
# desktop and let clicks through to the window below, and a hidden planet takes no clicks.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"

w_desktop

for size in 50 120; do
  zoom=$(awk "BEGIN { print $size / 100 }")
  w_start "gaugeSize=$size" "maximiseFormX= 300" "maximiseFormY= 150" "windowLevel=1"
  e2e_eq "gaugeSize $size: form at its saved position" "300 150" "$W_LEFT $W_TOP"
  x0=$(w_calc "$W_LEFT + 15 * $zoom")
  y0=$(w_calc "$W_TOP + 27 * $zoom")
  side=$(w_calc "570 * $zoom")
  cx=$((x0 + side / 2))
  cy=$((y0 + side / 2))
  in=$(w_calc "$side * 0.42")
  w_keep_screenshot "planet-$size"
  e2e_check "gaugeSize $size: disc centre drawn" w_not_background "$cx" "$cy"
  e2e_check "gaugeSize $size: disc reaches left" w_not_background $((cx - in)) "$cy"
  e2e_check "gaugeSize $size: disc reaches right" w_not_background $((cx + in)) "$cy"
  e2e_check "gaugeSize $size: disc reaches top" w_not_background "$cx" $((cy - in))
  e2e_check "gaugeSize $size: disc reaches bottom" w_not_background "$cx" $((cy + in))
  e2e_check "gaugeSize $size: desktop left of the square" w_is_background $((x0 - 3)) "$cy"
  e2e_check "gaugeSize $size: desktop right of the square" w_is_background $((x0 + side + 3)) "$cy"
  e2e_check "gaugeSize $size: desktop above the square" w_is_background "$cx" $((y0 - 3))
  e2e_check "gaugeSize $size: desktop below the square" w_is_background "$cx" $((y0 + side + 3))
  e2e_check "gaugeSize $size: desktop in the square's corner" w_is_background $((x0 + 2)) $((y0 + 2))
  e2e_check "gaugeSize $size: desktop in the rest of the form" w_is_background $((W_LEFT + 1100)) $((W_TOP + 800))

  e2e_check "gaugeSize $size: the disc takes the mouse" w_ours_at "$cx" "$cy"
  e2e_check "gaugeSize $size: the square's corner does not" w_not_ours_at $((x0 + 2)) $((y0 + 2))
  e2e_check "gaugeSize $size: the form's empty part does not" w_not_ours_at $((W_LEFT + 1100)) $((W_TOP + 800))
  kill "$KELVO_PID"
  wait "$KELVO_PID" 2>/dev/null
done

# A click on a transparent point reaches the window below the form, even with the form kept on top.
w_start "gaugeSize=50" "maximiseFormX= 100" "maximiseFormY= 100" "windowLevel=2"
xev -geometry 300x300+600+600 -event button >"$E2E_TMP/xev.log" 2>&1 &
E2E_PIDS+=($!)
e2e_wait_for 10 sh -c "xdotool search --name '^Event Tester$' >/dev/null"
sleep 0.5
e2e_check "transparent point over the other window is not ours" w_not_ours_at 750 750
xdotool click 1
e2e_check "the click reached the window below" e2e_wait_for 5 grep -q ButtonPress "$E2E_TMP/xev.log"

# Hidden from the menu: transparent, and no pixel of the form takes the mouse.
cx=$((100 + 8 + 142))
cy=$((100 + 14 + 142))
e2e_check "right-click opens the menu" e2e_popup_at "$cx" "$cy" >/dev/null
xdotool key Up Up Return # the last item is "Close Widget", the one above it hides the widget
sleep 1
w_keep_screenshot "planet-hidden"
e2e_eq "hiding wrote widgetHidden" "1" "$(w_setting widgetHidden)"
e2e_check "hidden: the disc shows the desktop" w_is_background "$cx" "$cy"
e2e_check "hidden: the disc takes no mouse" w_not_ours_at "$cx" "$cy"

w_finish
