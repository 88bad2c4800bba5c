#!/usr/bin/env bash
# The settings file where it used to lose writes or misreport them, and the command-line modes:
#   unhide        "kelvo unhide" opens no window and needs no display; on a settings.ini it cannot
#                 write (a named pipe, a folder, a file past the size cap) it says why on stderr
#                 and ends with 1 at once
#   flags         -v and -h fail with a report when the standard output cannot take their text
#   folder sync   the folder's fsync failing after the rename: the request is in the file, and
#                 the report says that, not that it was not saved
#   killed writer a writer killed at its rename leaves its new file; the next write removes it
#   held lock     a Ctrl+wheel step while another program holds the lock for 5 s is saved as soon
#                 as the lock is free
#   one instance  two starts for one settings file, one with XDG_RUNTIME_DIR and one with it
#                 empty: the second hands over to the first
source "$(dirname "$0")/../e2e/harness.sh"
source "$(dirname "$0")/reliability_helpers.sh"

no_window_of() { [ -z "$(xdotool search --all --pid "$1" 2>/dev/null)" ]; }

# ---- "kelvo unhide" on files it cannot write, with a display ------------------------------------
e2e_start_x
for kind in fifo folder oversize; do
  e2e_fresh_config
  FILE=$(e2e_settings_file)
  mkdir -p "$(dirname "$FILE")"
  case $kind in
    fifo) mkfifo "$FILE" ;;
    folder) mkdir "$FILE" ;;
    oversize) rel_write_seed "$FILE" && truncate -s 20M "$FILE" ;;
  esac
  "$KELVO_BIN" unhide >"$E2E_TMP/unhide.out" 2>"$E2E_TMP/unhide.err" &
  pid=$!
  E2E_PIDS+=("$pid")
  windows=0
  for i in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break
    no_window_of "$pid" || windows=1
    sleep 0.1
  done
  if e2e_wait_for 5 sh -c "! kill -0 $pid 2>/dev/null"; then
    wait "$pid"
    e2e_eq "unhide, $kind: exit code" 1 $?
  else
    e2e_fail "unhide, $kind: still running after 7 s (waiting for a click?)"
  fi
  e2e_eq "unhide, $kind: no window" 0 "$windows"
  e2e_check "unhide, $kind: says why on stderr" grep -q "^kelvo: .*$FILE" "$E2E_TMP/unhide.err"
done

# ---- Without any display ------------------------------------------------------------------------
e2e_fresh_config
FILE=$(e2e_settings_file)
rel_write_seed "$FILE"
env -u DISPLAY -u WAYLAND_DISPLAY "$KELVO_BIN" unhide 2>"$E2E_TMP/unhide.err"
e2e_eq "unhide without a display: exit code" 0 $?
e2e_eq "unhide without a display: the request is in the file" true "$(e2e_setting unhide)"
env -u DISPLAY "$KELVO_BIN" -v >/dev/full 2>"$E2E_TMP/flag.err"
e2e_eq "-v into a full output: exit code" 1 $?
e2e_check "-v into a full output: says so" grep -q 'cannot write the version' "$E2E_TMP/flag.err"
env -u DISPLAY "$KELVO_BIN" --help >&- 2>"$E2E_TMP/flag.err"
e2e_eq "--help into a closed output: exit code" 1 $?

# ---- The folder's fsync fails after the rename --------------------------------------------------
if strace -qq -o /dev/null true 2>/dev/null; then
  sed -i '/^unhide=/d' "$FILE"
  # The first fsync is the new file's, the second the folder's. (LeakSanitizer cannot run under a
  # tracer and would end a sanitizer build with exit code 1.)
  env -u DISPLAY ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:error=EIO:when=2 \
    "$KELVO_BIN" unhide 2>"$E2E_TMP/sync.err"
  e2e_eq "folder sync fails: exit code" 0 $?
  e2e_eq "folder sync fails: the request is in the file" true "$(e2e_setting unhide)"
  e2e_check "folder sync fails: the report says the value is in the file" \
    grep -q 'holds the new unhide, but its folder could not be flushed to the disk: .*after a power loss' "$E2E_TMP/sync.err"
  e2e_check "folder sync fails: no claim that it was not saved" sh -c "! grep -q 'not saved' '$E2E_TMP/sync.err'"

  # ---- A writer killed at its rename ------------------------------------------------------------
  sh -c 'exec strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:signal=KILL \
    "$0" keys "$1" killed 1 >/dev/null 2>&1' "$KELVO_WRITER" "$FILE" 2>/dev/null
  e2e_check "killed writer: it left its new file" test "$(ls -A "$(dirname "$FILE")" | wc -l)" -eq 2
  "$KELVO_WRITER" keys "$FILE" next 1 >/dev/null 2>&1
  e2e_eq "killed writer: the next write succeeds" 0 $?
  e2e_eq "killed writer: the folder holds only settings.ini" settings.ini "$(ls -A "$(dirname "$FILE")")"
else
  echo "SKIP folder sync and killed writer: strace cannot trace here"
fi

# ---- A lock held for 5 s while the size changes -------------------------------------------------
e2e_fresh_config firstTimeRun=false gaugeSize=30 scrollWheelDirection=1 "maximiseFormX= 300" "maximiseFormY= 200"
FILE=$(e2e_settings_file)
e2e_start_kelvo
e2e_check "held lock: widget up" e2e_wait_for 15 e2e_planet_mapped "$KELVO_PID"
sleep 1
flock -x "$(dirname "$FILE")" sleep 5 &
HOLDER=$!
E2E_PIDS+=("$HOLDER")
sleep 0.3
read -r x y < <(rel_planet_centre "$KELVO_PID")
xdotool mousemove "$x" "$y"
sleep 0.3
xdotool keydown ctrl click 5 keyup ctrl
sleep 2.5
e2e_eq "held lock: nothing written while it is held" 30 "$(e2e_setting gaugeSize)"
wait "$HOLDER"
e2e_check "held lock: the new size is saved once it is free" e2e_wait_for 2 sh -c "[ \"\$(awk -F= '/^gaugeSize=/ { print \$2 }' '$FILE')\" != 30 ]"
echo "figure: held lock: gaugeSize $(e2e_setting gaugeSize) after the lock was let go"

kill "$KELVO_PID"
wait "$KELVO_PID" 2>/dev/null

# ---- One instance whatever XDG_RUNTIME_DIR says -------------------------------------------------
mkdir -p "$E2E_TMP/run"
chmod 700 "$E2E_TMP/run"
XDG_RUNTIME_DIR="$E2E_TMP/run" e2e_start_kelvo
FIRST=$KELVO_PID
e2e_check "one instance: the first start is up" e2e_wait_for 15 e2e_planet_mapped "$FIRST"
XDG_RUNTIME_DIR= timeout 10 "$KELVO_BIN" >"$E2E_TMP/second.out" 2>&1
e2e_eq "one instance: a start with XDG_RUNTIME_DIR empty hands over and ends" 0 $?
e2e_check "one instance: it says so" grep -q 'already runs' "$E2E_TMP/second.out"
e2e_check "one instance: the first still runs" e2e_alive "$FIRST"
e2e_eq "one instance: the settings folder holds only settings.ini" settings.ini "$(ls -A "$(dirname "$FILE")")"

e2e_finish
