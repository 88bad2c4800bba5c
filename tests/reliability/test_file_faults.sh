#!/usr/bin/env bash
# Faults of the file system under the real program, one fixture per kind of file:
#   full disk    a small tmpfs filled to the brim: drags, Ctrl+wheel steps, "kelvo unhide" and a
#                plain writer all fail with a report and leave settings.ini byte for byte; once
#                there is space again the next drag is saved
#   file size    the file-size limit (ulimit -f, a quota-like failure): the same
#   odd files    settings.ini as a named pipe, a socket, a link to /dev/zero or to a pipe, a file
#                past the size cap, a UTF-16 file: the widget starts, says why, and neither it
#                nor "kelvo unhide" hangs; a link to a regular file keeps working
#   run-time     named pipes in place of the sounds, the about text and picture, the tab icons
#                and the help picture: the widget starts and its menu works
#   stuck lock   another process holds the settings lock for 30 s: the widget's interface never
#                freezes for long, the writes of that time wait (said once on stderr), nothing on
#                disk changes while it is held, and once it is free the waiting writes go in
#   owner        a write by root keeps the file's owner, group and mode; a write by a user who
#                cannot keep them is refused
# Figures are printed as "figure: ..." lines.
source "$(dirname "$0")/../e2e/harness.sh"
source "$(dirname "$0")/reliability_helpers.sh"

BUILD_DIR=$(dirname "$KELVO_BIN")
SECTION='[Software\Kelvo]'

e2e_start_x

# ---- Helpers ----------------------------------------------------------------------------------

now_ms() { date +%s%3N; }

# start_widget: KELVO_BIN with the current XDG_CONFIG_HOME; its stderr goes to $E2E_TMP/widget.log.
start_widget() {
  "$@" "$KELVO_BIN" >"$E2E_TMP/widget.log" 2>&1 &
  KELVO_PID=$!
  E2E_PIDS+=("$KELVO_PID")
}

stop_widget() {
  kill "$KELVO_PID" 2>/dev/null
  wait "$KELVO_PID" 2>/dev/null
}

# drag_once PID: a short drag of the planet; the mouse-up writes the position.
drag_once() {
  local x y
  read -r x y < <(rel_planet_centre "$1") || return 1
  xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 9)) $((y + 6)) mousemove $((x + 17)) $((y + 11)) mouseup 1
}

# drag_saved X: the file holds the form's Left X, within the few pixels by which the picture's
# place in the form differs between the zoom the widget shows and the one in the file (the wheel
# steps whose writes failed); a drag moves it by 17.
drag_saved() {
  local saved
  saved=$(e2e_setting maximiseFormX | tr -d ' ') || return 1
  [ "$saved" -ge $(($1 - 4)) ] && [ "$saved" -le $(($1 + 4)) ]
}

# wheel_once PID: one Ctrl+wheel step on the planet, the one that enlarges it (the seed's
# scrollWheelDirection is 1: down), so that it stays under the pointer; it writes gaugeSize.
wheel_once() {
  local x y
  read -r x y < <(rel_planet_centre "$1") || return 1
  xdotool mousemove "$x" "$y"
  sleep 0.3 # the pointer settles on the planet first, as a user's does
  xdotool keydown ctrl click 5 keyup ctrl
}

# unhide_request [runner...]: "kelvo unhide", with report boxes dismissed; prints its exit code,
# or "hang" when it has not ended 10 s after the last report.
unhide_request() {
  "$@" "$KELVO_BIN" unhide >>"$E2E_TMP/unhide.log" 2>&1 &
  local pid=$! code
  E2E_PIDS+=("$pid")
  rel_dismiss_reports "$pid" 3 >/dev/null
  if e2e_wait_for 10 sh -c "! kill -0 $pid 2>/dev/null"; then
    wait "$pid"
    code=$?
    echo "$code"
  else
    kill -9 "$pid" 2>/dev/null
    echo hang
  fi
}

