#!/usr/bin/env bash
# First start: the settings file is created at once and the program keeps running; the single
# word "unhide" writes its request and ends, other words start an ordinary instance.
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
timeout 10 "$KELVO_BIN" unhide >/dev/null 2>&1
code=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
e2e_eq "unhide exit code" 0 "$code"
e2e_check "unhide ended within 3 s (${elapsed_ms} ms)" test "$elapsed_ms" -lt 3000

for words in "Unhide" "unhide now"; do
  # shellcheck disable=SC2086
  "$KELVO_BIN" $words >/dev/null 2>&1 &
  other=$!
  E2E_PIDS+=("$other")
  sleep 2
  e2e_check "'$words' starts an ordinary instance" e2e_alive "$other"
  kill "$other" 2>/dev/null
done

e2e_finish
