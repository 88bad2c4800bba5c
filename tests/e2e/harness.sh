#!/usr/bin/env bash
# End-to-end harness: a private Xvfb display with the openbox window manager, the real kelvo
# binary with a fresh config folder, and cleanup of every process it started.
# Source it from a test script; KELVO_BIN names the binary under test.
set -uo pipefail

E2E_PIDS=()
E2E_BUS_PIDS=()
E2E_TMP=$(mktemp -d /tmp/kelvo-e2e.XXXXXX)
E2E_FAILED=0
KELVO_BIN=${KELVO_BIN:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/kelvo}

# A window search walks the whole window tree, and xdotool gives the whole search up when one
# window goes away under it, as windows do while a widget starts, reloads or closes a menu. A
# search that ends in such an X error is made again; every other use of xdotool is left as it is.
xdotool() {
  [ "${1:-}" = search ] || { command xdotool "$@"; return; }
  local out rc try err="$E2E_TMP/xdotool.$BASHPID.err"
  for try in 1 2 3 4 5; do
    out=$(command xdotool "$@" 2>"$err")
    rc=$?
    grep -q '^X Error' "$err" || break
    sleep 0.05
  done
  [ -n "$out" ] && printf '%s\n' "$out"
  grep -v '^X Error\|^  ' "$err" >&2
  rm -f "$err"
  return $rc
}

