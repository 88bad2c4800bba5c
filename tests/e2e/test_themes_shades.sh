#!/usr/bin/env bash
# Themes: skinTheme "dark" paints the preferences window and its controls 212, 208, 199 and
# "light" 240, 240, 240; the popup menu's theme items switch between them and the settings file
# follows; "Dark" is not "dark".
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/prefs_window_helpers.sh"

DARK="212,208,199"
LIGHT="240,240,240"
# The General panel's inside: labels, check boxes and the inner frame.
PANEL="540x180+30+95"

# Most of the window's area, and nearly all of the General panel, is the shade.
shade_is() {
  local colour=$1 whole panel
  whole=$(prefs_colour_share "$colour")
  panel=$(prefs_colour_share "$colour" "$PANEL")
  echo "  $colour: window ${whole}%, General panel ${panel}%"
  [ "$whole" -ge 70 ] && [ "$panel" -ge 85 ]
}

e2e_start_x 1280x1024

prefs_restart "skinTheme=dark" "enableTooltips=0" "enableBalloonTooltips=0" "lastSelectedTab=general" ||
  { e2e_fail "preferences window shown"; e2e_finish; }
e2e_check "dark: window and controls in 212, 208, 199" shade_is "$DARK"
e2e_eq "dark: window background pixel" "212 208 199" "$(e2e_pixel $((PREFS_X + 5)) $((PREFS_Y + 200)))"
prefs_keep_screenshot theme-dark

prefs_theme_item 300 250 1
e2e_check "menu Light: 240, 240, 240" e2e_wait_for 3 shade_is "$LIGHT"
e2e_eq "menu Light: the file follows" "light" "$(e2e_setting skinTheme)"
prefs_keep_screenshot theme-light-menu

prefs_theme_item 300 250 2
e2e_check "menu Dark: 212, 208, 199 again" e2e_wait_for 3 shade_is "$DARK"
e2e_eq "menu Dark: the file follows" "dark" "$(e2e_setting skinTheme)"

prefs_restart "skinTheme=light" "enableTooltips=0" "enableBalloonTooltips=0" "lastSelectedTab=general" ||
  { e2e_fail "preferences window shown again"; e2e_finish; }
e2e_check "light: window and controls in 240, 240, 240" shade_is "$LIGHT"
prefs_keep_screenshot theme-light

prefs_restart "skinTheme=Dark" "enableTooltips=0" "enableBalloonTooltips=0" "lastSelectedTab=general" ||
  { e2e_fail "preferences window shown a third time"; e2e_finish; }
e2e_check "\"Dark\" is not \"dark\": light shade" shade_is "$LIGHT"
e2e_eq "\"Dark\" is written back as it was" "Dark" "$(e2e_setting skinTheme)"

e2e_finish