# bytes_lost FILE SEED: how many bytes of SEED are not in FILE as they were (0 when identical).
bytes_lost() {
  if cmp -s "$1" "$2"; then
    echo 0
  else
    local differ shorter
    differ=$(cmp -l "$1" "$2" 2>/dev/null | wc -l)
    shorter=$(($(stat -c %s "$2") - $(stat -c %s "$1")))
    [ "$shorter" -lt 0 ] && shorter=0
    echo $((differ + shorter))
  fi
}

# ---- Full disk --------------------------------------------------------------------------------
DISK="$E2E_TMP/disk"
mkdir -p "$DISK"
if mount -t tmpfs -o size=512k,mode=0755 tmpfs "$DISK" 2>"$E2E_TMP/mount.log"; then
  trap 'umount "$DISK" 2>/dev/null; e2e_cleanup' EXIT
  export XDG_CONFIG_HOME="$DISK/config"
  FILE=$(e2e_settings_file)
  rel_write_seed "$FILE"
  cp "$FILE" "$E2E_TMP/seed.ini"
  start_widget
  e2e_check "full disk: widget up" e2e_wait_for 15 e2e_planet_mapped "$KELVO_PID"
  # Every page of the tmpfs taken: a new file cannot get a single byte.
  dd if=/dev/zero of="$DISK/filler" bs=4k 2>/dev/null
  head -c 100000 /dev/zero >>"$DISK/filler2" 2>/dev/null
  e2e_check "full disk: the disk is full" sh -c "! head -c 1 /dev/zero >'$DISK/probe' 2>/dev/null || [ ! -s '$DISK/probe' ]"
  rm -f "$DISK/probe"
  tried=0
  for i in 1 2 3; do
    drag_once "$KELVO_PID" && tried=$((tried + 2))
    sleep 0.5
    wheel_once "$KELVO_PID" && tried=$((tried + 1))
    sleep 0.5
  done
  code=$(unhide_request)
  tried=$((tried + 1))
  e2e_eq "full disk: kelvo unhide fails with exit code 1" 1 "$code"
  "$KELVO_WRITER" keys "$FILE" full 1 >/dev/null 2>&1
  e2e_eq "full disk: the plain writer fails" 1 $?
  tried=$((tried + 1))
  sleep 0.5
  lost=$(bytes_lost "$FILE" "$E2E_TMP/seed.ini")
  e2e_eq "full disk: settings.ini byte for byte as it was" 0 "$lost"
  e2e_check "full disk: nothing left beside settings.ini" test "$(ls -A "$(dirname "$FILE")")" == settings.ini
  e2e_check "full disk: each failed write is reported with its reason" \
    test "$(grep -c 'cannot write the settings file .*No space left on device' "$E2E_TMP/widget.log")" -eq $((tried - 2))
  e2e_check "full disk: the widget still runs" e2e_alive "$KELVO_PID"
  echo "figure: full disk: writes tried $tried, bytes lost $lost"
  rm -f "$DISK/filler" "$DISK/filler2"
  drag_once "$KELVO_PID"
  read -r x y < <(rel_planet_pos "$KELVO_PID")
  e2e_check "full disk: with space again the next drag is saved" e2e_wait_for 5 drag_saved "$x"
  stop_widget
  e2e_check "full disk: the file is whole after the recovery" "$KELVO_CHECK" "$FILE" "$E2E_TMP/seed.ini"
  umount "$DISK"
else
  echo "SKIP full disk: cannot mount a tmpfs here ($(head -c 200 "$E2E_TMP/mount.log")); run as root to test it"
fi

