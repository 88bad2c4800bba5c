#!/usr/bin/env bash
# Dragging: the widget follows the pointer and writes its position on release; a locked widget
# neither moves nor writes; with ignoreMouse "1" it does not move but still writes on release.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"

w_desktop

# drag BUTTON: presses on the disc, moves by (+100, +80) in steps, releases.
drag() {
  local cx=$((W_LEFT + 8 + 142)) cy=$((W_TOP + 14 + 142)) i
  xdotool mousemove "$cx" "$cy"
  sleep 0.3
  xdotool mousedown "$1"
  for i in 1 2 3 4 5; do
    xdotool mousemove_relative -- 20 16
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup "$1"
  sleep 0.8
}

# The saved position is written as "300.0" so that a write of " 300" shows. X11 button 1 is
# the left button, 2 the middle one (the right one opens the menu and takes the pointer).
for row in "left 1 0 0 400 230 400 230" \
           "middle 2 0 0 400 230 400 230" \
           "locked 1 1 0 300 150 300.0 150.0" \
           "ignoreMouse 1 0 1 300 150 300 150"; do
  read -r name button locked ignore x y savedX savedY <<<"$row"
  w_start "gaugeSize=50" "maximiseFormX=300.0" "maximiseFormY=150.0" \
    "preventDragging=$locked" "ignoreMouse=$ignore"
  e2e_eq "$name: starts at the saved position" "300 150" "$W_LEFT $W_TOP"
  drag "$button"
  e2e_eq "$name: position after the drag" "$x $y" "$(e2e_planet_form_pos "$W_WIN")"
  if [ "$savedX" = "300.0" ]; then
    e2e_eq "$name: maximiseFormX not written" "300.0" "$(w_setting maximiseFormX)"
    e2e_eq "$name: maximiseFormY not written" "150.0" "$(w_setting maximiseFormY)"
  else
    e2e_eq "$name: maximiseFormX written" " $savedX" "$(w_setting maximiseFormX)"
    e2e_eq "$name: maximiseFormY written" " $savedY" "$(w_setting maximiseFormY)"
  fi
  kill "$KELVO_PID"
  wait "$KELVO_PID" 2>/dev/null
done

w_finish
