#!/usr/bin/env bash
# Installs the Debian packages the Windows build and its tests need: the MinGW-w64 cross
# compiler, what Qt's own build uses, NSIS for the installer, and Wine to run the result.
# Also adds deb-src entries beside the machine's own deb entries, so the Qt source of Debian's Qt packages
# can be fetched with `apt-get source`.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  cmake ninja-build perl python3 dpkg-dev xz-utils
  nsis zip unzip
  wine wine64 xvfb openbox xdotool x11-utils imagemagick
  # the unit tests under Wine draw text with the same faces as on Linux
  fonts-dejavu-core fonts-dejavu-extra
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
apt_get() { $sudo apt-get -o DPkg::Lock::Timeout=900 "$@"; }

# deb-src for the same mirror and suites as the machine's own deb entries.
src_list=/etc/apt/sources.list.d/kelvo-debian-src.sources
added_src=0
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  entries=$("$(dirname "$0")/deb-src-entries.sh")
  if [ -z "$entries" ]; then
    echo "No deb entry for this release in /etc/apt: add a deb-src entry by hand" >&2
    exit 1
  fi
  printf '%s\n' "$entries" | $sudo tee "$src_list" >/dev/null
  added_src=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$added_src" -eq 1 ]; then
  apt_get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
