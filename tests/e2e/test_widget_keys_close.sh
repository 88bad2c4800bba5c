#!/usr/bin/env bash
# Keys and closing on the planet form, as a user meets them: F5 held down reloads once; after a
# Ctrl+wheel resize a plain double-click still runs the command; Alt+F4 ends the program as the
# menu's Close does, with the position saved and exit code 0.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"

w_desktop

w_start "gaugeSize=50" "maximiseFormX=200.0" "maximiseFormY=100.0" "dblClickCommand=touch $E2E_TMP/ran"
cx=$((W_LEFT + 8 + 142))
cy=$((W_TOP + 14 + 142))
xdotool mousemove "$cx" "$cy" click 1 # the planet form takes the keyboard
sleep 0.5

# The planet form is a new window after each reload: count the ones seen while F5 is held.
seen="$E2E_TMP/planet-ids"
(
  end=$((SECONDS + 5))
  while [ $SECONDS -lt $end ]; do
    e2e_planet_window "$KELVO_PID"
    sleep 0.05
  done
) >"$seen" 2>/dev/null &
watcher=$!
sleep 0.3
xdotool keydown F5
sleep 1.5
xdotool click 1 # the new planet form takes the keyboard while F5 is still down
sleep 1.5
xdotool keyup F5
wait "$watcher"
e2e_eq "F5 held for 3 s: one reload (planet windows seen)" 2 "$(sort -u "$seen" | grep -c .)"
e2e_check "the widget runs on after the held F5" e2e_alive "$KELVO_PID"

# After a reload the form is new; it takes the keyboard again with a click.
sleep 1
xdotool mousemove "$cx" "$cy" click 1
sleep 0.3
xdotool keydown ctrl click 4 keyup ctrl
e2e_check "ctrl+wheel resized" e2e_wait_for 5 sh -c "grep -qx 'gaugeSize=48' '$(e2e_settings_file)'"
sleep 0.8
xdotool click --repeat 2 --delay 60 1
e2e_check "a plain double-click after ctrl+wheel runs the command" e2e_wait_for 5 test -f "$E2E_TMP/ran"

# Alt+F4 on the planet form. The clicks above saved the position: written again by hand in
# another form, it shows whether the close saves it.
sed -i -e 's/^maximiseFormX=.*/maximiseFormX=200.0/' -e 's/^maximiseFormY=.*/maximiseFormY=100.0/' "$(e2e_settings_file)"
xdotool key alt+F4
end=$((SECONDS + 10))
while e2e_alive "$KELVO_PID" && [ $SECONDS -lt $end ]; do sleep 0.1; done
e2e_check "Alt+F4 ends the program" test ! -e "/proc/$KELVO_PID"
if e2e_alive "$KELVO_PID"; then
  e2e_fail "exit code after Alt+F4: still running"
else
  wait "$KELVO_PID" 2>/dev/null
  e2e_eq "exit code after Alt+F4" 0 "$?"
fi
e2e_eq "maximiseFormX written at the close" " 200" "$(w_setting maximiseFormX)"
e2e_eq "maximiseFormY written at the close" " 100" "$(w_setting maximiseFormY)"

w_finish
