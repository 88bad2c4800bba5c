#!/usr/bin/env bash
# The widget on the desktops people run, one setup per start:
#   test_desktops.sh WM SCALE COMPOSITOR [no-levels]
# WM is openbox, xfwm4, mutter or kwin (X11 sessions on Xvfb), or kwin-wayland or mutter-wayland
# (Wayland sessions without a screen, where the widget is an X11 client of XWayland); SCALE the
# device pixel ratio the program runs at (QT_SCALE_FACTOR); COMPOSITOR none, xcompmgr, picom,
# or xfwm4 (the window manager's own, switched as a user would), or mutter or kwin (GNOME's and
# KDE's, on for the whole session); a Wayland session always composites. A compositing manager that can stop is
# started and stopped while the widget runs, and the checks run again each time:
# - the planet shows whole: inside the disc every pixel is planet, with no seam of desktop across
#   it; around it, and in the corners of its square, every pixel is desktop (no halo, no square);
# - a click on drawn pixels reaches the widget (its menu opens), one beside them reaches the
#   window below;
# then, once: the planet is dragged to each screen edge and reaches it, and the stored position
# is where the form really is; the preferences window opens centred and, opened and closed five
# times, ends where it started with its title bar on the screen; the help window opens centred;
# kept below, normal and kept on top, it stands so against another window, with its taskbar
# button as set (no-levels leaves these out, where another test covers them on that desktop).
# Each group of checks starts with a line "== GROUP"; a check this desktop gives no means to make
# says "not possible:" with the reason.
# test_desktops.sh --all runs every setup and prints a table (desktops_all.sh).
[ "${1:-}" = --all ] && exec bash "$(dirname "$0")/desktops_all.sh" "${@:2}"
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/widget_e2e_lib.sh"
source "$(dirname "$0")/test_menu_helpers.sh"
source "$(dirname "$0")/prefs_window_helpers.sh"

wm=${1:-openbox} scale=${2:-1} compositor=${3:-none} levels=1
[ "${4:-}" = no-levels ] && levels=0
case $wm in
  *-wayland) compositor=wayland SCREEN_W=1600 SCREEN_H=900 ;;
  *) SCREEN_W=1920 SCREEN_H=1080 ;;
esac
setup="$wm, ratio $scale, compositor $compositor"
export QT_SCALE_FACTOR=$scale E2E_SCALE=$scale
GAUGE=40 ZOOM=0.4
# GNOME and KDE keep a window that moves itself whole on the screen.
KEEPS_WHOLE=0
case $wm in mutter* | kwin*) KEEPS_WHOLE=1 ;; esac
# Where the test can see the screen's pixels: X servers show them; of the Wayland sessions only
# KWin gives a picture of its screen.
SEES_PIXELS=1
[ "$wm" = mutter-wayland ] && SEES_PIXELS=0
group() { echo "== $1"; }

X_DESKTOP=${KELVO_X_DESKTOP:-$(dirname "$KELVO_BIN")/tests/e2e/x_desktop}
if [ "$compositor" = wayland ]; then
  e2e_start_wayland "${SCREEN_W}x${SCREEN_H}" "$wm"
else
  e2e_start_x "${SCREEN_W}x${SCREEN_H}" "$wm"
fi
# A desktop of one colour, which compositing managers paint too.
"$X_DESKTOP" paint 4a7a5a >"$E2E_TMP/desktop.out" 2>&1 &
E2E_PIDS+=($!)
e2e_wait_for 10 sh -c "xdotool search --onlyvisible --name '^desktop\$' | grep -q ." || e2e_fail "desktop window"

# ---- compositing managers ----------------------------------------------------------------------
COMPOSITOR_PID=
# A compositing manager runs while it owns the compositing selection of screen 0.
compositor_owned() { [ "$("$X_DESKTOP" owner _NET_WM_CM_S0 2>/dev/null || echo 0)" != 0 ]; }

compositor_on() {
  case $compositor in
    xcompmgr) xcompmgr >"$E2E_TMP/xcompmgr.log" 2>&1 & COMPOSITOR_PID=$! ;;
    picom) picom --config /dev/null --backend xrender >"$E2E_TMP/picom.log" 2>&1 & COMPOSITOR_PID=$! ;;
    xfwm4) xfconf-query -c xfwm4 -p /general/use_compositing -s true ;;
  esac
  [ -n "$COMPOSITOR_PID" ] && E2E_PIDS+=("$COMPOSITOR_PID")
  e2e_wait_for 10 compositor_owned || e2e_fail "$compositor did not start compositing"
  sleep 1 # the widget follows, and the compositor paints the screen
}

