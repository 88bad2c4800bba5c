#!/usr/bin/env bash
# Helpers shared by the widget's end-to-end scripts; source after harness.sh.

W_BACKGROUND="74 122 90" # the desktop colour set by w_desktop, as e2e_pixel prints it

# A desktop of one known colour, so the widget's transparent parts can be told apart.
w_desktop() {
  e2e_start_x
  xsetroot -solid "#4a7a5a"
}

# w_start SETTING...: a fresh config (no first-run preferences window) and a running widget.
# Sets W_WIN (the planet form's window), W_FRAME (the window manager's frame around it), and
# W_LEFT, W_TOP (the form's corner, from where its window is).
w_start() {
  e2e_fresh_config "firstTimeRun=false" "$@"
  e2e_start_kelvo
  W_WIN=
  local i
  for i in $(seq 300); do # up to 30 s on a busy machine
    W_WIN=$(e2e_planet_window "$KELVO_PID")
    [ -n "$W_WIN" ] && break
    sleep 0.1
  done
  [ -n "$W_WIN" ] || { e2e_fail "planet form not mapped"; w_finish; }
  W_FRAME=$(xwininfo -tree -id "$W_WIN" | awk '/Parent window id:/ { print $4 }')
  sleep 1.5 # first paint and the window manager's placement
  read -r W_LEFT W_TOP < <(e2e_planet_form_pos "$W_WIN")
}

# The window under the pointer after moving it to X Y (decimal id).
w_window_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool getmouselocation --shell | awk -F= '/^WINDOW=/ { print $2 }'
}

# True when the window is the planet form or its frame.
w_is_ours() {
  local id=$1
  [ "$id" = "$W_WIN" ] || [ "$(printf '0x%x' "$id")" = "$W_FRAME" ]
}

w_not_ours_at() { ! w_is_ours "$(w_window_at "$1" "$2")"; }
w_ours_at() { w_is_ours "$(w_window_at "$1" "$2")"; }

w_is_background() { [ "$(e2e_pixel "$1" "$2")" = "$W_BACKGROUND" ]; }
w_not_background() { ! w_is_background "$1" "$2"; }

# Integer arithmetic on decimals: w_calc "300 + 15 * 0.5" -> 308 (rounded).
w_calc() { awk "BEGIN { v = $1; printf \"%d\", (v < 0 ? v - 0.5 : v + 0.5) }"; }

# Keeps a screenshot for a person to look at when KELVO_E2E_SHOTS names a folder.
w_keep_screenshot() {
  [ -n "${KELVO_E2E_SHOTS:-}" ] || return 0
  mkdir -p "$KELVO_E2E_SHOTS"
  e2e_screenshot "$KELVO_E2E_SHOTS/$1.png"
}

# The setting's text as the file holds it, or "<missing>".
w_setting() { e2e_setting "$1" || echo "<missing>"; }

# Ends the script; on a failure the program's own output goes to the test log first.
w_finish() {
  if [ "$E2E_FAILED" -ne 0 ]; then
    local log
    for log in "$E2E_TMP"/kelvo.*.log; do
      [ -f "$log" ] && { echo "--- $log"; cat "$log"; } >&2
    done
  fi
  e2e_finish
}
