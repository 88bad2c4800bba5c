#!/usr/bin/env bash
# True when every test that failed in the last CTest run of a sanitizer build failed only because
# LeakSanitizer's own helper died ("Tracer caught signal"): its check of the finished process never
# ran, so the run says nothing of leaks or of the test, whose checks had all passed. Any failed
# check, sanitizer report or found leak in any of them makes it false.
#   leak-checker-died.sh <build dir>
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 1
awk '
  /^[0-9]+\/[0-9]+ Test: / { tracer = 0; other = 0; next }
  /Tracer caught signal/ { tracer = 1 }
  /FAIL|ERROR: AddressSanitizer|ERROR: LeakSanitizer: detected|runtime error|Timeout|Exception/ { other = 1 }
  /^Test Failed\./ { failed++; if (tracer && !other) died++ }
  END { exit !(failed > 0 && died == failed) }
' "$log"