compositor_off() {
  case $compositor in
    xcompmgr | picom) kill "$COMPOSITOR_PID"; wait "$COMPOSITOR_PID" 2>/dev/null; COMPOSITOR_PID= ;;
    xfwm4) xfconf-query -c xfwm4 -p /general/use_compositing -s false ;;
  esac
  e2e_wait_for 10 eval '! compositor_owned' || e2e_fail "$compositor did not stop compositing"
  sleep 1
}

# True while KWin composites (it owns the compositing selection from the moment it begins).
kwin_compositing() {
  gdbus call --session -d org.kde.KWin -o /Compositor -m org.freedesktop.DBus.Properties.Get \
    org.kde.kwin.Compositing active 2>/dev/null | grep -q true
}

# ---- geometry ------------------------------------------------------------------------------------
# Decimal arithmetic: calc "1.5 * 3" -> 4.5; icalc rounds to a whole number.
calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }
icalc() { w_calc "$1"; }

# Sets FORM_X FORM_Y (logical) and, in device pixels, the picture's centre PC_X PC_Y and side PS,
# and the window WIN_X WIN_Y WIN_W WIN_H, from where the planet's window really is.
measure() {
  read -r FORM_X FORM_Y < <(e2e_planet_form_pos "$W_WIN")
  read -r WIN_X WIN_Y WIN_W WIN_H < <(m_geometry "$W_WIN")
  PS=$(calc "570 * $ZOOM * $scale")
  PC_X=$(icalc "($FORM_X + 300 * $ZOOM) * $scale")
  PC_Y=$(icalc "($FORM_Y + 312 * $ZOOM) * $scale")
}

# snap: a picture of the screen, which the readers below look at.
SHOT=$E2E_TMP/screen.miff
case $wm in
  kwin-wayland) SHOT=$E2E_TMP/screen.ppm ;;
esac
snap() {
  case $wm in
    kwin-wayland) /usr/bin/python3 "$(dirname "$0")/kwin_screenshot.py" "$SHOT" ;;
    *) import -window root -depth 8 "$SHOT" ;;
  esac
}
# colours "X Y" ...: the colour (hex RRGGBB) of each point of the picture, one a line.
colours() {
  local fmt="" p
  for p in "$@"; do fmt="$fmt%[hex:p{${p% *},${p#* }}]\n"; done
  convert "$SHOT" -format "$fmt" info: | cut -c1-6
}
# line X Y W H: the colours of a row or column of the picture, in order.
line() {
  convert "$SHOT" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- |
    awk 'NR > 1 { match($0, /#[0-9A-Fa-f]{6}/); print toupper(substr($0, RSTART + 1, 6)) }'
}

# Points at distance FACTOR x side from the picture's centre in eight directions.
ring() {
  local factor=$1
  awk -v cx="$PC_X" -v cy="$PC_Y" -v r="$(calc "$factor * $PS")" 'BEGIN {
    for (a = 0; a < 360; a += 45) {
      x = cx + r * cos(a * 3.14159265 / 180); y = cy + r * sin(a * 3.14159265 / 180)
      printf "%d %d\n", x + (x < 0 ? -0.5 : 0.5), y + (y < 0 ? -0.5 : 0.5) }
  }'
}

