#!/usr/bin/env bash
# "Hide Widget for 1 min." from the menu: the widget shows nothing for a minute and comes back on
# the twelfth 5-second tick, writing widgetHidden=0. Runs in real time (about 70 s).
source "$(dirname "$0")/harness.sh"

e2e_start_x 1920x1080

X=300 Y=300
CX=$((X + 75)) CY=$((Y + 78)) # the planet's middle at the default size

now() { date +%s.%N; }
since() { awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.2f", a - b }'; }
drawn() { [ "$(e2e_pixel "$CX" "$CY")" != "0 0 0" ]; }
kelvo_windows() { xdotool search --all --onlyvisible --pid "$KELVO_PID" --name '.*' 2>/dev/null | wc -l; }

e2e_fresh_config "firstTimeRun=false" "maximiseFormX= $X" "maximiseFormY= $Y" "hidingTime=0"
e2e_start_kelvo
e2e_check "widget shows" e2e_wait_for 10 drawn

xdotool mousemove "$CX" "$CY" click 3
e2e_check "menu opens" e2e_wait_for 3 eval '[ "$(kelvo_windows)" -gt 1 ]'
xdotool key Up Up Return
e2e_check "widgetHidden=1 written" e2e_wait_for 3 eval '[ "$(e2e_setting widgetHidden)" == 1 ]'
hidden_at=$(now)
xdotool mousemove 0 0
e2e_check "hidden" e2e_wait_for 3 eval '! drawn'

# The eleventh tick (55 s) leaves it hidden.
sleep "$(awk -v s="$(since "$hidden_at")" 'BEGIN { printf "%.2f", 56 - s }')"
e2e_check "still hidden after 56 s" eval '! drawn'
e2e_eq "widgetHidden still 1 after 56 s" 1 "$(e2e_setting widgetHidden)"

# The twelfth (60 s) shows it again.
e2e_check "shown again by 63 s" e2e_wait_for 7 drawn
echo "shown $(since "$hidden_at") s after the hide was seen in the file"
e2e_eq "widgetHidden=0 written" 0 "$(e2e_setting widgetHidden)"
e2e_check "still running" e2e_alive "$KELVO_PID"

e2e_finish
