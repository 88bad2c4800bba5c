#!/usr/bin/env bash
# The whole desktop matrix, before a release: every setup of test_desktops.sh one after the other,
# then a table of setup x group of checks (pass, FAIL, n/p where the desktop gives no means to make
# a check) with the time each setup took. Installs the desktops not installed yet first.
#   tests/e2e/test_desktops.sh --all [PATTERN]   (only setups whose line matches PATTERN)
# KELVO_BIN and KELVO_X_DESKTOP name the binaries (default: build/ of the checkout).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
pattern=${1:-.}
export KELVO_BIN=${KELVO_BIN:-$root/build/kelvo}
export KELVO_X_DESKTOP=${KELVO_X_DESKTOP:-$root/build/tests/e2e/x_desktop}
export QT_QPA_PLATFORM=xcb
bash "$root/scripts/setup-desktops.sh" >/dev/null || { echo "installing the desktops failed" >&2; exit 1; }
[ -x "$KELVO_BIN" ] && [ -x "$KELVO_X_DESKTOP" ] || { echo "build kelvo and x_desktop first" >&2; exit 1; }

# window manager, device pixel ratio, compositor
setups=(
  "openbox 1 none" "openbox 1.5 picom" "openbox 2 xcompmgr"
  "xfwm4 1 xfwm4" "xfwm4 1.5 xfwm4"
  "mutter 1 mutter" "mutter 1.5 mutter"
  "kwin 1 kwin" "kwin 1.5 kwin"
  "kwin-wayland 1 wayland" "kwin-wayland 1.5 wayland"
  "mutter-wayland 1 wayland" "mutter-wayland 1.5 wayland"
)
groups=("picture and clicks" drags "help window" "preferences window" "levels and taskbar")
heads=("picture, clicks" drags help prefs "levels, taskbar")

logs=$(mktemp -d /tmp/kelvo-desktops.XXXXXX)
rows=() failed=0
for setup in "${setups[@]}"; do
  grep -q -- "$pattern" <<<"$setup" || continue
  log="$logs/${setup// /_}.log"
  echo "--- $setup" >&2
  start=$SECONDS
  bash "$here/test_desktops.sh" $setup >"$log" 2>&1
  rc=$?
  took=$((SECONDS - start))
  [ $rc -eq 0 ] || failed=1
  # A cell: FAIL when a check of the group failed, n/p when none could be made, pass otherwise
  # (with the number not possible beside it).
  row=$(awk -v groups="$(printf '%s|' "${groups[@]}")" '
    BEGIN { n = split(groups, g, "|") - 1; cur = "" }
    /^== / { cur = substr($0, 4); next }
    /^ok: / { ok[cur]++ } /^FAIL: / { bad[cur]++ } /^not possible: / { np[cur]++ }
    END {
      for (i = 1; i <= n; i++) {
        c = g[i]
        if (bad[c]) cell = "FAIL " bad[c]
        else if (ok[c]) cell = "pass" (np[c] ? " (" np[c] " n/p)" : "")
        else if (np[c]) cell = "n/p"
        else cell = "FAIL (no check)"
        printf "| %s ", cell
      }
      # Failures before the first group: the session did not start.
      if (bad[""]) printf "| FAIL: %d at the start ", bad[""]
    }' "$log")
  rows+=("| $setup $row| ${took} s |")
done

printf '| setup '; printf '| %s ' "${heads[@]}"; echo '| time |'
printf '|---'; printf '|---%.0s' "${heads[@]}"; echo '|---|'
printf '%s\n' "${rows[@]}"
echo
echo "Not possible on a desktop (the reason follows each):"
grep -h '^not possible: ' "$logs"/*.log 2>/dev/null | sed 's/^not possible: /- /' | sort -u
if [ $failed -ne 0 ]; then
  echo
  echo "Failed checks (logs in $logs):"
  grep -h '^FAIL: ' "$logs"/*.log | sed 's/^/- /'
  exit 1
fi
rm -rf "$logs"
