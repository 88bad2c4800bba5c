#!/usr/bin/env bash
# Two monitors side by side, the primary one on the right (RandR monitors on one Xvfb screen, as
# Qt sees two displays): the widget starts on the primary monitor, and a position stored on the
# other one is taken as off the screen; dragged onto the other monitor it stays there while that
# monitor is plugged in, and comes back onto the primary one when it is unplugged.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"

# The screen holds both: the left monitor 1280x1024 at 0,0, the primary 1920x1080 at 1280,0.
e2e_start_x 3200x1080
xsetroot -solid "#4a7a5a"
monitors() { xrandr --listmonitors | awk 'NR > 1 { printf "%s%s ", $2, $3 } END { print "" }'; }
xrandr --setmonitor '*right' 1920/508x1080/286+1280+0 screen >/dev/null
xrandr --setmonitor left 1280/338x1024/270+0+0 none >/dev/null
e2e_eq "two monitors, the primary one on the right" "*right1920/508x1080/286+1280+0 left1280/338x1024/270+0+0 " \
  "$(monitors)"

form_pos() { e2e_planet_form_pos "$W_WIN"; }
# expect_form_at WHAT X Y: the form comes to stand at X Y within a few ticks of the screen timer
# (every 2.5 s).
at() { [ "$(form_pos)" = "$1 $2" ]; }
expect_form_at() {
  e2e_wait_for 8 at "$2" "$3"
  e2e_eq "$1" "$2 $3" "$(form_pos)"
}

# A position on the primary monitor is kept.
w_start "gaugeSize=50" "maximiseFormX= 2000" "maximiseFormY= 100"
e2e_eq "stored on the primary monitor: starts there" "2000 100" "$W_LEFT $W_TOP"
kill "$KELVO_PID"
wait "$KELVO_PID" 2>/dev/null

# One on the left monitor is off the primary one: the widget starts at the primary one's left
# edge (its usual margin of 10 pixels), at the stored height.
w_start "gaugeSize=50" "maximiseFormX= 300" "maximiseFormY= 100"
e2e_eq "stored on the other monitor: starts on the primary one" "1290 100" "$W_LEFT $W_TOP"

# Dragged onto the left monitor by its disc: it stays there while that monitor is there.
read -r x y < <(form_pos)
xdotool mousemove $((x + 8 + 142)) $((y + 14 + 142))
sleep 0.3
xdotool mousedown 1
for i in 1 2 3 4; do
  xdotool mousemove_relative -- -250 0
  sleep 0.1
done
sleep 0.2
xdotool mouseup 1
expect_form_at "dragged onto the left monitor" 290 100
sleep 3 # a tick of the screen timer with both monitors
e2e_eq "stays on the left monitor while it is plugged in" "290 100" "$(form_pos)"

# Unplugged: the widget comes back onto the primary monitor, at its left edge.
xrandr --delmonitor left
e2e_eq "the left monitor unplugged" "*right1920/508x1080/286+1280+0 " "$(monitors)"
expect_form_at "back on the primary monitor after the unplugging" 1290 100
e2e_check "still running" e2e_alive "$KELVO_PID"

w_finish