e2e_cleanup() {
  local pid
  # What a message bus of ours started on demand (the settings daemon of xfwm4, KDE's shortcut
  # service, which leaves the bus's process tree) goes first: every process connected to it.
  for pid in "${E2E_BUS_PIDS[@]}"; do
    E2E_PIDS+=($(pgrep -P "$pid") $(e2e_bus_clients) "$pid")
  done
  for pid in "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null
  done
  sleep 0.2
  for pid in "${E2E_PIDS[@]}"; do
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# With KELVO_E2E_SHOTS set, each failure also keeps a picture of the screen at that moment.
e2e_fail() {
  echo "FAIL: $*" >&2
  E2E_FAILED=1
  if [ -n "${KELVO_E2E_SHOTS:-}" ] && [ -n "${DISPLAY:-}" ]; then
    mkdir -p "$KELVO_E2E_SHOTS"
    import -window root "$KELVO_E2E_SHOTS/fail-$(basename "$0" .sh)-$SECONDS-$RANDOM.png" 2>/dev/null
  fi
}

e2e_pass() { echo "ok: $*"; }
# A check the desktop under test gives no means to make, said so rather than passed.
e2e_not_possible() { echo "not possible: $*"; }

# e2e_check "description" command...: runs the command, records a failure when it fails.
e2e_check() {
  local what=$1
  shift
  if "$@"; then e2e_pass "$what"; else e2e_fail "$what"; fi
}

e2e_eq() {
  local what=$1 expected=$2 actual=$3
  if [ "$expected" == "$actual" ]; then e2e_pass "$what"; else e2e_fail "$what: expected '$expected', got '$actual'"; fi
}

# Ends the test script with the right exit code.
e2e_finish() {
  if [ "$E2E_FAILED" -ne 0 ]; then
    echo "some checks failed" >&2
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# e2e_start_x [WIDTHxHEIGHT] [WM]: a new X server and window manager; exports DISPLAY. WM is
# openbox (the default) or xfwm4, which runs with its own compositing manager on and keeps its
# settings in a private settings daemon on a private message bus (exported as
# DBUS_SESSION_BUS_ADDRESS, so that xfconf-query reaches it).
# A session message bus of the test's own, which the desktops' window managers expect.
e2e_session_bus() {
  dbus-daemon --session --fork --print-pid 4 --print-address 5 \
    4>"$E2E_TMP/bus.pid" 5>"$E2E_TMP/bus.address" || { e2e_fail "no message bus for the window manager"; exit 1; }
  E2E_BUS_PIDS+=("$(head -n1 "$E2E_TMP/bus.pid")")
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus.address")
}

# The processes connected to our session bus, one a line.
e2e_bus_clients() {
  local name
  for name in $(gdbus call --session -d org.freedesktop.DBus -o / -m org.freedesktop.DBus.ListNames 2>/dev/null |
                grep -o "':[0-9.]*'" | tr -d "'"); do
    gdbus call --session -d org.freedesktop.DBus -o / -m org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null |
      grep -o '[0-9][0-9]*' | head -n1
  done
}

# KDE writes its settings and caches: into the test's folder, never the user's.
e2e_kde_home() { mkdir -p "$E2E_TMP/kde/config" "$E2E_TMP/kde/cache" "$E2E_TMP/kde/data"; }

# True once a window manager runs on the display (it names its check window on the root).
e2e_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

e2e_start_x() {
  local size=${1:-1920x1080} wm=${2:-openbox}
  local fd_file="$E2E_TMP/display"
  # KELVO_E2E_DISPLAY=N runs the server as display :N (where several people share a machine, each
  # with numbers of their own); otherwise it takes the first free one.
  if [ -n "${KELVO_E2E_DISPLAY:-}" ]; then
    Xvfb ":$KELVO_E2E_DISPLAY" -screen 0 "${size}x24" -nolisten tcp -noreset +extension RANDR 2>"$E2E_TMP/xvfb.log" &
    E2E_PIDS+=($!)
    e2e_wait_for 5 xdpyinfo -display ":$KELVO_E2E_DISPLAY" >/dev/null 2>&1 && echo "$KELVO_E2E_DISPLAY" >"$fd_file"
  else
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset +extension RANDR 3>"$fd_file" 2>"$E2E_TMP/xvfb.log" &
    E2E_PIDS+=($!)
  fi
  local i
  for i in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  [ -s "$fd_file" ] || { e2e_fail "Xvfb did not start"; cat "$E2E_TMP/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$fd_file")"
  case $wm in
    openbox)
      openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
      E2E_PIDS+=($!)
      ;;
    xfwm4)
      mkdir -p "$E2E_TMP/xfce"
      XDG_CONFIG_HOME="$E2E_TMP/xfce" e2e_session_bus
      NO_AT_BRIDGE=1 xfwm4 --compositor=on --sm-client-disable >"$E2E_TMP/xfwm4.log" 2>&1 &
      E2E_PIDS+=($!)
      ;;
    mutter)
      # GNOME's window manager, which always composites in an X11 session.
      e2e_session_bus
      NO_AT_BRIDGE=1 mutter --x11 --replace --sm-disable >"$E2E_TMP/mutter.log" 2>&1 &
      E2E_PIDS+=($!)
      ;;
    kwin)
      # KDE's window manager, which composites with OpenGL (llvmpipe here); its settings and
      # those of the shortcut service it starts stay in the test's folder.
      e2e_kde_home
      XDG_CONFIG_HOME="$E2E_TMP/kde/config" XDG_CACHE_HOME="$E2E_TMP/kde/cache" \
        XDG_DATA_HOME="$E2E_TMP/kde/data" e2e_session_bus
      XDG_CONFIG_HOME="$E2E_TMP/kde/config" XDG_CACHE_HOME="$E2E_TMP/kde/cache" \
        XDG_DATA_HOME="$E2E_TMP/kde/data" NO_AT_BRIDGE=1 kwin_x11 --replace >"$E2E_TMP/kwin.log" 2>&1 &
      E2E_PIDS+=($!)
      ;;
    *) e2e_fail "unknown window manager $wm"; exit 1 ;;
  esac
  e2e_wait_for 60 e2e_wm_running && return 0
  e2e_fail "$wm did not start"
  exit 1
}

