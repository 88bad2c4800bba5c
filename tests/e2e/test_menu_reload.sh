#!/usr/bin/env bash
# Reload: F5 on the widget and "Reload Widget (F5)" rebuild the widget from the settings file in
# the same process; F5 held down and quick repeats neither crash nor hang it; a hundred reloads
# leave no windows behind and no growing memory.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"
source "$(dirname "$0")/test_menu_helpers.sh"

w_desktop
w_start "gaugeSize=50" "maximiseFormX= 300" "maximiseFormY= 150"
pid=$KELVO_PID
set_position() { sed -i -e "s/^maximiseFormX=.*/maximiseFormX= $1/" -e "s/^maximiseFormY=.*/maximiseFormY= $2/" "$(e2e_settings_file)"; }

# F5 on the focused widget: a new planet window, placed from the file as it now stands.
set_position 500 200
xdotool windowfocus --sync "$W_WIN"
xdotool key F5
new=$(m_wait_new_planet "$W_WIN")
e2e_check "F5 builds a new planet window" test -n "$new"
e2e_check "the old one is gone" e2e_wait_for 5 sh -c "! xwininfo -id $W_WIN >/dev/null 2>&1"
e2e_eq "same process" "$pid" "$KELVO_PID"
e2e_check "process alive" e2e_alive "$pid"
sleep 0.5
e2e_eq "placed from the file after F5" "500 200" "$(e2e_planet_form_pos "$new")"

# The menu item does the same.
W_WIN=$new
read -r W_LEFT W_TOP < <(e2e_planet_form_pos "$W_WIN")
set_position 600 250
e2e_check "right-click opens the menu" m_open_menu
m_choose_from_bottom 6 # "Reload Widget (F5)"
new=$(m_wait_new_planet "$W_WIN")
e2e_check "the menu item builds a new planet window" test -n "$new"
e2e_check "process alive after the menu reload" e2e_alive "$pid"
sleep 0.5
e2e_eq "placed from the file after the menu reload" "600 250" "$(e2e_planet_form_pos "$new")"
W_WIN=$new

# Windows come and go during a reload: the count is read again for a few seconds.
one_planet_window() { e2e_wait_for 5 eval '[ "$(e2e_role_windows "$pid" kelvo-planet | wc -l)" == 1 ]'; }

# Quick repeats and F5 held down (the X server repeats it): still one widget, still answering.
xdotool windowfocus --sync "$W_WIN"
xdotool key --delay 40 F5 F5 F5 F5 F5 F5 F5 F5
xdotool keydown F5
sleep 2
xdotool keyup F5
sleep 1
e2e_check "alive after F5 held down" e2e_alive "$pid"
e2e_check "one planet window after F5 held down" one_planet_window
W_WIN=$(m_planet_window)
e2e_check "the new widget answers a right-click" m_open_menu
xdotool key Escape
sleep 0.3

# A hundred reloads: memory and windows measured after the first twenty (caches warm) and at the end.
reloads=0
for i in $(seq 100); do
  W_WIN=$(m_planet_window) || break
  xdotool windowfocus --sync "$W_WIN" key F5
  m_wait_new_planet "$W_WIN" >/dev/null || break
  reloads=$i
  if [ "$i" -eq 20 ]; then
    sleep 0.5
    rss20=$(m_rss "$pid")
    windows20=$(m_window_count "$pid")
  fi
done
sleep 1
e2e_eq "a hundred reloads done" 100 "$reloads"
rss100=$(m_rss "$pid")
windows100=$(m_window_count "$pid")
echo "RSS after 20 reloads: ${rss20:-?} kB, after 100: $rss100 kB; X windows: ${windows20:-?} -> $windows100"
e2e_eq "no X windows left behind" "${windows20:-?}" "$windows100"
# Under AddressSanitizer freed memory waits in its quarantine, so resident size says nothing about
# leaks there (LeakSanitizer reports those at exit instead).
if ldd "$KELVO_BIN" 2>/dev/null | grep -q libasan; then
  echo "resident memory not judged: sanitizer build"
else
  e2e_check "memory does not grow over 80 reloads (${rss20:-?} -> $rss100 kB)" test "$rss100" -lt $((${rss20:-0} + 4096))
fi
e2e_check "one planet window at the end" one_planet_window

w_finish
