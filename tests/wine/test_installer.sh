#!/usr/bin/env bash
# The installer under Wine, run silently as a user would run it from a script: it installs for
# the current user into %LOCALAPPDATA%\Programs\Kelvo without administrator rights, adds the
# Start-menu entry and the entry in the list of installed programs, and the program it installed
# runs. Its uninstaller removes all of that and the autostart value, and leaves the settings.
#   KELVO_INSTALLER  the installer (made by cpack, as scripts/build-windows does)
#   KELVO_WINE_RUN   the build's wine-run    KELVO_WINE_PREFIX  its Wine prefix
source "$(dirname "$0")/../e2e/harness.sh"

[ -f "$KELVO_INSTALLER" ] || { e2e_fail "no installer at $KELVO_INSTALLER: run cpack in the build (scripts/build-windows does)"; e2e_finish; }
"$KELVO_WINE_RUN" cmd /c exit >/dev/null 2>&1
export WINEPREFIX=$KELVO_WINE_PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEPATH
e2e_start_x

winvar() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }
unix() { winepath -u "$1" 2>/dev/null; }
reg_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { $1 = ""; $2 = ""; sub(/^  /, ""); print }'; }
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvo'
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
TARGET="$(winvar LOCALAPPDATA)\\Programs\\Kelvo"
TARGET_UNIX=$(unix "$TARGET")
MENU_ENTRY="$(unix "$(winvar APPDATA)")/Microsoft/Windows/Start Menu/Programs/Kelvo.lnk"
SETTINGS="$(unix "$(winvar APPDATA)")/Kelvo/settings.ini"
rm -rf "$TARGET_UNIX"

timeout 300 wine "$KELVO_INSTALLER" /S
e2e_eq "the silent install ends with 0" 0 "$?"
for f in kelvo.exe Uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
  imageformats/qjpeg.dll libstdc++-6.dll resources/images/Kelvo.png help/Help.html; do
  e2e_check "installed: $f" test -f "$TARGET_UNIX/$f"
done
e2e_check "Start-menu entry" test -f "$MENU_ENTRY"
e2e_eq "listed as an installed program" "Kelvo" "$(reg_value "$UNINSTALL_KEY" DisplayName)"
e2e_eq "its uninstaller is registered" "\"$TARGET\\Uninstall.exe\"" "$(reg_value "$UNINSTALL_KEY" UninstallString)"
e2e_eq "the installed program runs" "kelvo $KELVO_VERSION" "$(wine "$TARGET\\kelvo.exe" --version 2>/dev/null | tr -d '\r')"

# An autostart value and a settings file, as a user of some weeks has them.
wine reg add "$RUN_KEY" /v KelvoWidget /d "\"$TARGET\\kelvo.exe\"" /f >/dev/null 2>&1
mkdir -p "$(dirname "$SETTINGS")"
printf '[Software\\Kelvo]\r\ngaugeSize=40\r\n' >"$SETTINGS"

wine "$TARGET\\Uninstall.exe" /S
# The uninstaller copies itself away and goes on from there: wait for it to finish.
e2e_check "the uninstaller removes the program folder" e2e_wait_for 60 sh -c "! test -e '$TARGET_UNIX'"
e2e_check "the Start-menu entry is gone" sh -c "! test -e '$MENU_ENTRY'"
e2e_eq "no longer listed as installed" "" "$(reg_value "$UNINSTALL_KEY" DisplayName)"
e2e_eq "the autostart value is gone" "" "$(reg_value "$RUN_KEY" KelvoWidget)"
e2e_eq "the settings stay" "gaugeSize=40" "$(tr -d '\r' <"$SETTINGS" | grep gaugeSize)"
rm -f "$SETTINGS"

e2e_finish
