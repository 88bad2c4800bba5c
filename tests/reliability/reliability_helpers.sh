#!/usr/bin/env bash
# Shared steps of the reliability scripts; source after tests/e2e/harness.sh.
# KELVO_WRITER and KELVO_CHECK name the helper programs of this folder (set by CTest).
HERE_RELIABILITY=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
KELVO_WRITER=${KELVO_WRITER:-$(dirname "$KELVO_BIN")/tests/reliability/kelvo_settings_writer}
KELVO_CHECK=${KELVO_CHECK:-$(dirname "$KELVO_BIN")/tests/reliability/kelvo_settings_check}

# rel_write_seed FILE: a settings file as a user has it after some months: every key of the
# program, lines of other programs and of the user, CRLF and LF mixed, an unterminated last line.
rel_write_seed() {
  local file=$1
  mkdir -p "$(dirname "$file")"
  {
    printf '; written by hand, kept by every writer\r\n'
    printf '[Other Program]\nwindowLevel=keep me\r\n\n'
    printf '[Software\\Kelvo]\r\n'
    printf '%s\n' startup=1 gaugeFunctions=1 planetSelection=0 enableTooltips=1 enableBalloonTooltips=1 \
      showTaskbar=0 gaugeSize=30 scrollWheelDirection=1 aspectHidden=0 widgetPosition=0 widgetLandscape=0 \
      widgetPortrait=0 landscapeHoffset=10 landscapeYoffset=20 portraitHoffset=30 portraitYoffset=40 \
      vLocationPercPrefValue=5 hLocationPercPrefValue=6 "prefsFont=times new roman" prefsFontSize=8 \
      prefsFontItalics=false prefsFontColour=0 enableSounds=0 debug=0 "dblClickCommand=true" \
      "openFile=/tmp" "defaultEditor=/usr/bin/true" "maximiseFormX= 300" "maximiseFormY= 200" \
      lastSelectedTab=general skinTheme=dark windowLevel=1 preventDragging=0 opacity=100 widgetHidden=0 \
      hidingTime=0 ignoreMouse=0 firstTimeRun=false formXPos=1500 formYPos=1500
    printf 'someoneElsesKey=\xff\xfe bytes\r\n'
    printf '# a comment of the user\n'
    printf '[Last Section]\nunterminated=yes'
  } >"$file"
}

# rel_wait_line FILE TEXT SECONDS: waits until FILE holds a line TEXT.
rel_wait_line() {
  local file=$1 text=$2 seconds=$3
  e2e_wait_for "$seconds" grep -qx "$text" "$file"
}

# rel_random_sleep MAXMS: sleeps a random number of milliseconds below MAXMS.
rel_random_sleep() {
  local ms=$((RANDOM % $1))
  sleep "$(printf '0.%03d' "$ms")"
}

# Visible windows of a process titled exactly "Kelvo" that are not the planet form: the error
# reports and message boxes.
rel_report_windows() {
  local pid=$1 id
  for id in $(xdotool search --all --onlyvisible --pid "$pid" --name '^Kelvo$' 2>/dev/null); do
    xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q '"kelvo-planet"' || echo "$id"
  done
}

# rel_dismiss_reports PID SECONDS: presses Return on every report box that shows up within
# SECONDS, one press per box, waiting for each box to go; prints how many it dismissed.
rel_dismiss_reports() {
  local pid=$1 count=0 id end=$((SECONDS + $2))
  while [ $SECONDS -le $end ]; do
    for id in $(rel_report_windows "$pid"); do
      xdotool windowactivate --sync "$id" 2>/dev/null
      xdotool key Return 2>/dev/null
      count=$((count + 1))
      e2e_wait_for 3 rel_window_gone "$id"
      end=$((SECONDS + 2)) # a report may follow another
    done
    sleep 0.2
  done
  echo "$count"
}

rel_window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# rel_rss_kb PID: resident memory of a process in KiB.
rel_rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

# rel_hide_by_menu PID: opens the widget's right-click menu on the planet and picks "Hide Widget"
# (the item above "Close Widget", the last one). Only while the file says the widget is shown: a
# hidden widget lets the click through to the desktop, whose own menu must not get the keys.
rel_hide_by_menu() {
  local pid=$1 x y before
  [ "$(e2e_setting widgetHidden || echo 0)" == "0" ] || return 1
  read -r x y < <(rel_planet_centre "$pid") || return 1
  before=$(xdotool search --all --onlyvisible --pid "$pid" --name '.*' 2>/dev/null | wc -l)
  xdotool mousemove "$x" "$y" click 3
  if ! e2e_wait_for 2 sh -c "[ \$(xdotool search --all --onlyvisible --pid $pid --name '.*' 2>/dev/null | wc -l) -gt $before ]"; then
    xdotool key Escape
    return 1
  fi
  xdotool key Up Up Return
}

# rel_planet_pos PID: top-left corner of the planet form (its window stands at the picture's
# corner within it), "X Y", or "none" when not mapped.
rel_planet_pos() {
  local win
  win=$(e2e_planet_window "$1")
  if [ -n "$win" ]; then e2e_planet_form_pos "$win"; else echo none; fi
}

# rel_planet_centre PID: screen point in the middle of the drawn planet, "X Y"; fails when the
# planet form is not mapped.
rel_planet_centre() {
  local win
  win=$(e2e_planet_window "$1")
  [ -n "$win" ] || return 1
  # The window is only as large as the picture: the planet's middle is the window's.
  xwininfo -id "$win" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x + int(w / 2), y + int(h / 2) }'
}
