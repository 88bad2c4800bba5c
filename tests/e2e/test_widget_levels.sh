#!/usr/bin/env bash
# Window levels and the taskbar button as the window manager sees them.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"

w_desktop

state() { xprop -id "$W_WIN" _NET_WM_STATE; }
has_state() { state | grep -q "$1"; }
lacks_state() { ! state | grep -q "$1"; }

# windowLevel showTaskbar: states that must be there, states that must not.
for row in "0 0 BELOW,SKIP_TASKBAR ABOVE" \
           "2 1 ABOVE BELOW,SKIP_TASKBAR" \
           "1 0 SKIP_TASKBAR ABOVE,BELOW" \
           "abc 1 BELOW ABOVE,SKIP_TASKBAR" \
           "3 0 SKIP_TASKBAR ABOVE,BELOW"; do
  read -r level taskbar present absent <<<"$row"
  w_start "gaugeSize=30" "windowLevel=$level" "showTaskbar=$taskbar"
  for s in ${present//,/ }; do
    e2e_check "windowLevel $level, showTaskbar $taskbar: _NET_WM_STATE_$s" \
      e2e_wait_for 5 has_state "_NET_WM_STATE_$s\b"
  done
  for s in ${absent//,/ }; do
    e2e_check "windowLevel $level, showTaskbar $taskbar: no _NET_WM_STATE_$s" lacks_state "_NET_WM_STATE_$s\b"
  done
  kill "$KELVO_PID"
  wait "$KELVO_PID" 2>/dev/null
done

w_finish