# ---- File-size limit (like a quota) -------------------------------------------------------------
e2e_fresh_config
FILE=$(e2e_settings_file)
rel_write_seed "$FILE"
printf '; %04000d\n' 0 >>"$FILE"
cp "$FILE" "$E2E_TMP/seed.ini"
# 1 KiB: the file is larger, so every rewrite fails part way.
code=$(unhide_request bash -c 'ulimit -f 1; exec "$@"' limit)
e2e_eq "file-size limit: kelvo unhide fails with exit code 1" 1 "$code"
(ulimit -f 1; exec "$KELVO_WRITER" keys "$FILE" limit 1) >/dev/null 2>&1
e2e_eq "file-size limit: the plain writer fails" 1 $?
e2e_eq "file-size limit: settings.ini byte for byte as it was" 0 "$(bytes_lost "$FILE" "$E2E_TMP/seed.ini")"
e2e_check "file-size limit: reported with its reason" grep -q 'cannot write the settings file .*File too large' "$E2E_TMP/unhide.log"
echo "figure: file-size limit: writes tried 2, bytes lost $(bytes_lost "$FILE" "$E2E_TMP/seed.ini")"

# ---- settings.ini of odd kinds ----------------------------------------------------------------
# make_odd KIND FILE: puts a file of that kind at FILE.
make_odd() {
  local kind=$1 file=$2 dir
  dir=$(dirname "$file")
  mkdir -p "$dir"
  case $kind in
    fifo) mkfifo "$file" ;;
    socket) perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 1) or die' "$file" ;;
    link-zero) ln -s /dev/zero "$file" ;;
    link-fifo) mkfifo "$dir/pipe" && ln -s pipe "$file" ;;
    oversize) rel_write_seed "$file" && truncate -s 20M "$file" ;;
    utf16) printf '\xff\xfe' >"$file" && printf '[Software\\Kelvo]\r\nfirstTimeRun=false\r\nmaximiseFormX= 300\r\nmaximiseFormY= 200\r\n' | iconv -f UTF-8 -t UTF-16LE >>"$file" ;;
    link-regular) mkdir -p "$dir/../dotfiles" && rel_write_seed "$dir/../dotfiles/settings.ini" && ln -s ../dotfiles/settings.ini "$file" ;;
  esac
}

special=0
hangs=0
for kind in fifo socket link-zero link-fifo oversize utf16 link-regular; do
  e2e_fresh_config
  FILE=$(e2e_settings_file)
  make_odd "$kind" "$FILE"
  before=$(ls -l "$(dirname "$FILE")" | sed 1d | awk '{ print $1, $5, $NF }' | sort)
  [ -f "$FILE" ] && cp "$FILE" "$E2E_TMP/before.ini"
  special=$((special + 1))
  start_widget
  # The report comes before the planet shows: the start waits for its OK.
  reports=$(rel_dismiss_reports "$KELVO_PID" 6)
  if e2e_wait_for 15 e2e_planet_mapped "$KELVO_PID"; then
    e2e_pass "$kind: the widget starts"
  else
    e2e_fail "$kind: the widget did not start (hang)"
    hangs=$((hangs + 1))
  fi
  if [ "$kind" == link-regular ]; then
    e2e_eq "$kind: no report" 0 "$reports"
    e2e_eq "$kind: the settings were read" "300 200" "$(rel_planet_pos "$KELVO_PID")"
  else
    e2e_check "$kind: the start says why ($reports report)" test "$reports" -ge 1
  fi
  drag_once "$KELVO_PID"
  sleep 0.5
  code=$(unhide_request)
  [ "$code" == hang ] && hangs=$((hangs + 1))
  if [ "$kind" == link-regular ]; then
    e2e_eq "$kind: kelvo unhide succeeds" 0 "$code"
    e2e_check "$kind: still a link" test -L "$FILE"
    e2e_check "$kind: the linked file is whole" "$KELVO_CHECK" "$FILE" "$E2E_TMP/before.ini"
  else
    e2e_eq "$kind: kelvo unhide ends with exit code 1" 1 "$code"
    e2e_eq "$kind: the folder is as it was" "$before" "$(ls -l "$(dirname "$FILE")" | sed 1d | awk '{ print $1, $5, $NF }' | sort)"
    [ -f "$FILE" ] && e2e_check "$kind: the file is byte for byte as it was" cmp -s "$FILE" "$E2E_TMP/before.ini"
    e2e_check "$kind: the refused writes say why" grep -q 'cannot write the settings file' "$E2E_TMP/widget.log"
  fi
  e2e_check "$kind: the widget still runs" e2e_alive "$KELVO_PID"
  stop_widget
