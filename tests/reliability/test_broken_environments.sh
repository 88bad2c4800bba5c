#!/usr/bin/env bash
# Broken environments: missing or damaged resources, a read-only config folder, settings.ini being
# a folder, no sound server, no display. Each ends in a clear report or message and either a
# clean exit or a running widget; never a crash and never a hang. Report boxes are dismissed
# with Return.
source "$(dirname "$0")/../e2e/harness.sh"
source "$(dirname "$0")/reliability_helpers.sh"

BUILD_DIR=$(dirname "$KELVO_BIN")
# A copy of the program any user may run: binary and resources in a world-readable folder.
PROGRAM=$(mktemp -d /tmp/kelvo-program.XXXXXX)
chmod 755 "$PROGRAM"
cleanup_program() { rm -rf "$PROGRAM"; }
trap 'cleanup_program; e2e_cleanup' EXIT

# program_copy NAME [what]: PROGRAM/NAME/kelvo with resources "all", "none", "no-planet" or "bad-planet".
program_copy() {
  local dir="$PROGRAM/$1"
  mkdir -p "$dir"
  cp "$KELVO_BIN" "$dir/kelvo"
  case ${2:-all} in
    all) cp -r "$BUILD_DIR/resources" "$BUILD_DIR/help" "$dir/" ;;
    none) ;;
    no-planet)
      cp -r "$BUILD_DIR/resources" "$BUILD_DIR/help" "$dir/"
      rm "$dir/resources/images/Kelvo.png"
      ;;
    bad-planet)
      cp -r "$BUILD_DIR/resources" "$BUILD_DIR/help" "$dir/"
      head -c 5000 /dev/urandom >"$dir/resources/images/Kelvo.png"
      ;;
  esac
  chmod -R a+rX "$dir"
  echo "$dir/kelvo"
}

# run_widget LABEL MIN_REPORTS [runner...]: starts KELVO_BIN (through a runner that execs it, so
# the process id stays the program's), dismisses
# reports, and checks that the widget runs on with at least MIN_REPORTS reports seen.
run_widget() {
  local label=$1 min=$2 reports
  shift 2
  "$@" "$KELVO_BIN" >"$E2E_TMP/run.log" 2>&1 &
  KELVO_PID=$!
  E2E_PIDS+=("$KELVO_PID")
  e2e_wait_for 15 sh -c "[ -n \"\$(xdotool search --all --onlyvisible --pid $KELVO_PID --name '.*' 2>/dev/null)\" ]"
  reports=$(rel_dismiss_reports "$KELVO_PID" 4)
  e2e_check "$label: $reports report(s), at least $min" test "$reports" -ge "$min"
  sleep 1
  e2e_check "$label: still running" e2e_alive "$KELVO_PID"
}

stop_widget() {
  kill "$KELVO_PID" 2>/dev/null
  wait "$KELVO_PID" 2>/dev/null
}

e2e_start_x

# ---- Resources --------------------------------------------------------------------------------
for what in none no-planet bad-planet; do
  e2e_fresh_config "firstTimeRun=false"
  KELVO_BIN=$(program_copy "$what" "$what") run_widget "resources $what" 1
  stop_widget
done
e2e_fresh_config "firstTimeRun=false"
KELVO_BIN=$(program_copy partial-sounds all)
rm -rf "$PROGRAM/partial-sounds/resources/sounds" "$PROGRAM/partial-sounds/resources/txt"
run_widget "resources without sounds and texts" 0
stop_widget

# ---- Settings file ----------------------------------------------------------------------------
e2e_fresh_config
mkdir -p "$XDG_CONFIG_HOME/Kelvo/settings.ini"
echo keep >"$XDG_CONFIG_HOME/Kelvo/settings.ini/inside"
run_widget "settings.ini is a folder" 1
e2e_check "settings.ini is a folder: left as it was" test -d "$XDG_CONFIG_HOME/Kelvo/settings.ini" -a "$(cat "$XDG_CONFIG_HOME/Kelvo/settings.ini/inside")" == keep
stop_widget

