#!/usr/bin/env bash
# The size slider resizes the planet at once; Save writes the thirty keys and the four position
# offsets; "Run this widget at Windows Startup *" with Save writes the autostart entry, which
# unticking keeps but disables.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"
source "$(dirname "$0")/prefs_window_helpers.sh"

w_desktop
e2e_fresh_config
e2e_start_kelvo
e2e_check "first start shows the preferences" prefs_wait_window
[ -n "${PREFS_ID:-}" ] || w_finish
sleep 1

# The planet stands at the top left at its first size (a quarter).
far_x=600 far_y=374 # inside the disc only once it is large
e2e_check "before: the point is desktop" w_is_background "$far_x" "$far_y"

# Config tab; the size slider's handle takes the focus, End moves it to its maximum.
prefs_tab 1215 930
prefs_click 240 113
xdotool key End
sleep 0.8
w_keep_screenshot "prefs-size-slider"
e2e_check "the slider resized the planet at once" w_not_background "$far_x" "$far_y"
e2e_eq "not in the file before Save" "<missing>" "$(w_setting gaugeSize)"

save() {
  xdotool key alt+s
  sleep 0.8
}
save
e2e_eq "Save wrote the slider's value" "220" "$(w_setting gaugeSize)"
missing=
for key in enableTooltips enableBalloonTooltips showTaskbar gaugeSize scrollWheelDirection gaugeFunctions \
  planetSelection aspectHidden widgetPosition widgetLandscape widgetPortrait prefsFont prefsFontSize \
  prefsFontItalics prefsFontColour windowLevel preventDragging opacity widgetHidden hidingTime ignoreMouse \
  startup enableSounds lastSelectedTab debug dblClickCommand openFile defaultEditor maximiseFormX maximiseFormY \
  landscapeHoffset landscapeYoffset portraitHoffset portraitYoffset; do
  e2e_setting "$key" >/dev/null || missing="$missing $key"
done
e2e_eq "all thirty keys and the four offsets are in the file" "" "$missing"

entry="$XDG_CONFIG_HOME/autostart/kelvo.desktop"
e2e_check "Save wrote the autostart entry" test -f "$entry"
e2e_check "the entry starts this program" grep -qF "Exec=\"$(readlink -f "$KELVO_BIN")\"" "$entry"
e2e_check "TryExec names the same program" grep -qxF "TryExec=$(readlink -f "$KELVO_BIN")" "$entry"
e2e_check "the entry is enabled" grep -qx 'Hidden=false' "$entry"

# General tab: untick "Run this widget at Windows Startup *" and save: the entry stays, disabled.
prefs_tab 240 930
prefs_click 208 121
save
e2e_eq "startup saved as 0" "0" "$(w_setting startup)"
e2e_check "the entry is kept" test -f "$entry"
e2e_check "the entry is disabled" grep -qx 'Hidden=true' "$entry"
prefs_click 208 121
save
e2e_check "ticked again: enabled" grep -qx 'Hidden=false' "$entry"
e2e_check "the widget keeps running" e2e_alive "$KELVO_PID"
w_finish