# ---- the checks ----------------------------------------------------------------------------------
# check_whole LABEL: the planet whole, no seam across it, desktop all around it.
check_whole() {
  local label="$setup, $1" desk inside=() outside=() r bad
  measure
  if [ "$SEES_PIXELS" = 0 ]; then
    e2e_not_possible "$label: the planet's pixels and the desktop's around them (no picture of this screen)"
    check_window_shape "$label"
    return
  fi
  snap || { e2e_fail "$label: a picture of the screen"; return; }
  desk=$(colours "3 $((SCREEN_H - 3))")
  # A black square (the window uncut without a compositor) must not pass for the desktop.
  e2e_eq "$label: the desktop shows its colour" 4A7A5A "$desk"
  mapfile -t inside < <(echo "$PC_X $PC_Y"; ring 0.2; ring 0.4)
  # Just outside the picture's rim (its faint glow ends at 0.49 of the side), the corners of its
  # square, and three pixels beyond each side of the window.
  mapfile -t outside < <(ring 0.52; ring 0.66
    echo "$((WIN_X - 3)) $((WIN_Y + WIN_H / 2))"; echo "$((WIN_X + WIN_W + 2)) $((WIN_Y + WIN_H / 2))"
    echo "$((WIN_X + WIN_W / 2)) $((WIN_Y - 3))"; echo "$((WIN_X + WIN_W / 2)) $((WIN_Y + WIN_H + 2))")
  bad=$(paste -d' ' <(printf '%s\n' "${inside[@]}") <(colours "${inside[@]}") |
    awk -v d="$desk" '$3 == d { printf "%s,%s ", $1, $2 }')
  e2e_eq "$label: planet pixels inside the disc" "" "$bad"
  # The row and the column through the centre, across the disc (its radius is 0.46 of the side).
  r=$(icalc "0.44 * $PS")
  bad=$( (line $((PC_X - r)) "$PC_Y" $((2 * r + 1)) 1; line "$PC_X" $((PC_Y - r)) 1 $((2 * r + 1))) | grep -c "^$desk\$")
  e2e_eq "$label: no seam of desktop across the disc" 0 "$bad"
  bad=$(paste -d' ' <(printf '%s\n' "${outside[@]}") <(colours "${outside[@]}") |
    awk -v d="$desk" '$3 != d { printf "%s,%s=%s ", $1, $2, $3 }')
  e2e_eq "$label: desktop ($desk) around the planet and in its square's corners" "" "$bad"
  if [ -n "${KELVO_E2E_SHOTS:-}" ]; then
    mkdir -p "$KELVO_E2E_SHOTS"
    convert "$SHOT" "$KELVO_E2E_SHOTS/desktops-$wm-$scale-$compositor-$1.png"
  fi
}

# check_window_shape LABEL: what XWayland shows of the planet where its pixels cannot be seen:
# a window of the picture's size on the screen, whose drawn part alone is opaque to the
# compositor: a window with an alpha channel (depth 32), or one cut to a shape within its square.
check_window_shape() {
  local label=$1 depth shaped
  e2e_check "$label: the planet's window (${WIN_W}x${WIN_H} at $WIN_X,$WIN_Y) is as large as its picture and on the screen" \
    test $((WIN_W - $(icalc "$PS"))) -le 4 -a $((WIN_W - $(icalc "$PS"))) -ge -40 \
    -a "$WIN_X" -ge 0 -a $((WIN_X + WIN_W)) -le "$SCREEN_W" -a "$WIN_Y" -ge 0 -a $((WIN_Y + WIN_H)) -le "$SCREEN_H"
  depth=$(xwininfo -id "$W_WIN" | awk '/Depth:/ { print $2 }')
  shaped=$(xwininfo -shape -id "$W_WIN" | awk '/Bounding shape extents:/ { getline; print }')
  e2e_check "$label: the square around the disc is see-through (depth $depth, bounding shape: ${shaped:-none})" \
    eval '[ "$depth" = 32 ] || [ -n "$shaped" ]'
}

# check_clicks LABEL: drawn pixels take the click, the pixels beside them pass it on.
check_clicks() {
  local label="$setup, $1" corner
  measure
  e2e_check "$label: the disc is the widget's" w_ours_at "$PC_X" "$PC_Y"
  for corner in "$(icalc "$PC_X - 0.45 * $PS") $(icalc "$PC_Y - 0.45 * $PS")" \
                "$(icalc "$PC_X + 0.45 * $PS") $(icalc "$PC_Y + 0.45 * $PS")"; do
    e2e_check "$label: beside the disc ($corner) the pointer is over the desktop" w_not_ours_at $corner
  done
  local menu
  if menu=$(e2e_popup_at "$PC_X" "$PC_Y"); then
    e2e_pass "$label: a right-click on the disc opens the menu"
    xdotool key Escape
    e2e_wait_for 3 sh -c "! xwininfo -id $menu 2>/dev/null | grep -q IsViewable"
  else
    e2e_fail "$label: a right-click on the disc opens the menu"
  fi
}

