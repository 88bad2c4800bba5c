#!/usr/bin/env bash
# A portrait screen (1080 x 1920): the portrait lock puts the form at its offsets, the landscape
# lock does not apply, and "hidden in portrait" leaves a widget that shows nothing and lets every
# click through to the desktop.
source "$(dirname "$0")/harness.sh"

e2e_start_x 1080x1920
SHOTS=${KELVO_E2E_SHOTS:-$E2E_TMP}

# Starts the widget with these settings and waits for its form; sets WIN.
start_with() {
  e2e_fresh_config "firstTimeRun=false" "maximiseFormX= 50" "maximiseFormY= 60" "$@"
  e2e_start_kelvo
  WIN=""
  e2e_wait_for 10 eval 'WIN=$(e2e_planet_window "$KELVO_PID"); [ -n "$WIN" ]' || e2e_fail "no planet form"
  sleep 1
}

stop() {
  xdotool key Escape
  kill "$KELVO_PID"
  wait "$KELVO_PID" 2>/dev/null
}

# The planet's middle, at the default size, for a form at X Y.
centre() { echo $(($1 + 75)) $(($2 + 78)); }

# True when the pixel shows something other than the black desktop.
drawn() { [ "$(e2e_pixel "$1" "$2")" != "0 0 0" ]; }

# Right-clicks at X Y; true when the widget opened its menu there.
menu_opens() {
  xdotool mousemove "$1" "$2" click 3
  e2e_wait_for 3 eval '[ "$(xdotool search --all --onlyvisible --pid "$KELVO_PID" --name ".*" 2>/dev/null | wc -l)" -gt 1 ]'
}

start_with "widgetPortrait=1" "portraitHoffset=200" "portraitYoffset=900"
e2e_eq "portrait lock places the form" "200 900" "$(e2e_planet_form_pos "$WIN")"
e2e_check "the planet shows" drawn $(centre 200 900)
e2e_check "the planet opens its menu" menu_opens $(centre 200 900)
stop

start_with "widgetPortrait=1" "portraitHoffset=200" "portraitYoffset=900" "aspectHidden=1"
e2e_eq "hidden in portrait: still placed" "200 900" "$(e2e_planet_form_pos "$WIN")"
e2e_screenshot "$SHOTS/portrait-hidden.png"
e2e_check "hidden in portrait: nothing shows" eval '! drawn $(centre 200 900)'
e2e_check "hidden in portrait: the click goes through" eval '! menu_opens $(centre 200 900)'
stop

start_with "widgetPortrait=1" "portraitHoffset=200" "portraitYoffset=900" "aspectHidden=2"
e2e_screenshot "$SHOTS/portrait-shown.png"
e2e_check "hidden in landscape: shows in portrait" drawn $(centre 200 900)
stop

start_with "widgetLandscape=1" "landscapeHoffset=300" "landscapeYoffset=400"
e2e_eq "landscape lock does not apply" "50 60" "$(e2e_planet_form_pos "$WIN")"
stop

start_with "widgetPortrait=1" "portraitHoffset=" "portraitYoffset=300"
e2e_eq "empty portrait offset counts as 0" "0 300" "$(e2e_planet_form_pos "$WIN")"
stop

start_with "widgetPortrait=1" "portraitHoffset=-40" "portraitYoffset=1900"
e2e_eq "locked off the screen is pulled back" "10 1770" "$(e2e_planet_form_pos "$WIN")"
stop

e2e_finish
