#!/usr/bin/env bash
# "cmake --install" into a fresh prefix: the freedesktop layout, valid desktop entry, metainfo and
# manual page, and the installed binary finds its pictures, sounds and help page in
# <prefix>/share/kelvo without any setting.
source "$(dirname "$0")/harness.sh"
: "${KELVO_BUILD_DIR:?KELVO_BUILD_DIR must name the build tree}" "${KELVO_VERSION:?}"

prefix="$E2E_TMP/prefix"
e2e_check "cmake --install succeeds" sh -c "cmake --install '$KELVO_BUILD_DIR' --prefix '$prefix' >'$E2E_TMP/install.log' 2>&1"

expected=(
  bin/kelvo
  share/kelvo/resources/images/Kelvo.png
  share/kelvo/resources/images/about.png
  share/kelvo/resources/images/help.png
  share/kelvo/resources/images/general-icon-dark-600.jpg
  share/kelvo/resources/sounds/till.wav
  share/kelvo/resources/sounds/lock.wav
  share/kelvo/resources/sounds/ting.wav
  share/kelvo/resources/txt/about.txt
  share/kelvo/help/Help.html
  share/applications/kelvo.desktop
  share/metainfo/org.kelvo.Kelvo.metainfo.xml
  share/man/man1/kelvo.1.gz
  share/doc/kelvo/copyright
  share/doc/kelvo/changelog.gz
)
for f in "${expected[@]}"; do
  e2e_check "installed: $f" test -s "$prefix/$f"
done
e2e_check "bin/kelvo is executable" test -x "$prefix/bin/kelvo"
e2e_check "no resources beside the installed binary" test ! -e "$prefix/bin/resources"
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/kelvo.png"
  e2e_eq "icon ${size}x${size}" "${size}x${size} PNG" "$(identify -format '%wx%h %m' "$icon" 2>&1)"
done

# What the menus, software centres and man read.
e2e_check "desktop-file-validate" desktop-file-validate "$prefix/share/applications/kelvo.desktop"
metainfo="$prefix/share/metainfo/org.kelvo.Kelvo.metainfo.xml"
e2e_check "appstreamcli validate" appstreamcli validate --no-net "$metainfo"
e2e_check "metainfo release is the program's version" grep -qF "<release version=\"$KELVO_VERSION\"" "$metainfo"
e2e_check "metainfo names the licence" grep -qF "<project_license>MIT</project_license>" "$metainfo"
# The screenshots are the README's pictures, under the project's address.
for picture in $(grep -o 'docs/[a-z-]*\.png' "$(dirname "$0")/../../README.md" | sort -u); do
  e2e_check "metainfo screenshot $picture" grep -qE "<image [^>]*>https?://[^<]*/$picture</image>" "$metainfo"
done
e2e_check "desktop entry starts kelvo with its icon" \
  sh -c "grep -qx 'Exec=kelvo' '$prefix/share/applications/kelvo.desktop' && grep -qx 'Icon=kelvo' '$prefix/share/applications/kelvo.desktop'"
# The way to the preferences of the running widget without a mouse.
e2e_check "desktop entry offers the preferences of the running widget" \
  sh -c "grep -qx 'Actions=Preferences;' '$prefix/share/applications/kelvo.desktop' &&
    grep -A3 -x '\[Desktop Action Preferences\]' '$prefix/share/applications/kelvo.desktop' | grep -qx 'Exec=kelvo preferences'"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/kelvo.1.gz" 2>&1 >"$E2E_TMP/man.txt")
e2e_eq "man page renders without warnings" "" "$man_warnings"
e2e_check "man page names the version" grep -qF "Kelvo $KELVO_VERSION" "$E2E_TMP/man.txt"
e2e_check "man page carries its date" sh -c "tail -n1 '$E2E_TMP/man.txt' | grep -qE ' [0-9]{4}-[0-9]{2}-[0-9]{2} '"
e2e_eq "installed --version" "kelvo $KELVO_VERSION" "$("$prefix/bin/kelvo" --version)"

# The installed binary under X: the planet shows, and the help page and a sound come from
# <prefix>/share/kelvo. A stand-in xdg-open records what the program asks to open.
e2e_start_x
e2e_fresh_config firstTimeRun=false enableSounds=1 gaugeSize=100
mkdir -p "$E2E_TMP/fakebin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$E2E_TMP/opened" >"$E2E_TMP/fakebin/xdg-open"
chmod +x "$E2E_TMP/fakebin/xdg-open"
PATH="$E2E_TMP/fakebin:$PATH" strace -f -qq -e trace=%file -o "$E2E_TMP/files.log" \
  "$prefix/bin/kelvo" >"$E2E_TMP/kelvo.log" 2>&1 &
tracer=$!
E2E_PIDS+=("$tracer")
e2e_check "kelvo started under strace" e2e_wait_for 10 pgrep -P "$tracer"
# The program itself too, so that cleanup ends it and not only the tracer.
KELVO_PID=$(pgrep -P "$tracer" | head -n1)
E2E_PIDS+=("$KELVO_PID")
# Found by its role: other windows of the program carry the same title.
e2e_check "planet form mapped" e2e_wait_for 20 eval '[ -n "$(e2e_planet_window "$KELVO_PID")" ]'
sleep 1
planet=$(e2e_planet_window "$KELVO_PID")
read -r X Y < <(e2e_planet_form_pos "$planet" 100)
# At gaugeSize 100 the picture covers (15, 27) to (585, 597) of the form.
cx=$((X + 300)) cy=$((Y + 312))
read -r r g b < <(e2e_pixel "$cx" "$cy")
e2e_check "planet drawn at its centre (rgb $r $g $b)" test $((r + g + b)) -gt 60
e2e_screenshot "$E2E_TMP/installed.png"
e2e_check "images read from the installed program folder" \
  grep -qF "\"$prefix/share/kelvo/resources/images/Kelvo.png\", O_RDONLY" "$E2E_TMP/files.log"

# Menu: Online Help and other options > Open Help CHM.
e2e_check "right-click opens the menu" e2e_popup_at "$cx" "$cy" >/dev/null
xdotool key Down Down Down Down Down Right # the blank row above the help is no stop
sleep 0.4
xdotool key Down Down Down Down Return
e2e_check "help page opened from the installed program folder" \
  e2e_wait_for 10 grep -qxF "file://$prefix/share/kelvo/help/Help.html" "$E2E_TMP/opened"

# Menu: Kelvo One-Page Help plays till.wav and shows the help picture.
e2e_check "right-click opens the menu again" e2e_popup_at "$cx" "$cy" >/dev/null
xdotool key Down Down Down Down Return
e2e_check "help window shown" e2e_wait_for 10 sh -c "xdotool search --onlyvisible --name '^Kelvo Help\$' >/dev/null"
e2e_check "sound found in the installed program folder" \
  e2e_wait_for 10 grep -qE "\"$prefix/share/kelvo/resources/sounds/till.wav\".*= 0\$" "$E2E_TMP/files.log"
e2e_check "help picture read from the installed program folder" \
  grep -qF "\"$prefix/share/kelvo/resources/images/help.png\", O_RDONLY" "$E2E_TMP/files.log"
e2e_check "no file read beside the binary" sh -c "! grep -qF '$prefix/bin/resources/' '$E2E_TMP/files.log'"
e2e_check "still running" e2e_alive "$KELVO_PID"

e2e_finish
