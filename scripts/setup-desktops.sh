#!/usr/bin/env bash
# Installs the desktops of the whole end-to-end matrix (tests/e2e/test_desktops.sh --all) that
# the everyday build and CI do not need: KDE's Wayland session, XWayland, and Python's GLib
# bindings, which pass a pipe to KDE's screenshot call.
set -euo pipefail
cd "$(dirname "$0")"
bash setup-deps.sh
exec bash install-packages kwin-wayland xwayland python3-gi