# drag_to X Y EDGE: drags the planet by its centre to the point (device pixels), then checks that
# it reaches the edge and that the stored position is where the form stands.
drag_to() {
  local x=$1 y=$2 edge=$3 i sx sy before
  before=$(w_setting maximiseFormX)$(w_setting maximiseFormY)
  measure
  sx=$PC_X sy=$PC_Y
  xdotool mousemove "$sx" "$sy"
  sleep 0.3
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((sx + (x - sx) * i / 8)) $((sy + (y - sy) * i / 8))
    sleep 0.05
  done
  sleep 0.3
  xdotool mouseup 1
  # The release writes the position.
  e2e_wait_for 3 eval '[ "$(w_setting maximiseFormX)$(w_setting maximiseFormY)" != "$before" ]'
  sleep 0.2
  measure
  local desk here
  if [ "$KEEPS_WHOLE" = 1 ] && [ "$edge" != middle ]; then
    # The planet's square stops at the edge.
    local reached
    case $edge in
      right) reached=$((WIN_X + WIN_W - SCREEN_W)) ;;
      bottom) reached=$((WIN_Y + WIN_H - SCREEN_H)) ;;
      left) reached=$WIN_X ;;
      top) reached=$WIN_Y ;;
    esac
    e2e_check "$setup: dragged to the $edge edge, the planet's window stops at it ($reached px off)" \
      test "${reached#-}" -le 1
  elif [ "$SEES_PIXELS" = 1 ]; then
    snap
    read -r desk here < <(colours "3 $((SCREEN_H - 3))" "$x $y" | tr '\n' ' ')
    e2e_check "$setup: dragged to the $edge edge, the planet reaches it at $x,$y ($here, desktop $desk)" \
      test "$here" != "$desk"
  else
    e2e_check "$setup: dragged to the $edge edge, the planet's disc is under the pointer at $x,$y" \
      w_ours_at "$x" "$y"
  fi
  # Where the window manager put it, once it has answered the drag's last moves.
  local stored
  stored_here() {
    stored="$(w_setting maximiseFormX | tr -d ' ') $(w_setting maximiseFormY | tr -d ' ')"
    awk -v s="$stored" -v f="$FORM_X $FORM_Y" 'BEGIN { split(s, a, " "); split(f, b, " ")
      exit !((a[1] - b[1])^2 <= 1 && (a[2] - b[2])^2 <= 1) }'
  }
  e2e_wait_for 3 stored_here
  stored="$(w_setting maximiseFormX | tr -d ' ') $(w_setting maximiseFormY | tr -d ' ')"
  # Logical positions from device pixels are whole within a pixel at a fractional ratio.
  e2e_check "$setup: $edge edge: stored position ($stored) is where the form stands ($FORM_X $FORM_Y)" \
    awk -v s="$stored" -v f="$FORM_X $FORM_Y" 'BEGIN { split(s, a, " "); split(f, b, " ")
      exit !((a[1] - b[1])^2 <= 1 && (a[2] - b[2])^2 <= 1) }'
}

# The preferences window's frame: "X Y" of its outer top-left corner (device pixels).
prefs_outer() {
  local x y left top
  read -r x y < <(e2e_window_pos "$PREFS_ID")
  read -r left _ top _ < <(xprop -id "$PREFS_ID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - ${left:-0})) $((y - ${top:-0}))"
}

open_from_menu() { # ROWS: the item that many rows from the top
  local i
  m_disc_device
  M_WIN=$(e2e_popup_at "$P_X" "$P_Y") || return 1
  for ((i = 0; i < $1; i++)); do xdotool key Down; done
  xdotool key Return
}
m_disc_device() { measure; P_X=$PC_X P_Y=$PC_Y; }

# ---- the run -------------------------------------------------------------------------------------
# The planet in the middle of the screen, whatever its logical size.
START=("gaugeSize=$GAUGE" "maximiseFormX= $(icalc "$SCREEN_W / $scale / 2 - 300 * $ZOOM")"
  "maximiseFormY= $(icalc "$SCREEN_H / $scale / 2 - 312 * $ZOOM")")
w_start "${START[@]}"
# xfwm4 starts with its compositor on; openbox without one; KWin composites from its start.
[ "$compositor" = xfwm4 ] && xfconf-query -c xfwm4 -p /general/use_compositing -s false && sleep 1
group "picture and clicks"
case $compositor in
  mutter)
    # Composited from the start to the end: the checks run once, under it.
    e2e_wait_for 10 compositor_owned || e2e_fail "mutter did not composite"
    check_whole "composited"
    check_clicks "composited"
    ;;
  kwin)
    # Composited from its start to the end: on Xvfb, KWin's suspended compositing keeps the
    # compositing selection, and its screen stays black once compositing resumes.
    e2e_wait_for 20 kwin_compositing || e2e_fail "KWin did not composite"
    check_whole "composited"
    check_clicks "composited"
    ;;
  wayland)
    check_whole "Wayland"
    check_clicks "Wayland"
    ;;
  *)
    check_whole "no compositor"
    check_clicks "no compositor"
    ;;
