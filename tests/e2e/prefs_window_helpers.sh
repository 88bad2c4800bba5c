#!/usr/bin/env bash
# Helpers for driving the preferences window under the e2e harness (source after harness.sh).

# Visible windows of the widget's process with exactly this title.
prefs_named_windows() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$KELVO_PID" --name '.*' 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ] && echo "$id"
  done
}

# True when a window of that title is shown.
prefs_window_shown() { [ -n "$(prefs_named_windows "$1")" ]; }

# Waits for the preferences window; sets PREFS_ID, PREFS_X, PREFS_Y (client area's top left).
prefs_wait_window() {
  e2e_wait_for 15 prefs_window_shown 'Kelvo Preferences' || return 1
  PREFS_ID=$(prefs_named_windows 'Kelvo Preferences' | head -n1)
  sleep 0.5
  read -r PREFS_X PREFS_Y < <(e2e_window_pos "$PREFS_ID")
}

# Moves the pointer to a point of the client area.
prefs_point() { xdotool mousemove $((PREFS_X + $1)) $((PREFS_Y + $2)); }

# Clicks a point of the client area with a button (1 left, 3 right).
prefs_click() {
  prefs_point "$1" "$2"
  sleep 0.2
  xdotool click "${3:-1}"
}

# The twips of the window's design at 96 dpi.
twips() { echo $(($1 / 15)); }

# Clicks the icon of a tab by its button's left and width in twips; the window may move as it
# takes the tab's height.
prefs_tab() {
  prefs_click $(( $(twips "$1") + $(twips "$2") / 2 )) 25
  sleep 0.8
  read -r PREFS_X PREFS_Y < <(e2e_window_pos "$PREFS_ID")
}

# How many pixels of the client area (or of a box "WxH+X+Y" in it) have the colour "R,G,B", in percent.
prefs_colour_share() {
  local colour=$1 box=${2:-} shot="$E2E_TMP/share.$RANDOM.png"
  local w h
  read -r w h < <(xwininfo -id "$PREFS_ID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
  [ -n "$box" ] || box="${w}x${h}+0+0"
  local bw=${box%%x*} rest=${box#*x}
  local bh=${rest%%+*} off=${rest#*+}
  local bx=${off%%+*} by=${off#*+}
  import -window root -crop "${bw}x${bh}+$((PREFS_X + bx))+$((PREFS_Y + by))" +repage "$shot"
  convert "$shot" -depth 8 -format %c histogram:info:- |
    awk -v c="($colour)" -v total=$((bw * bh)) '
      { gsub(/ /, "") } index($0, ":" c "#") { n += $1 + 0 } END { printf "%d\n", total ? 100 * n / total : 0 }'
}

# True when no window of that title is shown.
prefs_window_gone() { [ -z "$(prefs_named_windows "$1")" ]; }

# Restarts the widget with a fresh settings file (lines as for e2e_fresh_config) and waits for
# the preferences window, which the first run opens.
prefs_restart() {
  if [ -n "${KELVO_PID:-}" ]; then
    kill "$KELVO_PID" 2>/dev/null
    wait "$KELVO_PID" 2>/dev/null
  fi
  e2e_fresh_config "firstTimeRun=true" "$@"
  e2e_start_kelvo
  prefs_wait_window
}

# Keeps a screenshot for people to look at when KELVO_E2E_SHOTS names a folder.
prefs_keep_screenshot() {
  [ -n "${KELVO_E2E_SHOTS:-}" ] || return 0
  mkdir -p "$KELVO_E2E_SHOTS"
  e2e_screenshot "$KELVO_E2E_SHOTS/$1.png"
}

# Opens the preferences popup menu with a right-click at a point of the client area and
# chooses a theme item: 1 light, 2 dark, 3 automatic.
prefs_theme_item() {
  prefs_click "$1" "$2" 3
  sleep 0.5
  local downs="Down"
  local i
  for i in $(seq 2 "$3"); do downs="$downs Down"; done
  # About, Donate, Support, then the Theme Colours submenu.
  xdotool key Down Down Down Down Right
  sleep 0.3
  # shellcheck disable=SC2086
  [ "$3" -gt 1 ] && xdotool key ${downs#Down }
  xdotool key Return
  sleep 0.5
}
