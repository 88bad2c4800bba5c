#!/usr/bin/env bash
# Fonts: choosing a font in the selector applies it at once to the preferences window and stores
# the four keys; the next opening of the window shows it in that font.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/prefs_window_helpers.sh"

# The labels on the left of the Fonts panel, no text box (its cursor blinks).
labels_shot() {
  import -window root -crop "170x140+$((PREFS_X + 20))+$((PREFS_Y + 100))" +repage "$1"
}

same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" == "0" ]; }

e2e_start_x 1280x1024
prefs_restart "skinTheme=dark" "enableTooltips=0" "enableBalloonTooltips=0" "lastSelectedTab=fonts" \
  "prefsFont=times new roman" "prefsFontSize=8" "prefsFontItalics=false" "prefsFontColour=0" ||
  { e2e_fail "preferences window shown"; e2e_finish; }
labels_shot "$E2E_TMP/before.png"

prefs_click 521 116 # the Font button
e2e_check "the font selector opens" e2e_wait_for 5 prefs_window_shown "Select Font"
sleep 0.5
# Face, style and size through the selector's own fields.
xdotool key ctrl+a
xdotool type --delay 20 "DejaVu Sans Mono"
xdotool key alt+y ctrl+a
xdotool type --delay 20 "Oblique"
xdotool key alt+s ctrl+a
xdotool type --delay 20 "12"
sleep 0.5
prefs_keep_screenshot font-selector
xdotool key Return
e2e_check "the selector closes" e2e_wait_for 5 prefs_window_gone "Select Font"
sleep 0.5
labels_shot "$E2E_TMP/chosen.png"
prefs_keep_screenshot font-chosen

e2e_eq "prefsFont stored" "DejaVu Sans Mono" "$(e2e_setting prefsFont)"
e2e_eq "prefsFontSize stored" "12" "$(e2e_setting prefsFontSize)"
e2e_eq "prefsFontItalics stored" "True" "$(e2e_setting prefsFontItalics)"
# "PrefsFontColour" is the same entry as the stored prefsFontColour: one line, not two.
e2e_eq "one colour entry" "1" "$(grep -ci '^prefsfontcolour=0$' "$(e2e_settings_file)")"
# compare exits 1 when the pictures differ, 2 when it could not compare them.
e2e_check "the window's labels changed at once" sh -c "compare -metric AE '$E2E_TMP/before.png' '$E2E_TMP/chosen.png' null: 2>/dev/null; [ \$? -eq 1 ]"

# Close, then open the window again from the widget's menu.
xdotool key --window "$PREFS_ID" alt+c
e2e_check "the window closes" e2e_wait_for 5 prefs_window_gone "Kelvo Preferences"
e2e_check "right-click opens the menu" e2e_popup_at 70 70 >/dev/null
xdotool key Down Down Return # About, then Widget Preferences
prefs_wait_window || { e2e_fail "preferences window opened again"; e2e_finish; }
sleep 0.5
labels_shot "$E2E_TMP/reopened.png"
prefs_keep_screenshot font-reopened
e2e_check "the next opening shows the chosen font" same_pixels "$E2E_TMP/chosen.png" "$E2E_TMP/reopened.png"

e2e_finish