# e2e_start_wayland WIDTHxHEIGHT COMPOSITOR: a Wayland session of its own without a screen,
# kwin-wayland (KDE) or mutter-wayland (GNOME), with the XWayland server it starts; exports
# DISPLAY (and XAUTHORITY where XWayland asks for one) so that X11 clients, the widget among them,
# run on XWayland as they do on those desktops.
e2e_start_wayland() {
  local size=$1 compositor=$2 socket=${KELVO_E2E_WAYLAND_SOCKET:-kelvo-e2e-$$} pid xpid i arg auth=
  export XDG_RUNTIME_DIR="$E2E_TMP/run"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
  case $compositor in
    kwin-wayland)
      e2e_kde_home
      XDG_CONFIG_HOME="$E2E_TMP/kde/config" XDG_CACHE_HOME="$E2E_TMP/kde/cache" \
        XDG_DATA_HOME="$E2E_TMP/kde/data" e2e_session_bus
      # The packaged binary carries file capabilities, which a process that may not gain
      # privileges cannot start ("Operation not permitted"); a plain copy runs without them.
      cp "$(command -v kwin_wayland)" "$E2E_TMP/kwin_wayland"
      XDG_CONFIG_HOME="$E2E_TMP/kde/config" XDG_CACHE_HOME="$E2E_TMP/kde/cache" \
        XDG_DATA_HOME="$E2E_TMP/kde/data" KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 NO_AT_BRIDGE=1 \
        "$E2E_TMP/kwin_wayland" --virtual --xwayland --width "${size%x*}" --height "${size#*x}" \
        --socket "$socket" >"$E2E_TMP/kwin.log" 2>&1 &
      ;;
    mutter-wayland)
      e2e_session_bus
      NO_AT_BRIDGE=1 mutter --headless --wayland --virtual-monitor "$size" \
        --wayland-display "$socket" >"$E2E_TMP/mutter.log" 2>&1 &
      ;;
    *) e2e_fail "unknown Wayland compositor $compositor"; exit 1 ;;
  esac
  pid=$!
  E2E_PIDS+=("$pid")
  # XWayland is the compositor's child: its display is the argument that starts with a colon.
  for i in $(seq 300); do
    xpid=$(pgrep -P "$pid" -x Xwayland | head -n1)
    [ -n "$xpid" ] && break
    sleep 0.1
  done
  [ -n "$xpid" ] || { e2e_fail "$compositor started no XWayland"; cat "$E2E_TMP"/*.log >&2; exit 1; }
  E2E_PIDS+=("$xpid")
  while IFS= read -r -d '' arg; do
    case $arg in :[0-9]*) [ -n "${DISPLAY:-}" ] || export DISPLAY=$arg ;; esac
    [ "$auth" = next ] && export XAUTHORITY=$arg
    if [ "$arg" = -auth ]; then auth=next; else auth=; fi
  done <"/proc/$xpid/cmdline"
  e2e_wait_for 60 e2e_wm_running && return 0
  e2e_fail "$compositor did not manage XWayland's windows"
  exit 1
}

# e2e_add_screen_modes WIDTHxHEIGHT...: modes xrandr can then set on Xvfb's screen (never larger
# than the size Xvfb started with), and e2e_set_screen_mode WIDTHxHEIGHT sets one; true once X
# reports that size.
e2e_add_screen_modes() {
  local mode w h
  for mode in "$@"; do
    w=${mode%x*} h=${mode#*x}
    xrandr --newmode "$mode" 0 "$w" "$w" "$w" "$w" "$h" "$h" "$h" "$h" >/dev/null 2>&1
    xrandr --addmode screen "$mode" >/dev/null 2>&1
  done
}
e2e_set_screen_mode() {
  xrandr --output screen --mode "$1" --fb "$1" >/dev/null 2>&1 &&
    e2e_wait_for 5 sh -c "xdpyinfo | grep -q 'dimensions: *$1 pixels'"
}

# A fresh per-user config folder; exports XDG_CONFIG_HOME. Settings lines may follow.
e2e_fresh_config() {
  export XDG_CONFIG_HOME="$E2E_TMP/config.$RANDOM"
  mkdir -p "$XDG_CONFIG_HOME"
  if [ $# -gt 0 ]; then
    mkdir -p "$XDG_CONFIG_HOME/Kelvo"
    { echo '[Software\Kelvo]'; printf '%s\n' "$@"; } >"$XDG_CONFIG_HOME/Kelvo/settings.ini"
  fi
}

e2e_settings_file() { echo "$XDG_CONFIG_HOME/Kelvo/settings.ini"; }

# e2e_setting KEY: the value of a key in the settings file (first match, any letter case); exit 1
# when missing. The text after "=" as it stands, except that a value the program wrote inside a
# pair of quotes (it quotes values with blanks or quotes at their ends) comes without them.
e2e_setting() {
  awk -v key="$1" '
    BEGIN { IGNORECASE = 1; key = tolower(key) }
    { sub(/\r$/, "") }
    /^[ \t]*\[/ { insec = (tolower($0) ~ /^[ \t]*\[software\\kelvo\][ \t]*$/); next }
    insec {
      i = index($0, "=")
      if (i == 0) next
      k = substr($0, 1, i - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
      if (tolower(k) == key) {
        v = substr($0, i + 1); t = v; gsub(/^[ \t]+|[ \t]+$/, "", t)
        q = substr(t, 1, 1)
        if (length(t) >= 2 && (q == "\"" || q == "\047") && substr(t, length(t), 1) == q) v = substr(t, 2, length(t) - 2)
        print v; found = 1; exit
      }
    }
    END { exit found ? 0 : 1 }' "$(e2e_settings_file)"
}

# e2e_start_kelvo [args]: starts the widget in the background; sets KELVO_PID.
e2e_start_kelvo() {
  "$KELVO_BIN" "$@" >"$E2E_TMP/kelvo.$RANDOM.log" 2>&1 &
  KELVO_PID=$!
  E2E_PIDS+=("$KELVO_PID")
}

e2e_alive() { kill -0 "$1" 2>/dev/null; }

# e2e_wait_for SECONDS command...: polls every 0.1 s until the command succeeds.
e2e_wait_for() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  while [ $SECONDS -le $end ]; do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Ids of the mapped windows of a process whose size is WIDTHxHEIGHT.
e2e_windows_of_size() {
  local pid=$1 size=$2 id
  for id in $(xdotool search --all --onlyvisible --pid "$pid" --name '.*' 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | awk -v s="$size" '
      /Width:/ { w = $2 } /Height:/ { h = $2 } END { exit (w "x" h == s) ? 0 : 1 }' && echo "$id"
  done
}

# e2e_popup_at X Y: right-clicks at X Y and waits up to 5 s for a window of KELVO_PID that was
# not shown before the click (its menu); prints its id, or returns 1 when none came. Windows
# already shown, such as the preferences window, are never taken for it.
e2e_popup_at() {
  local before id i
  xdotool mousemove "$1" "$2"
  sleep 0.3
  # Taken after the pointer came to rest, so that a tooltip it raised is not taken for the menu.
  before=" $(xdotool search --all --onlyvisible --pid "$KELVO_PID" --name '.*' 2>/dev/null | tr '\n' ' ') "
  xdotool click 3
  for i in $(seq 50); do
    for id in $(xdotool search --all --onlyvisible --pid "$KELVO_PID" --name '.*' 2>/dev/null); do
      if [[ "$before" != *" $id "* ]]; then
        sleep 0.3 # the menu takes the keyboard once it is mapped
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# e2e_role_windows PID ROLE: ids of the mapped windows of a process with that WM_WINDOW_ROLE
# ("kelvo-planet" for the planet form, "kelvo-about" for the about panel).
e2e_role_windows() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$1" --name '.*' 2>/dev/null); do
    xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q "= \"$2\"" && echo "$id"
  done
}

# The planet form of a process; empty when not mapped.
e2e_planet_window() { e2e_role_windows "$1" kelvo-planet | head -n1; }
e2e_planet_mapped() { [ -n "$(e2e_planet_window "$1")" ]; }

# e2e_planet_offset [GAUGE]: where the planet's window stands within its 1200 x 1200 form, "X Y"
# in logical pixels: at the picture's corner (15, 27) x Zoom less one transparent pixel, never
# before the form's corner. The zoom is gaugeSize / 100 (from the settings file when not given,
# 25 when missing there), kept within 0.05 and 1.2 as the widget keeps it.
e2e_planet_offset() {
  local gauge=${1:-}
  [ -n "$gauge" ] || gauge=$(e2e_setting gaugeSize 2>/dev/null) || gauge=25
  awk -v g="$gauge" 'BEGIN {
    z = (g + 0) / 100; if (z > 1.2) z = 1.2; if (z < 0.05) z = 0.05
    x = int(15 * z) - 1; y = int(27 * z) - 1
    printf "%d %d\n", x < 0 ? 0 : x, y < 0 ? 0 : y }'
}

# e2e_planet_form_pos WINDOW [GAUGE]: the form's Left and Top ("X Y", logical pixels) from where
# its window really is. E2E_SCALE is the device pixel ratio the program runs at (default 1).
e2e_planet_form_pos() {
  local x y ox oy
  read -r x y < <(e2e_window_pos "$1")
  read -r ox oy < <(e2e_planet_offset "${2:-}")
  awk -v x="$x" -v y="$y" -v ox="$ox" -v oy="$oy" -v s="${E2E_SCALE:-1}" '
    function r(v) { return v < 0 ? -int(-v + 0.5) : int(v + 0.5) }
    BEGIN { printf "%d %d\n", r(x / s) - ox, r(y / s) - oy }'
}

# Absolute top-left corner of a window: "X Y".
e2e_window_pos() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }'
}

# A screenshot of the whole screen into the given PNG file.
e2e_screenshot() { import -window root "$1"; }

# The RGB of one screen pixel, as "R G B" (0..255).
e2e_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- | awk 'NR == 2 { gsub(/[()]/, "", $2); split($2, c, ","); print int(c[1]), int(c[2]), int(c[3]) }'
}
