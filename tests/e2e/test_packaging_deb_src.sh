#!/usr/bin/env bash
# The Windows build's setup adds deb-src entries made from the machine's own deb entries: same
# mirror, suites and keys, in either format apt reads; other releases' repositories left out.
# (The fixtures use local file: archives, so that no server is named here either.)
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/windows/deb-src-entries.sh"
tmp=$(mktemp -d /tmp/kelvo-debsrc.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failed=0
check() {
  if [ "$2" == "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: expected
$2
got
$3" >&2; failed=1; fi
}

mkdir -p "$tmp/one/sources.list.d" "$tmp/deb822/sources.list.d" "$tmp/none/sources.list.d"
cat > "$tmp/one/sources.list" <<'SRC'
# a comment
deb [arch=amd64 signed-by=/k.gpg] file:/srv/mirror/debian bookworm main contrib # note
deb-src file:/srv/other/debian bookworm main
deb file:/srv/vendor/apt stable main
deb file:/srv/mirror/debian-security bookworm-security main
SRC
check "one-line entries" "Types: deb-src
URIs: file:/srv/mirror/debian
Suites: bookworm
Components: main contrib
Signed-By: /k.gpg

Types: deb-src
URIs: file:/srv/mirror/debian-security
Suites: bookworm-security
Components: main" "$(bash "$script" "$tmp/one" bookworm)"

cat > "$tmp/deb822/sources.list.d/debian.sources" <<'SRC'
Types: deb
# a comment inside the stanza
URIs: file:/srv/near/debian
Suites: bookworm bookworm-updates sid
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 -----END PGP PUBLIC KEY BLOCK-----

Enabled: no
Types: deb
URIs: file:/srv/off/debian
Suites: bookworm
SRC
echo 'deb file:/srv/ignored/debian bookworm main' > "$tmp/deb822/sources.list.d/old.list.disabled"
check "deb822 stanzas" "Types: deb-src
URIs: file:/srv/near/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 -----END PGP PUBLIC KEY BLOCK-----" "$(bash "$script" "$tmp/deb822" bookworm)"

check "no sources, no entry" "" "$(bash "$script" "$tmp/none" bookworm)"
check "the script names no server" "" "$(grep -o 'https\?://[^ ]*' "$script" "$(dirname "$script")/setup-deps.sh")"
[ "$failed" -eq 0 ] && echo "all checks passed"
exit "$failed"
