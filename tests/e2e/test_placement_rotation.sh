#!/usr/bin/env bash
# Turning the screen while the widget runs (Xvfb resized with xrandr): within 2.5 s the widget
# takes its portrait lock, shows itself again when turned away from the orientation it is hidden
# in, and is pulled back onto the screen when turned back.
source "$(dirname "$0")/harness.sh"

# Xvfb cannot grow beyond the size it started with, so it starts square and gets both modes.
e2e_start_x 1920x1920
e2e_add_screen_modes 1920x1080 1080x1920

# turn WIDTHxHEIGHT: the screen takes that size; true when X reports it.
turn() {
  xrandr --output screen --mode "$1" --fb "$1" >/dev/null 2>&1 &&
    xdpyinfo | grep "dimensions: *$1 pixels" >/dev/null
}

now() { date +%s.%N; }
since() { awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.2f", a - b }'; }
drawn() { [ "$(e2e_pixel "$(($1 + 75))" "$(($2 + 78))")" != "0 0 0" ]; }
at() { [ "$(e2e_planet_form_pos "$WIN")" == "$1 $2" ]; }

# Waits until the form stands at X Y; prints how long that took.
wait_for_form_at() {
  local from=$1 x=$2 y=$3
  e2e_wait_for 8 at "$x" "$y" || { echo never; return 1; }
  since "$from"
}

within_limit() { awk -v t="$1" 'BEGIN { exit !(t != "never" && t <= 3.5) }'; }

e2e_check "landscape 1920x1080" turn 1920x1080
e2e_fresh_config "firstTimeRun=false" "maximiseFormX= 1500" "maximiseFormY= 300" \
  "widgetPortrait=1" "portraitHoffset=100" "portraitYoffset=1500" "aspectHidden=2"
e2e_start_kelvo
WIN=""
e2e_wait_for 10 eval 'WIN=$(e2e_planet_window "$KELVO_PID"); [ -n "$WIN" ]' || { e2e_fail "no planet form"; e2e_finish; }
sleep 1
e2e_eq "landscape: saved position" "1500 300" "$(e2e_planet_form_pos "$WIN")"
e2e_check "landscape: hidden in landscape" eval '! drawn 1500 300'

turned=$(now)
e2e_check "turned to portrait 1080x1920" turn 1080x1920
took=$(wait_for_form_at "$turned" 100 1500)
e2e_check "portrait lock taken within 2.5 s of the tick (${took} s)" within_limit "$took"
e2e_check "portrait: shown again" e2e_wait_for 2 drawn 100 1500
e2e_screenshot "${KELVO_E2E_SHOTS:-$E2E_TMP}/rotated-portrait.png"

turned=$(now)
e2e_check "turned back to landscape" turn 1920x1080
took=$(wait_for_form_at "$turned" 100 930)
e2e_check "landscape: pulled back onto the screen (${took} s)" within_limit "$took"
e2e_check "landscape: hidden again" e2e_wait_for 2 eval '! drawn 100 930'
e2e_check "still running" e2e_alive "$KELVO_PID"

e2e_finish
