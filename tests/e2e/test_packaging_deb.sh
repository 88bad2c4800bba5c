#!/usr/bin/env bash
# The Debian package: built by CPack from the install rules, named and versioned from the
# project, with dependencies computed from the binary; lintian finds no error and no warning in
# it; its binary is hardened; unpacked into a fresh root it runs and finds its files there.
source "$(dirname "$0")/harness.sh"
: "${KELVO_BUILD_DIR:?KELVO_BUILD_DIR must name the build tree}" "${KELVO_VERSION:?}"

e2e_check "cpack -G DEB succeeds" sh -c \
  "cpack -G DEB --config '$KELVO_BUILD_DIR/CPackConfig.cmake' -B '$E2E_TMP/pkg' >'$E2E_TMP/cpack.log' 2>&1" ||
  cat "$E2E_TMP/cpack.log" >&2
deb="$E2E_TMP/pkg/kelvo_${KELVO_VERSION}_$(dpkg --print-architecture).deb"
e2e_check "package file $(basename "$deb")" test -s "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
e2e_eq "Package" kelvo "$(field Package)"
e2e_eq "Version" "$KELVO_VERSION" "$(field Version)"
e2e_eq "Architecture" "$(dpkg --print-architecture)" "$(field Architecture)"
e2e_check "Maintainer set" test -n "$(field Maintainer)"
e2e_check "Recommends xdg-utils" sh -c "dpkg-deb -f '$deb' Recommends | grep -qw xdg-utils"

# The package holds exactly what "cmake --install" lays out under /usr.
cmake --install "$KELVO_BUILD_DIR" --prefix "$E2E_TMP/ref/usr" >/dev/null 2>&1
(cd "$E2E_TMP/ref" && find . -type f | sort) >"$E2E_TMP/expected"
dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $6 }' | sort >"$E2E_TMP/packaged"
e2e_check "package contents equal the install layout" diff "$E2E_TMP/expected" "$E2E_TMP/packaged"

# What a distribution checks. Info tags are shown for the log; errors and warnings fail.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$E2E_TMP/lintian.log" 2>&1
e2e_eq "lintian: no error, no warning" 0 $?
sed 's/^/  lintian: /' "$E2E_TMP/lintian.log"

# Every library the binary needs comes with a package the .deb depends on.
mkdir -p "$E2E_TMP/root"
dpkg-deb -x "$deb" "$E2E_TMP/root"
bin="$E2E_TMP/root/usr/bin/kelvo"
e2e_check "binary stripped" sh -c "file -b '$bin' | grep -q ', stripped'"
e2e_check "no .comment section" sh -c "! readelf -SW '$bin' | grep -qF ' .comment '"
# Hardened: a position-independent executable with read-only relocations bound at start,
# fortified C library calls and the stack protector.
e2e_check "PIE" sh -c "readelf -hW '$bin' | grep -q 'Type: *DYN'"
e2e_check "RELRO" sh -c "readelf -lW '$bin' | grep -q GNU_RELRO"
e2e_check "BIND_NOW" sh -c "readelf -dW '$bin' | grep -qE 'BIND_NOW|FLAGS_1.*NOW'"
e2e_check "fortified calls" sh -c "readelf --dyn-syms -W '$bin' | grep -qE ' __[a-z_]+_chk(@|$)'"
e2e_check "stack protector" sh -c "readelf --dyn-syms -W '$bin' | grep -q ' __stack_chk_fail'"
# The documents Debian asks for: a machine-readable copyright file and the changelog and manual
# page compressed with gzip -9n (no name, no time stored).
doc="$E2E_TMP/root/usr/share/doc/kelvo"
e2e_check "copyright in the machine-readable format" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
for gz in "$doc/changelog.gz" "$E2E_TMP/root/usr/share/man/man1/kelvo.1.gz"; do
  e2e_check "$(basename "$gz") compressed without name or time" \
    sh -c "file -b '$gz' | grep -q '^gzip compressed data, max compression' && ! file -b '$gz' | grep -qE 'was |last modified'"
done
e2e_check "changelog names this version" sh -c "zcat '$doc/changelog.gz' | head -n1 | grep -qF 'kelvo ($KELVO_VERSION)'"
# Package names of the Depends field, one a line, without versions.
field Depends | tr ',' '\n' | awk '{ print $1 }' >"$E2E_TMP/depends"
for lib in $(objdump -p "$bin" | awk '$1 == "NEEDED" { print $2 }'); do
  path=$(/sbin/ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
  owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n1 | cut -d: -f1)
  [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | head -n1 | cut -d: -f1)
  e2e_check "Depends covers $lib (${owner:-no package})" grep -qxF -- "${owner:-?}" "$E2E_TMP/depends"
done

# A fresh root: the unpacked program runs from there and shows the planet.
e2e_eq "unpacked --version" "kelvo $KELVO_VERSION" "$("$bin" --version)"
e2e_start_x
e2e_fresh_config firstTimeRun=false gaugeSize=100
KELVO_BIN="$bin" e2e_start_kelvo
e2e_check "planet form mapped" e2e_wait_for 20 e2e_planet_mapped "$KELVO_PID"
sleep 1
read -r X Y < <(e2e_planet_form_pos "$(e2e_planet_window "$KELVO_PID")" 100)
read -r r g b < <(e2e_pixel $((X + 300)) $((Y + 312)))
e2e_check "planet drawn from the unpacked program folder (rgb $r $g $b)" test $((r + g + b)) -gt 60
e2e_check "still running" e2e_alive "$KELVO_PID"

e2e_finish
