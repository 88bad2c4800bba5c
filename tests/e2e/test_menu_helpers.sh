#!/usr/bin/env bash
# Helpers shared by the menu's end-to-end scripts (sourced, not a test of its own); source after
# harness.sh and widget_e2e_lib.sh.

# The centre of the planet disc at gaugeSize 50.
m_disc() { echo $((W_LEFT + 8 + 142)) $((W_TOP + 14 + 142)); }

# The first mapped window of the process that is neither the planet form nor in the list given.
m_other_window() {
  local id skip
  for id in $(xdotool search --all --onlyvisible --pid "$KELVO_PID" --name '.*' 2>/dev/null); do
    [ "$id" = "$W_WIN" ] && continue
    for skip in "$@"; do [ "$id" = "$skip" ] && continue 2; done
    echo "$id"
    return 0
  done
  return 1
}

# X Y WIDTH HEIGHT of a window.
m_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
                           /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# The window manager's frame around a window: the window's ancestor just below the root (KWin
# keeps the client in a wrapper inside its frame, so the direct parent is not always the frame).
m_outer_frame() {
  local win=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  while parent=$(xwininfo -tree -id "$win" | awk '/Parent window id:/ { print $4 }') \
    && [ -n "$parent" ] && [ "$((parent))" != "$((root))" ]; do
    win=$parent
  done
  echo "$win"
}

# Right-clicks the disc and waits for the menu; sets M_WIN, M_X, M_Y, M_W, M_H and the pointer
# position P_X, P_Y. Returns 1 when no menu came. Windows already shown (the preferences window,
# say) are never taken for the menu.
m_open_menu() {
  read -r P_X P_Y < <(m_disc)
  M_WIN=$(e2e_popup_at "$P_X" "$P_Y") || return 1
  read -r M_X M_Y M_W M_H < <(m_geometry "$M_WIN")
}

# Waits up to 10 s for the widget to end and sets M_EXIT to its exit code. A widget still running
# is killed so that the script goes on to report it rather than hang; returns 1 then.
m_wait_exit() {
  if e2e_wait_for 10 eval '! e2e_alive "$KELVO_PID"'; then
    wait "$KELVO_PID"
    M_EXIT=$?
    return 0
  fi
  kill -9 "$KELVO_PID" 2>/dev/null
  wait "$KELVO_PID" 2>/dev/null
  M_EXIT=killed
  return 1
}

# m_choose_from_bottom N: the menu's Nth item counted from the bottom, chosen with the keyboard
# (1 = "Close Widget", 3 = "Lock Widget", 6 = "Reload Widget (F5)").
m_choose_from_bottom() {
  local i
  for ((i = 0; i < $1; i++)); do xdotool key Up; done
  sleep 0.2
  xdotool key Return
}

# The planet form of the running process, waited for; empty when none came within 10 s.
m_planet_window() {
  local i id
  for i in $(seq 100); do
    id=$(e2e_planet_window "$KELVO_PID")
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits until the planet form is a different window than the one given; prints the new one.
m_wait_new_planet() {
  local old=$1 i id
  for i in $(seq 100); do
    id=$(e2e_planet_window "$KELVO_PID")
    if [ -n "$id" ] && [ "$id" != "$old" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Resident memory of a process in kB.
m_rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# All X windows of the process, mapped or not.
m_window_count() { xdotool search --all --pid "$1" --name '.*' 2>/dev/null | wc -l; }
