#!/usr/bin/env bash
# The real kelvo.exe under Wine, as a user gets it: laid out by the install step in a folder of
# its own and started with nothing of the build tree on Wine's DLL path. It answers --version,
# starts, creates %APPDATA%\Kelvo\settings.ini, shows the planet in a layered window cut out of
# the desktop and without a taskbar button, answers "kelvo.exe unhide", and ends from its menu's
# "Close Widget" with its position written, leaving only settings.ini in the settings folder.
#   KELVO_BUILD_DIR  the Windows build tree    KELVO_WINE_RUN     its wine-run
#   KELVO_CMAKE      cmake                     KELVO_WINE_PREFIX  the Wine prefix of the build
#   KELVO_E2E_SHOTS  a folder that keeps screenshots for a person to look at
source "$(dirname "$0")/../e2e/harness.sh"
source "$(dirname "$0")/../e2e/widget_e2e_lib.sh"

PROGRAM="$E2E_TMP/Kelvo"
"$KELVO_CMAKE" --install "$KELVO_BUILD_DIR" --prefix "$PROGRAM" >"$E2E_TMP/install.log" 2>&1 ||
  { cat "$E2E_TMP/install.log" >&2; e2e_fail "install step"; e2e_finish; }
for f in kelvo.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll imageformats/qjpeg.dll \
  libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll resources/images/Kelvo.png resources/sounds/ting.wav \
  help/Help.html; do
  e2e_check "installed: $f" test -f "$PROGRAM/$f"
done

# The build's prefix, made ready once by wine-run; the program itself runs without the build's
# DLL path, from its own folder.
"$KELVO_WINE_RUN" cmd /c exit >/dev/null 2>&1
export WINEPREFIX=$KELVO_WINE_PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEPATH
kelvo() { wine "$PROGRAM/kelvo.exe" "$@"; }

e2e_eq "kelvo.exe --version" "kelvo $KELVO_VERSION" "$(kelvo --version 2>/dev/null | tr -d '\r')"

APPDATA_DIR=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')" 2>/dev/null)
[ -n "$APPDATA_DIR" ] || { e2e_fail "no %APPDATA% in the Wine prefix"; e2e_finish; }
SETTINGS_DIR="$APPDATA_DIR/Kelvo"
SETTINGS="$SETTINGS_DIR/settings.ini"
rm -rf "$SETTINGS_DIR"
# The harness's reader of a setting (CRLF, the program's quotes) reads the Windows file.
e2e_settings_file() { echo "$SETTINGS"; }
setting() { e2e_setting "$1" || echo "<missing>"; }

w_desktop
kelvo >"$E2E_TMP/kelvo.log" 2>&1 &
KELVO_PID=$!
E2E_PIDS+=("$KELVO_PID")

# A first start: the folder and file are made, and the first-run mark is written.
e2e_check "settings.ini created in %APPDATA%\\Kelvo" e2e_wait_for 60 test -f "$SETTINGS"
e2e_check "the first start is recorded" e2e_wait_for 30 sh -c "tr -d '\r' <'$SETTINGS' | grep -qx 'firstTimeRun=false'"

# The planet form's top-level X window, named by its title (Wine puts client windows of the same
# size inside it). It is only as large as the planet's picture, placed at the form's corner plus
# the picture's offset within the form.
planet_window() { xdotool search --all --onlyvisible --name '^planet Widget$' 2>/dev/null | head -n1 | grep .; }
e2e_check "the planet form is shown" e2e_wait_for 60 eval 'planet_window >/dev/null'
WIN=$(planet_window)
sleep 2 # first paint
read -r LEFT TOP < <(e2e_planet_form_pos "$WIN" 25)
read -r WX WY < <(e2e_window_pos "$WIN")
read -r WW WH < <(xwininfo -id "$WIN" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
w_keep_screenshot wine-start
# At gaugeSize 25 the window holds the whole disc (about 142 pixels across) and is no larger
# than the 760-pixel picture drawn a quarter as large, not the 1200 x 1200 form.
e2e_check "the window is the picture's size (${WW}x${WH})" test "$WW" -ge 142 -a "$WW" -le 191 -a "$WH" -ge 142 -a "$WH" -le 191
# The disc, about 142 pixels across, sits near the form's top-left corner.
CX=$((LEFT + 8 + 71)) CY=$((TOP + 14 + 71))
e2e_check "the planet is drawn at its place ($CX,$CY)" w_not_background "$CX" "$CY"
e2e_check "the window's corner beside the disc shows the desktop" w_is_background $((WX + WW - 3)) $((WY + WH - 3))
e2e_check "the window's edge beside the disc shows the desktop" w_is_background $((WX + 1)) $((WY + WH - 3))
# The window manager's state sits on that top-level window.
e2e_check "no taskbar button (tool window)" sh -c "xprop -id '$WIN' _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR"
e2e_check "the preferences window opens on the first start" e2e_wait_for 30 sh -c \
  "xdotool search --all --onlyvisible --name '^Kelvo Preferences\$' >/dev/null 2>&1"
w_keep_screenshot wine-first-start

# A second instance asks the running one to unhide, then ends; the widget takes the request up
# (every 6 s) and removes it from the file.
timeout 120 wine "$PROGRAM/kelvo.exe" unhide >/dev/null 2>&1
e2e_eq "kelvo.exe unhide ends with 0" 0 "$?"
e2e_check "the running widget took the unhide request" e2e_wait_for 30 sh -c "! tr -d '\r' <'$SETTINGS' | grep -qi '^unhide='"
e2e_check "the widget still runs" e2e_alive "$KELVO_PID"

# "Close Widget", the menu's bottom row.
xdotool mousemove "$CX" "$CY"
sleep 0.5
xdotool click 3
sleep 2
w_keep_screenshot wine-menu
xdotool key Up
sleep 0.3
xdotool key Return
if e2e_wait_for 30 eval '! e2e_alive "$KELVO_PID"'; then
  wait "$KELVO_PID"
  e2e_eq "exit code after Close Widget" 0 "$?"
else
  e2e_fail "the widget did not end from its menu"
fi
e2e_eq "maximiseFormX written at the close" " $LEFT" "$(setting maximiseFormX)"
e2e_eq "maximiseFormY written at the close" " $TOP" "$(setting maximiseFormY)"
e2e_eq "the settings folder holds settings.ini alone" "settings.ini" "$(ls -A "$SETTINGS_DIR" | tr '\n' ' ' | sed 's/ $//')"

e2e_finish