done

# ---- Named pipes in place of the files read at run time ---------------------------------------
PROGRAM="$E2E_TMP/program"
mkdir -p "$PROGRAM"
cp "$KELVO_BIN" "$PROGRAM/kelvo"
cp -r "$BUILD_DIR/resources" "$BUILD_DIR/help" "$PROGRAM/"
for f in "$PROGRAM"/resources/sounds/*.wav "$PROGRAM"/resources/images/*.jpg "$PROGRAM"/resources/images/about.png \
  "$PROGRAM"/resources/images/help.png "$PROGRAM"/resources/txt/about.txt "$PROGRAM"/help/Help.html; do
  rm -f "$f" && mkfifo "$f"
done
e2e_fresh_config "firstTimeRun=false" "enableSounds=1" "maximiseFormX= 300" "maximiseFormY= 200"
special=$((special + 1))
KELVO_BIN="$PROGRAM/kelvo" start_widget
reports=$(rel_dismiss_reports "$KELVO_PID" 6)
if e2e_wait_for 15 e2e_planet_mapped "$KELVO_PID"; then
  e2e_pass "run-time pipes: the widget starts ($reports reports: the about picture and text)"
else
  e2e_fail "run-time pipes: the widget did not start (hang)"
  hangs=$((hangs + 1))
fi
read -r x y < <(rel_planet_centre "$KELVO_PID")
for want in 1 0; do
  # Lock Widget plays lock.wav, here a named pipe.
  e2e_popup_at "$x" "$y" >/dev/null && xdotool key Up Up Up Return
  if ! e2e_wait_for 5 grep -qx "preventDragging=$want" "$(e2e_settings_file)"; then
    e2e_fail "run-time pipes: Lock Widget ($want) did not answer (hang)"
    hangs=$((hangs + 1))
  fi
done
e2e_check "run-time pipes: the sound that is no file is named" grep -q 'cannot play .*lock.wav: not a regular file' "$E2E_TMP/widget.log"
e2e_check "run-time pipes: the widget still runs" e2e_alive "$KELVO_PID"
stop_widget
echo "figure: special files tried $special, hangs $hangs"

# ---- A lock held for 30 s ---------------------------------------------------------------------
e2e_fresh_config
FILE=$(e2e_settings_file)
rel_write_seed "$FILE"
cp "$FILE" "$E2E_TMP/seed.ini"
start_widget
e2e_check "stuck lock: widget up" e2e_wait_for 15 e2e_planet_mapped "$KELVO_PID"
rel_dismiss_reports "$KELVO_PID" 1 >/dev/null

# freeze_after_drag PID: a drag whose mouse-up writes the position, then at once a second drag
# step; prints the milliseconds from the mouse-up until the widget follows that step, which is
# how long the write kept its interface still (an upper bound: the commands' own time counts).
freeze_after_drag() {
  local win x y before after start now
  win=$(e2e_planet_window "$1")
  read -r x y < <(rel_planet_centre "$1")
  before=$(e2e_window_pos "$win")
  read -r bx by <<<"$before"
  after="$((bx + 17)) $((by + 11))"
  start=$(now_ms)
  xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 9)) $((y + 6)) mousemove $((x + 17)) $((y + 11)) mouseup 1 \
    mousemove $((x + 17)) $((y + 11)) mousedown 1 mousemove $((x + 21)) $((y + 14))
  while :; do
    now=$(e2e_window_pos "$win")
    [ "$now" != "$before" ] && [ "$now" != "$after" ] && break
    [ $(($(now_ms) - start)) -gt 20000 ] && break
    sleep 0.02
  done
  echo $(($(now_ms) - start))
}

flock -x "$(dirname "$FILE")" sleep 30 &
HOLDER=$!
E2E_PIDS+=("$HOLDER")
held_until=$((SECONDS + 30))
sleep 0.3
# A second instance asked to unhide gives up after its wait instead of never ending.
start=$(now_ms)
code=$(unhide_request)
unhide_ms=$(($(now_ms) - start))
e2e_eq "stuck lock: kelvo unhide gives up with exit code 1" 1 "$code"
e2e_check "stuck lock: kelvo unhide ends within 10 s ($unhide_ms ms)" test "$unhide_ms" -lt 10000
longest=0
probes=0
writes=0
while [ $SECONDS -lt $((held_until - 8)) ]; do
  # The first write waits once for the lock; the writes behind it, and the retries of the
  # waiting ones, never wait: the drags' mouse-ups (position) and a Ctrl+wheel step (size).
  sleep 1.2
  ms=$(freeze_after_drag "$KELVO_PID")
  xdotool mouseup 1
  wheel_once "$KELVO_PID"
  writes=$((writes + 5))
  probes=$((probes + 1))
  [ "$ms" -gt "$longest" ] && longest=$ms
done
e2e_check "stuck lock: longest freeze $longest ms, under 2500 ms" test "$longest" -lt 2500
e2e_check "stuck lock: the waiting writes are said once" \
  test "$(grep -c 'is locked (another program held its lock.* will be saved as soon as it is free' "$E2E_TMP/widget.log")" -eq 1
e2e_check "stuck lock: no write is given up" sh -c "! grep -q 'was not saved' '$E2E_TMP/widget.log'"
e2e_eq "stuck lock: settings.ini byte for byte as it was" 0 "$(bytes_lost "$FILE" "$E2E_TMP/seed.ini")"
echo "figure: lock held 30 s by another process: about $writes writes waited, $probes freezes measured, longest interface freeze $longest ms; kelvo unhide gave up after $unhide_ms ms"
# Once it is free, the writes that waited go in without any new one: the last drag's position.
read -r x y < <(rel_planet_pos "$KELVO_PID")
wait "$HOLDER"
e2e_check "stuck lock: once it is free the waiting position is saved" e2e_wait_for 3 drag_saved "$x"
e2e_check "stuck lock: the file is whole" "$KELVO_CHECK" "$FILE" "$E2E_TMP/seed.ini"
stop_widget

# ---- Owner, group and mode --------------------------------------------------------------------
if [ "$(id -u)" -eq 0 ]; then
  OWNED=$(mktemp -d /tmp/kelvo-owner.XXXXXX)
  chmod 755 "$OWNED"
  export XDG_CONFIG_HOME="$OWNED/config"
  FILE=$(e2e_settings_file)
  rel_write_seed "$FILE"
  chown -R 65534:65534 "$XDG_CONFIG_HOME"
  chmod 640 "$FILE"
  code=$(unhide_request)
  e2e_eq "owner: root's kelvo unhide succeeds" 0 "$code"
  e2e_eq "owner: the file keeps its owner, group and mode" "65534:65534 640" "$(stat -c '%u:%g %a' "$FILE")"
  e2e_check "owner: and holds the request" grep -q '^unhide=true' "$FILE"
  # A user who may write the folder but cannot give the file back to its owner (root).
  chown 0:0 "$FILE"
  chmod 666 "$FILE"
  cp "$KELVO_BIN" "$OWNED/kelvo"
  cp -r "$BUILD_DIR/resources" "$BUILD_DIR/help" "$OWNED/"
  chmod -R a+rX "$OWNED"
  sed -i '/^unhide=true/d' "$FILE"
  cp "$FILE" "$E2E_TMP/before.ini"
  code=$(KELVO_BIN="$OWNED/kelvo" unhide_request setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent)
  e2e_eq "owner: another user's write is refused (exit code 1)" 1 "$code"
  e2e_eq "owner: the file stays root's, byte for byte" "0:0 666" "$(stat -c '%u:%g %a' "$FILE")"
  e2e_check "owner: and byte for byte" cmp -s "$FILE" "$E2E_TMP/before.ini"
  e2e_check "owner: the refusal says why" grep -q 'cannot keep its owner' "$E2E_TMP/unhide.log"
  rm -rf "$OWNED"
else
  echo "SKIP owner: giving files to another user needs root"
fi

e2e_finish
