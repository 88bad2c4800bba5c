#!/usr/bin/env bash
# Prints deb-src entries (deb822 format) for the Debian release this machine installs from,
# taken from its own configured deb entries, so the sources come from the same mirror.
# Usage: deb-src-entries.sh [apt-dir] [codename]   (defaults: /etc/apt and this system's release)
# Entries for other suites (third-party repositories) are left out: they rarely carry sources.
set -euo pipefail

apt_dir=${1:-/etc/apt}
codename=${2:-}
if [ -z "$codename" ] && [ -r /etc/os-release ]; then
  codename=$(. /etc/os-release && printf '%s' "${VERSION_CODENAME:-}")
fi

files=()
[ -f "$apt_dir/sources.list" ] && files+=("$apt_dir/sources.list")
for f in "$apt_dir"/sources.list.d/*.list "$apt_dir"/sources.list.d/*.sources; do
  [ -f "$f" ] && files+=("$f")
done
[ ${#files[@]} -gt 0 ] || exit 0

awk -v codename="$codename" '
function keep_suites(list,    n, i, out, s) {
  n = split(list, s, /[ \t]+/); out = ""
  for (i = 1; i <= n; i++) {
    if (s[i] == "") continue
    if (codename == "" || s[i] == codename || index(s[i], codename "-") == 1 || index(s[i], codename "/") == 1)
      out = out (out == "" ? "" : " ") s[i]
  }
  return out
}
function emit(uris, suites, comps, signed,    kept) {
  kept = keep_suites(suites)
  if (kept == "" || uris == "") return
  if (printed++) print ""
  print "Types: deb-src"
  print "URIs: " uris
  print "Suites: " kept
  if (comps != "") print "Components: " comps
  if (signed != "") print "Signed-By:" (signed ~ /^\n/ ? "" : " ") signed
}
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
function flush(    t, n, i, isdeb) {
  if (nf == 0) return
  n = split(F["types"], t, /[ \t]+/); isdeb = 0
  for (i = 1; i <= n; i++) if (t[i] == "deb") isdeb = 1
  if (isdeb && tolower(F["enabled"]) != "no")
    emit(F["uris"], F["suites"], F["components"], F["signed-by"])
  delete F; nf = 0; last = ""
}
FNR == 1 { flush(); sources = (FILENAME ~ /\.sources$/) }
sources {
  if ($0 ~ /^[ \t]*#/) next
  if ($0 ~ /^[ \t]*$/) { flush(); next }
  if ($0 ~ /^[ \t]/ && last != "") { F[last] = F[last] "\n" $0; next }
  p = index($0, ":"); if (p == 0) next
  last = tolower(trim(substr($0, 1, p - 1))); F[last] = trim(substr($0, p + 1)); nf++
  next
}
{
  line = $0; sub(/#.*/, "", line)
  if (line !~ /^[ \t]*deb[ \t]/) next
  signed = ""
  if (match(line, /\[[^]]*\]/)) {
    opts = substr(line, RSTART + 1, RLENGTH - 2)
    line = substr(line, 1, RSTART - 1) substr(line, RSTART + RLENGTH)
    n = split(opts, o, /[ \t]+/)
    for (i = 1; i <= n; i++) if (o[i] ~ /^signed-by=/) signed = substr(o[i], 11)
  }
  n = split(trim(line), w, /[ \t]+/)
  if (n < 3) next
  comps = ""
  for (i = 4; i <= n; i++) comps = comps (comps == "" ? "" : " ") w[i]
  emit(w[2], w[3], comps, signed)
}
END { flush() }
' "${files[@]}"
