#!/usr/bin/env bash
# Soak: the widget runs with its timers sped up (KELVO_TEST_TIME_SCALE) through the equivalent
# of a long day of hiding and revealing, unhide requests, screen turns and reloads, and its
# resident memory stays flat.
#   KELVO_SOAK_HOURS  simulated hours (CI: 4; the full day: KELVO_SOAK_HOURS=24, about 6 minutes)
#   KELVO_SOAK_SCALE  how much faster the timers run (240: the 6 s request poll every 25 ms,
#                     a one-minute hide over in a quarter of a second)
# The full form:  KELVO_SOAK_HOURS=24 ctest --test-dir build -R e2e_soak --output-on-failure
source "$(dirname "$0")/../e2e/harness.sh"
source "$(dirname "$0")/reliability_helpers.sh"

HOURS=${KELVO_SOAK_HOURS:-4}
SCALE=${KELVO_SOAK_SCALE:-240}
export KELVO_TEST_TIME_SCALE=$SCALE
REAL_SECONDS=$((HOURS * 3600 / SCALE))

# A square frame buffer holds both orientations; the screen mode switches between them.
e2e_start_x 1920x1920
for mode in 1920x1080 1080x1920; do
  xrandr --newmode "$mode" 0 "${mode%x*}" 0 0 0 "${mode#*x}" 0 0 0 >/dev/null 2>&1
  xrandr --addmode screen "$mode"
done
xrandr --output screen --mode 1920x1080 --fb 1920x1080
e2e_fresh_config "firstTimeRun=false" "hidingTime=0" "maximiseFormX= 300" "maximiseFormY= 200" "enableSounds=1"
FILE=$(e2e_settings_file)

e2e_start_kelvo
WIDGET=$KELVO_PID
e2e_check "widget up" e2e_wait_for 15 e2e_planet_mapped "$WIDGET"

SAMPLES="$E2E_TMP/rss.txt"
: >"$SAMPLES"
hides=0
reveals=0
requests=0
turns=0
reloads=0
cycle=0
start=$SECONDS
while [ $((SECONDS - start)) -lt "$REAL_SECONDS" ] && e2e_alive "$WIDGET"; do
  cycle=$((cycle + 1))
  if rel_hide_by_menu "$WIDGET"; then
    hides=$((hides + 1))
    # A one-minute hide: the reveal timer writes widgetHidden=0 again.
    rel_wait_line "$FILE" "widgetHidden=0" 10 && reveals=$((reveals + 1))
  fi
  timeout 20 "$KELVO_BIN" unhide >/dev/null 2>&1 && requests=$((requests + 1))
  if [ $((cycle % 3)) -eq 0 ]; then
    [ $((turns % 2)) -eq 0 ] && mode=1080x1920 || mode=1920x1080
    xrandr --output screen --mode "$mode" --fb "$mode" && turns=$((turns + 1))
  fi
  if [ $((cycle % 5)) -eq 0 ]; then
    win=$(e2e_planet_window "$WIDGET")
    if [ -n "$win" ]; then
      xdotool windowfocus --sync "$win" key --clearmodifiers F5 2>/dev/null && reloads=$((reloads + 1))
    fi
  fi
  sleep 0.3
  echo "$((SECONDS - start)) $(rel_rss_kb "$WIDGET")" >>"$SAMPLES"
done

e2e_check "still running after $HOURS simulated hours" e2e_alive "$WIDGET"
e2e_check "the last request was answered" e2e_wait_for 5 sh -c "! grep -qi '^unhide=' '$FILE'"
e2e_check "hides happened and were revealed ($hides hides, $reveals reveals)" test "$hides" -gt 0 -a "$reveals" -eq "$hides"
echo "figure: soak: $HOURS simulated hours at x$SCALE in $((SECONDS - start)) s: $hides hides, $reveals reveals," \
  "$requests unhide requests, $turns screen turns, $reloads reloads"

# Flat memory: the median of the last quarter of the samples against that of the second
# quarter (the first holds the warm-up: caches, fonts, the first reload).
# median FROM TO: median of the RSS samples FROM..TO (1-based lines).
median() { sed -n "$1,$2p" "$SAMPLES" | awk '{ print $2 }' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] + 0 }'; }
count=$(wc -l <"$SAMPLES")
quarter=$((count / 4))
q2=$(median $((quarter + 1)) $((2 * quarter)))
q4=$(median $((3 * quarter + 1)) "$count")
echo "figure: memory: $count RSS samples, second-quarter median ${q2} KiB, last-quarter median ${q4} KiB"
e2e_check "enough samples ($count)" test "$count" -ge 12
e2e_check "memory flat: grew $((q4 - q2)) KiB (at most 3 MiB)" test "$q2" -gt 0 -a $((q4 - q2)) -le 3072

e2e_finish
