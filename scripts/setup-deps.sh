#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libcanberra-dev libxcb1-dev libxcb-shape0-dev libxcb-xfixes0-dev libxcb-damage0-dev libxcb-res0-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35
  xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick
  # the accessibility test: a session bus (dbus-run-session, dbus-send), the AT-SPI registry and
  # Debian's Python client for it
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  # the screen reader test: Orca, run with its speech turned off and its spoken lines logged, so
  # that it needs no speech server and no audio device
  orca
  # the desktops of the end-to-end matrix: compositing managers and the window managers of Xfce,
  # GNOME and KDE (KWin with the frame KDE users see)
  xcompmgr picom xfwm4 mutter kwin-x11 kwin-style-breeze
  clang libclang-rt-dev libbenchmark-dev
  # the layout and static checks: scripts/format and scripts/tidy
  clang-format-14 clang-tidy-14
  desktop-file-utils appstream
  # the Debian package (dpkg-dev, file), the distribution's checks of it (lintian) and the
  # checks of what it installs
  dpkg-dev file lintian man-db strace libglib2.0-bin
)

exec bash "$(dirname "$0")/install-packages" "${packages[@]}"
