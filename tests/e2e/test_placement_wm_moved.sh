#!/usr/bin/env bash
# The window manager moves the widget (a screen that shrinks under it): the program takes the
# place the window really stands at, so the next drag starts from there without a jump, and a
# drag or a quit writes where the planet is seen.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"

# Xvfb cannot grow beyond the size it started with: it starts at the large size and gets both.
w_desktop
e2e_add_screen_modes 1920x1080 1280x1024
resize() { e2e_set_screen_mode "$1"; }
saved_x() { w_setting maximiseFormX | awk '{ print $1 + 0 }'; }
form_x() { e2e_planet_form_pos "$W_WIN" | awk '{ print $1 }'; }

# drag_by DX: presses on the disc, moves the pointer DX pixels to the right in steps, releases.
drag_by() {
  local x y i
  read -r x y < <(e2e_planet_form_pos "$W_WIN")
  xdotool mousemove $((x + 8 + 142)) $((y + 14 + 142))
  sleep 0.3
  xdotool mousedown 1
  for i in 1 2; do
    xdotool mousemove_relative -- $(($1 / 2)) 0
    sleep 0.1
  done
  sleep 0.2
  xdotool mouseup 1
}

# settled_x: the form's left edge once the window has stood still for a moment.
settled_x() {
  local last now i
  last=$(form_x)
  for i in $(seq 30); do
    sleep 0.3
    now=$(form_x)
    [ "$now" = "$last" ] && break
    last=$now
  done
  echo "$last"
}

for ending in drag quit; do
  e2e_check "$ending: screen at 1920x1080" resize 1920x1080
  w_start "gaugeSize=50" "maximiseFormX= 1600" "maximiseFormY= 300"
  e2e_eq "$ending: starts at the saved position" "1600 300" "$W_LEFT $W_TOP"
  # The screen shrinks: the planet no longer fits where it stood, so it is moved left, by the
  # window manager or by the program's own rule; and it stays there when the screen grows back.
  e2e_check "$ending: screen shrinks to 1280x1024" resize 1280x1024
  e2e_check "$ending: the planet is moved onto the smaller screen" e2e_wait_for 8 sh -c \
    "[ \$(xwininfo -id $W_WIN | awk '/Absolute upper-left X:/ { print \$4 }') -lt 1280 ]"
  e2e_check "$ending: screen grows back to 1920x1080" resize 1920x1080
  seen=$(settled_x)
  e2e_check "$ending: the planet stands left of where it started (at $seen)" test "$seen" -lt 1280
  if [ "$ending" = drag ]; then
    drag_by 20
    e2e_check "$ending: the drag moves the planet by its own length, no jump" \
      e2e_wait_for 5 eval 'x=$(form_x); [ "$x" -ge $((seen + 15)) ] && [ "$x" -le $((seen + 25)) ]'
    seen=$(settled_x)
    e2e_check "$ending: the position written on release is where the planet is seen ($seen)" \
      e2e_wait_for 5 eval '[ "$(saved_x)" = "$seen" ]'
  else
    # Alt+F4 on the planet form: the close saves the position.
    xdotool windowfocus --sync "$W_WIN" 2>/dev/null
    xdotool key alt+F4
    e2e_check "$ending: the program ends" e2e_wait_for 10 sh -c "! kill -0 $KELVO_PID 2>/dev/null"
    e2e_eq "$ending: the position written at quit is where the planet was seen" "$seen" \
      "$(saved_x)"
  fi
  kill "$KELVO_PID" 2>/dev/null
  wait "$KELVO_PID" 2>/dev/null
done

w_finish
