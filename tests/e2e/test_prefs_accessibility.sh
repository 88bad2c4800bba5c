#!/usr/bin/env bash
# The program through a real assistive-technology client: a private session bus with the AT-SPI
# registry on it and a screen reader announced as running (as Orca does), the widget started
# once, and atspi_prefs.py reading the accessibility tree over AT-SPI while xdotool types.
if [ -z "${KELVO_E2E_IN_BUS:-}" ]; then
  exec env KELVO_E2E_IN_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/prefs_window_helpers.sh"

e2e_start_x
# The accessibility bus, started on demand by the session bus, and the flag that tells programs
# a screen reader listens.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
  { e2e_fail "no accessibility bus"; e2e_finish; }
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null ||
  { e2e_fail "screen reader flag not set"; e2e_finish; }

e2e_fresh_config "firstTimeRun=true"
e2e_start_kelvo
e2e_check "the first start shows the preferences" prefs_wait_window

# Debian's Python, which holds pyatspi (a python3 earlier on PATH may not).
/usr/bin/python3 "$(dirname "$0")/atspi_prefs.py" "$KELVO_PID" "$(e2e_settings_file)" \
  "$(e2e_planet_window "$KELVO_PID")" || E2E_FAILED=1
if [ -n "${KELVO_E2E_SHOTS:-}" ]; then
  mkdir -p "$KELVO_E2E_SHOTS"
  e2e_screenshot "$KELVO_E2E_SHOTS/accessibility-end.png"
fi
e2e_check "the widget keeps running" e2e_alive "$KELVO_PID"
e2e_finish