# Read-only folders: root writes anyway, so these run as the user nobody.
AS_NOBODY=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent)
KELVO_BIN=$(program_copy user all)
CONFIGS=$(mktemp -d /tmp/kelvo-config.XXXXXX)
chmod 755 "$CONFIGS"

export XDG_CONFIG_HOME="$CONFIGS/readonly-file"
rel_write_seed "$XDG_CONFIG_HOME/Kelvo/settings.ini"
cp "$XDG_CONFIG_HOME/Kelvo/settings.ini" "$E2E_TMP/seed.ini"
chown -R 65534:65534 "$XDG_CONFIG_HOME"
chmod 555 "$XDG_CONFIG_HOME/Kelvo"
chmod 444 "$XDG_CONFIG_HOME/Kelvo/settings.ini"
run_widget "read-only settings folder and file" 0 "${AS_NOBODY[@]}"
e2e_check "read-only: the settings were read (planet at 300, 200)" test "$(rel_planet_pos "$KELVO_PID")" == "300 200"
rel_hide_by_menu "$KELVO_PID"
sleep 1
e2e_check "read-only: hiding works without a writable file" e2e_alive "$KELVO_PID"
e2e_check "read-only: file unchanged" cmp -s "$XDG_CONFIG_HOME/Kelvo/settings.ini" "$E2E_TMP/seed.ini"
e2e_check "read-only: the failed write is said once on stderr" grep -q "cannot write the settings file" "$E2E_TMP/run.log"
stop_widget

export XDG_CONFIG_HOME="$CONFIGS/readonly-config"
mkdir -p "$XDG_CONFIG_HOME"
chown 65534:65534 "$XDG_CONFIG_HOME"
chmod 555 "$XDG_CONFIG_HOME"
run_widget "config folder read-only, no Kelvo folder yet" 1 "${AS_NOBODY[@]}"
e2e_check "config folder read-only: nothing created" test ! -e "$XDG_CONFIG_HOME/Kelvo"
stop_widget
rm -rf "$CONFIGS"

# ---- Sound ------------------------------------------------------------------------------------
# No sound server: a command that plays a sound (Lock Widget plays lock.wav) works silently.
e2e_fresh_config "firstTimeRun=false" "enableSounds=1" "maximiseFormX= 300" "maximiseFormY= 200"
KELVO_BIN=$(program_copy sound all)
PULSE_SERVER=unix:/nonexistent/socket run_widget "no sound server" 0 env
read -r x y < <(rel_planet_centre "$KELVO_PID")
xdotool mousemove "$x" "$y" click 3
e2e_wait_for 3 sh -c "[ \$(xdotool search --all --onlyvisible --pid $KELVO_PID --name '.*' 2>/dev/null | wc -l) -gt 1 ]"
xdotool key Up Up Up Return
e2e_check "no sound server: Lock Widget still locks" e2e_wait_for 5 sh -c "grep -qx 'preventDragging=1' '$(e2e_settings_file)'"
e2e_check "no sound server: still running after the sound" e2e_alive "$KELVO_PID"
stop_widget

# ---- Display ----------------------------------------------------------------------------------
for display in "" ":97"; do
  start=$SECONDS
  env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM= timeout 20 "$KELVO_BIN" >"$E2E_TMP/nodisplay.log" 2>&1
  code=$?
  e2e_eq "DISPLAY='$display': ends with 1, no crash, no hang" 1 "$code"
  e2e_check "DISPLAY='$display': says why ($(head -c 100 "$E2E_TMP/nodisplay.log"))" grep -qi "display" "$E2E_TMP/nodisplay.log"
  e2e_check "DISPLAY='$display': at once" test $((SECONDS - start)) -le 5
done

e2e_finish
