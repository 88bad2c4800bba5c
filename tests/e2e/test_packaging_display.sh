#!/usr/bin/env bash
# The platform rule before start: on Wayland the widget runs on XWayland (X11) when DISPLAY is
# set, a platform the user chose is kept, and without a usable display the program says what is
# missing and ends with 1 instead of aborting. Each run gets a clean environment (env -i).
source "$(dirname "$0")/harness.sh"

# run_env <VAR=value...>: runs the binary in a clean environment; sets CODE and ERR.
run_env() {
  timeout 20 env -i HOME="$E2E_TMP" XDG_CONFIG_HOME="$E2E_TMP/config" "$@" "$KELVO_BIN" >/dev/null 2>"$E2E_TMP/err"
  CODE=$?
  ERR=$(cat "$E2E_TMP/err")
}

# expect_refusal "case" "word the message must name" VAR=value...
expect_refusal() {
  local what=$1 word=$2
  shift 2
  run_env "$@"
  e2e_eq "$what: exit code" 1 "$CODE"
  e2e_check "$what: message names $word" grep -qF -- "$word" "$E2E_TMP/err"
  e2e_check "$what: one line of our own, no Qt abort" test "$(wc -l <"$E2E_TMP/err")" -eq 1 -a "${ERR#kelvo: }" != "$ERR"
  e2e_check "$what: no settings file" test ! -e "$E2E_TMP/config/Kelvo/settings.ini"
}

expect_refusal "no display at all" "WAYLAND_DISPLAY"
expect_refusal "no display at all" "DISPLAY (X11)"
expect_refusal "Wayland without XWayland" "XWayland" WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland
expect_refusal "Wayland without XWayland" "DISPLAY is not set" WAYLAND_DISPLAY=wayland-0
expect_refusal "X server not answering" '":93"' DISPLAY=:93
expect_refusal "Wayland, XWayland not answering" '":93"' DISPLAY=:93 WAYLAND_DISPLAY=wayland-0
expect_refusal "xcb chosen without DISPLAY" "QT_QPA_PLATFORM" QT_QPA_PLATFORM=xcb

# A platform the user chose is kept: offscreen needs no display at all.
env -i HOME="$E2E_TMP" XDG_CONFIG_HOME="$E2E_TMP/offscreen" QT_QPA_PLATFORM=offscreen "$KELVO_BIN" >/dev/null 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
e2e_check "offscreen chosen: the widget starts" e2e_wait_for 10 test -f "$E2E_TMP/offscreen/Kelvo/settings.ini"
sleep 1
e2e_check "offscreen chosen: still running" e2e_alive "$pid"
kill "$pid" 2>/dev/null

# A Wayland session with XWayland: the widget appears on the X display.
e2e_start_x
mkdir -p "$E2E_TMP/wayland/Kelvo"
printf '[Software\\Kelvo]\nfirstTimeRun=false\n' >"$E2E_TMP/wayland/Kelvo/settings.ini"
env -i HOME="$E2E_TMP" XDG_CONFIG_HOME="$E2E_TMP/wayland" DISPLAY="$DISPLAY" WAYLAND_DISPLAY=wayland-kelvo-test \
  XDG_SESSION_TYPE=wayland "$KELVO_BIN" >"$E2E_TMP/wayland.log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
e2e_check "Wayland with XWayland: planet form mapped on X11" e2e_wait_for 15 e2e_planet_mapped "$pid"
e2e_check "Wayland with XWayland: still running" e2e_alive "$pid"

e2e_finish
