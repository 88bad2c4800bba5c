#!/usr/bin/env bash
# Crash safety: writers of settings.ini killed with SIGKILL at random moments never leave it torn,
# empty or missing a key it had before, and every line of other programs stays.
#   KELVO_KILLS         kills of a plain writer that rewrites every key without end (200)
#   KELVO_WIDGET_KILLS  kills of the real program while it writes: "kelvo unhide" requesters and
#                       first starts of the widget (60)
source "$(dirname "$0")/../e2e/harness.sh"
source "$(dirname "$0")/reliability_helpers.sh"

KILLS=${KELVO_KILLS:-200}
WIDGET_KILLS=${KELVO_WIDGET_KILLS:-60}

e2e_fresh_config
FILE=$(e2e_settings_file)
SEED="$E2E_TMP/seed.ini"
rel_write_seed "$FILE"
cp "$FILE" "$SEED"

# A kill in the instant between naming the finished temporary file and renaming it over
# settings.ini leaves that file beside it. It is never deleted on a guess (the user's own copies
# look the same), so each one must at least be a whole settings file.
leftovers_whole() {
  local f reason
  while IFS= read -r f; do
    reason=$("$KELVO_CHECK" "$f" "$SEED" 2>&1) || { echo "$f: $reason"; return 1; }
  done < <(find "$(dirname "$FILE")" -mindepth 1 -maxdepth 1 ! -name settings.ini)
}

survived=0
killed_mid_run=0
for round in $(seq "$KILLS"); do
  out="$E2E_TMP/writer.out"
  : >"$out"
  "$KELVO_WRITER" loop "$FILE" >"$out" 2>&1 &
  writer=$!
  e2e_wait_for 10 grep -q ready "$out" || { e2e_fail "round $round: the writer did not start"; break; }
  rel_random_sleep 60
  kill -9 "$writer" 2>/dev/null && killed_mid_run=$((killed_mid_run + 1))
  wait "$writer" 2>/dev/null
  if ! reason=$("$KELVO_CHECK" "$FILE" "$SEED" 2>&1); then
    e2e_fail "plain writer kill $round: $reason"
    break
  fi
  survived=$((survived + 1))
done
e2e_eq "plain writer killed $KILLS times, file whole every time" "$KILLS" "$survived"
e2e_eq "every kill hit a running writer" "$KILLS" "$killed_mid_run"
e2e_check "anything killed writes left beside the file is a whole settings file" leftovers_whole
echo "figure: files left beside settings.ini: $(find "$(dirname "$FILE")" -mindepth 1 -maxdepth 1 ! -name settings.ini | wc -l)"

# The real program, killed while it writes: an unhide requester writes three keys and ends; a
# first start writes firstTimeRun. Killed at a random moment of its short life.
e2e_start_x
widget_survived=0
for round in $(seq "$WIDGET_KILLS"); do
  if [ $((round % 2)) -eq 0 ]; then
    "$KELVO_BIN" unhide >/dev/null 2>&1 &
    delay=400
  else
    # A first start: firstTimeRun empties, so the start-up writes "false" again.
    sed -i 's/^firstTimeRun=.*/firstTimeRun=/' "$FILE" "$SEED"
    "$KELVO_BIN" >/dev/null 2>&1 &
    delay=1500
  fi
  pid=$!
  rel_random_sleep "$delay"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if ! reason=$("$KELVO_CHECK" "$FILE" "$SEED" 2>&1); then
    e2e_fail "program kill $round: $reason"
    break
  fi
  widget_survived=$((widget_survived + 1))
done
e2e_eq "real program killed $WIDGET_KILLS times while writing, file whole every time" "$WIDGET_KILLS" "$widget_survived"
echo "figure: kills survived: $((survived + widget_survived)) ($survived plain writer, $widget_survived real program)"

e2e_finish