esac
if [ "$compositor" = xcompmgr ] || [ "$compositor" = picom ] || [ "$compositor" = xfwm4 ]; then
  compositor_on
  check_whole "compositor started"
  check_clicks "compositor started"
  compositor_off
  check_whole "compositor stopped"
  check_clicks "compositor stopped"
  compositor_on
  check_whole "compositor started again"
fi

group drags
# Each edge in turn; the pointer cannot leave the screen, so the disc's centre ends on the edge.
read -r W_LEFT W_TOP < <(e2e_planet_form_pos "$W_WIN")
drag_to $((SCREEN_W - 1)) $((SCREEN_H / 2)) right
drag_to $((SCREEN_W / 2)) $((SCREEN_H - 1)) bottom
drag_to 0 $((SCREEN_H / 2)) left
drag_to $((SCREEN_W / 2)) 0 top
drag_to $((SCREEN_W / 2)) $((SCREEN_H / 2)) middle

group "help window"
# The help window: its first opening is centred, frame and all.
open_from_menu 4
help=
e2e_wait_for 10 eval 'help=$(prefs_named_windows "Kelvo Help" | head -n1); [ -n "$help" ]'
if [ -n "$help" ]; then
  sleep 0.5
  frame=$(m_outer_frame "$help")
  read -r fx fy fw fh < <(m_geometry "$frame")
  e2e_check "$setup: help window centred at its first opening ($((fx + fw / 2)),$((fy + fh / 2)))" \
    test $((fx + fw / 2 - SCREEN_W / 2)) -ge -2 -a $((fx + fw / 2 - SCREEN_W / 2)) -le 2 \
    -a $((fy + fh / 2 - SCREEN_H / 2)) -ge -2 -a $((fy + fh / 2 - SCREEN_H / 2)) -le 2
  read -r hx hy _ _ < <(m_geometry "$help")
  xdotool mousemove $((hx + fw / 2)) $((hy + 100)) click 1
  e2e_wait_for 3 sh -c "! xwininfo -id $help | grep -q IsViewable" || e2e_fail "$setup: help window closes"
else
  e2e_fail "$setup: help window opens"
fi

