#!/usr/bin/env bash
# First start: the settings file is created at once and the program keeps running; the single
# word "unhide" writes its request and ends quietly, other words make an ordinary start, which
# finds the widget running and hands over to it.
source "$(dirname "$0")/harness.sh"

e2e_start_x
e2e_fresh_config
e2e_start_kelvo
e2e_check "settings file created" e2e_wait_for 10 test -f "$(e2e_settings_file)"
e2e_check "firstTimeRun=false written" e2e_wait_for 10 sh -c "grep -qx 'firstTimeRun=false' '$(e2e_settings_file)'"
e2e_check "section header" grep -qxF '[Software\Kelvo]' "$(e2e_settings_file)"
planet_mapped() { test -n "$(e2e_planet_window "$KELVO_PID")"; }
e2e_check "planet form mapped" e2e_wait_for 10 planet_mapped
sleep 2
e2e_check "process still running" e2e_alive "$KELVO_PID"

# The unhide requester ends with 0 within a couple of seconds and leaves its request.
start=$(date +%s%N)
timeout 10 "$KELVO_BIN" unhide >"$E2E_TMP/unhide.out" 2>/dev/null
code=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
e2e_eq "unhide exit code" 0 "$code"
e2e_check "unhide ended within 3 s (${elapsed_ms} ms)" test "$elapsed_ms" -lt 3000

e2e_check "the unhide requester says nothing" test ! -s "$E2E_TMP/unhide.out"
for words in "Unhide" "unhide now"; do
  # shellcheck disable=SC2086
  out=$(timeout 10 "$KELVO_BIN" $words 2>/dev/null)
  e2e_eq "'$words' is an ordinary start: hands over and ends with 0" \
    "0 Kelvo already runs for $(e2e_settings_file): asked it to show its widget." "$? $out"
done
e2e_check "the first widget runs on" e2e_alive "$KELVO_PID"

e2e_finish
