#!/usr/bin/env bash
# Concurrency: the running widget (dragged, hidden and revealed, answering unhide requests), a
# stream of "kelvo unhide" requesters and two plain writers all write settings.ini at once; no
# key is ever lost and no line of other programs goes.
#   KELVO_REQUESTS     unhide requests, one every turn of the loop (40)
#   KELVO_WRITER_KEYS  keys of one round of a plain writer (100)
source "$(dirname "$0")/../e2e/harness.sh"
source "$(dirname "$0")/reliability_helpers.sh"

REQUESTS=${KELVO_REQUESTS:-40}
KEYS=${KELVO_WRITER_KEYS:-100}
# The widget's timers run 20 times faster: it polls for requests every 0.3 s, and a hide for
# "1 minute" ends after 3 s, so it writes often.
export KELVO_TEST_TIME_SCALE=20

e2e_start_x
e2e_fresh_config
FILE=$(e2e_settings_file)
SEED="$E2E_TMP/seed.ini"
rel_write_seed "$FILE"
cp "$FILE" "$SEED"

e2e_start_kelvo
WIDGET=$KELVO_PID
e2e_check "widget up" e2e_wait_for 15 e2e_planet_mapped "$WIDGET"

# Two plain writers, each started anew whenever it ends, for as long as the widget and the
# requesters are busy: rounds of KEYS keys each, every key with a name of its own.
declare -A WRITER_PID WRITER_ROUND
expected=()
start_writer() {
  local name=$1 round=$((${WRITER_ROUND[$1]:-0} + 1))
  WRITER_ROUND[$name]=$round
  "$KELVO_WRITER" keys "$FILE" "${name}${round}_" "$KEYS" >>"$E2E_TMP/$name.log" 2>&1 &
  WRITER_PID[$name]=$!
  E2E_PIDS+=($!)
  local i
  for i in $(seq 0 $((KEYS - 1))); do expected+=("${name}${round}_$i=v$i"); done
}
# finish_writer NAME: waits for the writer's round and records a failed one.
finish_writer() {
  wait "${WRITER_PID[$1]}" || e2e_fail "writer $1 round ${WRITER_ROUND[$1]} failed: $(tail -n1 "$E2E_TMP/$1.log")"
}
start_writer alpha
start_writer beta

requests=0
drags=0
hides=0
while [ "$requests" -lt "$REQUESTS" ]; do
  for name in alpha beta; do
    if ! e2e_alive "${WRITER_PID[$name]}"; then
      finish_writer "$name"
      start_writer "$name"
    fi
  done
  case $((requests % 3)) in
    0)
      # A drag: the widget writes maximiseFormX and maximiseFormY on mouse-up.
      if read -r x y < <(rel_planet_centre "$WIDGET"); then
        xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 7)) $((y + 5)) mousemove $((x + 15)) $((y + 9)) mouseup 1
        drags=$((drags + 1))
      fi
      ;;
    1)
      # A hide: widgetHidden=1 now, widgetHidden=0 when the reveal timer ends it.
      rel_hide_by_menu "$WIDGET" && hides=$((hides + 1))
      ;;
  esac
  timeout 20 "$KELVO_BIN" unhide >/dev/null 2>&1 || e2e_fail "requester $requests failed"
  requests=$((requests + 1))
done
finish_writer alpha
finish_writer beta
writes=$(( (${WRITER_ROUND[alpha]} + ${WRITER_ROUND[beta]}) * KEYS ))

# The last request is picked up and removed.
e2e_check "the widget answered the last unhide request" e2e_wait_for 10 sh -c "! grep -qi '^unhide=' '$FILE'"
e2e_check "widget still running" e2e_alive "$WIDGET"
# The widget's own last write, the position of its last drag, stands in the file.
read -r x y < <(rel_planet_pos "$WIDGET")
e2e_eq "the widget's last position is in the file" "$x $y" "$(e2e_setting maximiseFormX | tr -d ' ') $(e2e_setting maximiseFormY | tr -d ' ')"

if reason=$("$KELVO_CHECK" "$FILE" "$SEED" "${expected[@]}" 2>&1); then
  e2e_pass "all $writes writer keys, every seed key and every foreign line are there"
else
  e2e_fail "$reason"
fi
echo "figure: writes without loss: $writes plain writes, $requests unhide requests, $drags drags, $hides hides, all at once"

e2e_finish
