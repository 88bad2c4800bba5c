#!/usr/bin/env bash
# Prints, for each test that failed in a CTest run, the lines of its output that say why: failed
# checks with their places and values, sanitizer reports and the first frames of their stacks.
# A log that keeps only its last lines still shows the reason this way.
#   failure-digest.sh <build dir>
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
echo "==== why tests failed in $1 ===="
awk '
  /^[0-9]+\/[0-9]+ Test: / { name = $3; n = 0; delete lines; next }
  /^Test Failed\.|^Test time/ { if ($0 ~ /^Test Failed/) flush() ; next }
  {
    if ($0 ~ /FAIL|Loc: |Actual |Expected |ERROR|Sanitizer|runtime error|^ *#[0-9] |not ok|Timeout|Exception|assert/)
      if (n < 40) lines[n++] = $0
  }
  function flush(  i) {
    print "---- " name
    if (n == 0) print "(no failed check in its output; see the full output above)"
    for (i = 0; i < n; i++) print lines[i]
  }
' "$log"