group "preferences window"
# The preferences window, opened and closed five times (long after the start, which once left it
# off centre): it opens centred, then comes back where it was, title bar on the screen.
first=
for round in 1 2 3 4 5; do
  open_from_menu 2 || { e2e_fail "$setup: menu for the preferences ($round)"; continue; }
  prefs_wait_window || { e2e_fail "$setup: preferences window opens ($round)"; continue; }
  read -r ox oy < <(prefs_outer)
  [ -n "$first" ] || first="$ox $oy"
  if [ "$round" = 1 ]; then
    # The frame as drawn: the inside and the frame's extents (a frame window can be wider, with
    # invisible borders to resize by).
    read -r fw < <(xwininfo -id "$PREFS_ID" | awk '/Width:/ { print $2 }')
    read -r fl fr _ < <(xprop -id "$PREFS_ID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    fw=$((fw + ${fl:-0} + ${fr:-0}))
    e2e_check "$setup: preferences window opens centred across (left $ox, width $fw)" \
      test $((ox + fw / 2 - SCREEN_W / 2)) -ge -2 -a $((ox + fw / 2 - SCREEN_W / 2)) -le 2
  fi
  e2e_check "$setup: title bar on the screen (opening $round, top $oy)" test "$oy" -ge 0
  # Its Close button, by its mnemonic.
  xdotool windowactivate --sync "$PREFS_ID" key alt+c
  e2e_wait_for 5 prefs_window_gone 'Kelvo Preferences' || e2e_fail "$setup: preferences window closes ($round)"
done
e2e_eq "$setup: the fifth opening ends where the first began" "$first" "$ox $oy"
e2e_check "$setup: the widget still runs" e2e_alive "$KELVO_PID"

# Levels and the taskbar button, against another application's window over the planet: the
# normal widget started before it, then kept below and kept on top, each started after it.
if [ "$levels" = 1 ]; then
  OTHER_RGB=C05050
  measure
  "$X_DESKTOP" window "$OTHER_RGB" "$((WIN_W + 80))x$((WIN_H + 80))+$((WIN_X - 40))+$((WIN_Y - 40))" \
    >"$E2E_TMP/other.out" 2>&1 &
  E2E_PIDS+=($!)
  other=
  e2e_wait_for 10 eval 'other=$(xdotool search --onlyvisible --name "^other\$" | head -n1); [ -n "$other" ]' ||
    e2e_fail "$setup: another window opens"
fi

# The stacking the window manager keeps, bottom to top.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
# planet_stands: sets STANDS to "top" when the planet stands over the other window by the stacking
# order and, where the screen can be seen, by the colour at the disc's centre; to "under" when
# both say it stands under it; "unclear" otherwise. SEEN says what was found.
planet_stands() {
  local order p=-1 o=-1 i=0 id colour=
  measure
  order=$(stacking)
  for id in $order; do
    [ $((id)) = $((W_WIN)) ] && p=$i
    [ $((id)) = $((other)) ] && o=$i
    i=$((i + 1))
  done
  if [ "$SEES_PIXELS" = 1 ]; then
    snap
    colour=$(colours "$PC_X $PC_Y")
  fi
  SEEN="stacking: planet $p, other $o${colour:+; colour at the disc centre $colour}"
  STANDS=unclear
  if [ "$p" -ge 0 ] && [ "$o" -ge 0 ]; then
    if [ "$p" -gt "$o" ] && [ "$colour" != "$OTHER_RGB" ]; then
      STANDS=top
    elif [ "$p" -lt "$o" ] && { [ -z "$colour" ] || [ "$colour" = "$OTHER_RGB" ]; }; then
      STANDS=under
    fi
  fi
}
# expect_level LEVEL top|under: waits for the planet to stand so against the other window.
expect_level() {
  e2e_wait_for 5 eval 'planet_stands; [ "$STANDS" = "$2" ]'
  e2e_eq "$setup: $1: the planet against the other window ($SEEN)" "$2" "$STANDS"
}
activate() { xdotool windowactivate "$1" 2>/dev/null; sleep 0.5; }
# expect_taskbar SHOWN: the window manager's state of the planet's window.
expect_taskbar() {
  local states
  states=$(xprop -id "$W_WIN" _NET_WM_STATE)
  if [ "$1" = 1 ]; then
    e2e_check "$setup: a taskbar button ($states)" eval '! grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$states"'
  else
    e2e_check "$setup: no taskbar button ($states)" grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$states"
  fi
}

if [ "$levels" = 1 ]; then
  group "levels and taskbar"
  [ "$SEES_PIXELS" = 1 ] ||
    e2e_not_possible "$setup: the colour at the disc against the other window (no picture of this screen; the stacking order alone)"
  if [ -n "$other" ]; then
    # Normal (the default, with no taskbar button): the other window, opened later, covers it;
    # activated, the planet comes over it.
    activate "$other"
    expect_level "normal, the other window active" under
    activate "$W_WIN"
    expect_level "normal, the planet active" top
    expect_taskbar 0
    for row in "0 1 below under" "2 0 on-top top"; do
      read -r level taskbar name want <<<"$row"
      kill "$KELVO_PID"
      wait "$KELVO_PID" 2>/dev/null
      w_start "${START[@]}" "windowLevel=$level" "showTaskbar=$taskbar"
      # Whichever window is made active, the level holds.
      activate "$other"
      expect_level "$name, the other window active" "$want"
      activate "$W_WIN"
      expect_level "$name, the planet active" "$want"
      expect_taskbar "$taskbar"
    done
  fi
fi
w_finish
