#!/usr/bin/env bash
# Panel help balloons: resting the pointer on a panel shows its titled balloon after 0.6 s when
# the panel's setting is "1", and nothing when it is not; the balloon goes after its display
# time and when the pointer leaves.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/prefs_window_helpers.sh"

GENERAL_TITLE="Help on Essential Configuration"
WINDOW_TITLE="Help on Opacity, Window Level and Hiding"

e2e_start_x 1280x1024

# Both settings on: the General panel's balloon.
prefs_restart "skinTheme=dark" "enableTooltips=1" "enableBalloonTooltips=1" "lastSelectedTab=general" ||
  { e2e_fail "preferences window shown"; e2e_finish; }
prefs_point 300 250 # a bare part of the General panel
sleep 0.3
e2e_check "no balloon before the pointer has rested 0.6 s" prefs_window_gone "$GENERAL_TITLE"
e2e_check "the General balloon after the rest" e2e_wait_for 2 prefs_window_shown "$GENERAL_TITLE"
prefs_keep_screenshot balloon-general
balloon=$(prefs_named_windows "$GENERAL_TITLE" | head -n1)
read -r bx by < <(e2e_window_pos "$balloon")
# The balloon hangs below the pointer.
e2e_check "balloon below the pointer" test "$by" -gt $((PREFS_Y + 250))
sleep 3
e2e_check "still up while the pointer rests" prefs_window_shown "$GENERAL_TITLE"
e2e_check "gone after its display time" e2e_wait_for 6 prefs_window_gone "$GENERAL_TITLE"
xdotool mousemove_relative 3 0
sleep 1.5
e2e_check "not back while the pointer stays on the panel" prefs_window_gone "$GENERAL_TITLE"

# Leaving the panel takes it down at once.
prefs_point 20 300
prefs_point 300 250
e2e_check "back after leaving and resting again" e2e_wait_for 2 prefs_window_shown "$GENERAL_TITLE"
prefs_point 300 5 # the tab row
e2e_check "gone when the pointer leaves" e2e_wait_for 1 prefs_window_gone "$GENERAL_TITLE"

# Balloons off, tooltips on: the General panel stays silent, the Window panel speaks.
prefs_restart "skinTheme=dark" "enableTooltips=1" "enableBalloonTooltips=0" "lastSelectedTab=general" ||
  { e2e_fail "preferences window shown again"; e2e_finish; }
prefs_point 300 250
sleep 1.5
e2e_check "no General balloon with enableBalloonTooltips 0" prefs_window_gone "$GENERAL_TITLE"
prefs_tab 6615 975 # the Window tab
prefs_point 30 245 # a bare part of the Window panel, between its rows
e2e_check "the Window balloon with enableTooltips 1" e2e_wait_for 2 prefs_window_shown "$WINDOW_TITLE"
prefs_keep_screenshot balloon-window

# Both off: nothing anywhere.
prefs_restart "skinTheme=light" "enableTooltips=0" "enableBalloonTooltips=0" "lastSelectedTab=window" ||
  { e2e_fail "preferences window shown a third time"; e2e_finish; }
prefs_point 30 245
sleep 1.5
e2e_check "no Window balloon with enableTooltips 0" prefs_window_gone "$WINDOW_TITLE"

e2e_finish
