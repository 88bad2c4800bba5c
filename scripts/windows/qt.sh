# Sourced by the Windows scripts: where the cross-built Qt lives and how it is made.
#
# Debian has no Qt built for MinGW, but it has the source of its own Qt packages. This builds
# from that source only what Kelvo uses (Core, Gui, Widgets, Test and the Windows platform
# plugin) with Debian's own moc, rcc and uic as host tools, and installs the result below
# ~/.cache/kelvo, in a folder named after a hash of everything that shapes it, so it is built
# once per machine (roughly half an hour on two cores).

kelvo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
qt_version=6.4.2
qt_toolchain_src="$kelvo_root/cmake/mingw-w64-x86_64.cmake"

# tabletevent: Debian's source lacks the Wintab header. opengl stays on (dynamic): the 6.4.2
# Windows platform plugin does not compile without it. offscreen needs freetype, so that stays.
qt_options=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_zstd=OFF
  -DFEATURE_androiddeployqt=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DINPUT_opengl=dynamic
)

qt_options_hash() {
  { printf '%s\n' "$qt_version" "${qt_options[@]}"; cat "$qt_toolchain_src"; } |
    sha256sum | cut -c1-12
}

qt_cache_root="${KELVO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvo}"
qt_prefix="$qt_cache_root/qt-mingw-$qt_version-$(qt_options_hash)"

# The cache is complete only once the build wrote this marker as its last step.
qt_cache_ready() { [ -f "$qt_prefix/.kelvo-complete" ] && [ -x "$qt_prefix/bin/qt-cmake" ]; }

qt_build_cache() {
  local scratch="$qt_cache_root/qt-build-$qt_version"
  local src_dir="$scratch/src"
  local build_dir="$scratch/build"
  mkdir -p "$scratch"
  if [ ! -d "$src_dir/qt6-base-$qt_version+dfsg" ]; then
    rm -rf "$src_dir" && mkdir -p "$src_dir"
    (cd "$src_dir" && apt-get source qt6-base >/dev/null 2>&1)
    [ -d "$src_dir/qt6-base-$qt_version+dfsg" ] || { echo "apt-get source qt6-base gave no $qt_version source" >&2; return 1; }
  fi
  # A build that was cut short (a closed session, a reboot) goes on where it stopped, as long as
  # it was started with the same options.
  if [ "$(cat "$build_dir/.kelvo-options" 2>/dev/null)" != "$(qt_options_hash)" ]; then
    rm -rf "$build_dir"
  fi
  rm -rf "$qt_prefix"
  mkdir -p "$qt_prefix" "$build_dir"
  qt_options_hash >"$build_dir/.kelvo-options"
  # Qt's qt-cmake loads the toolchain it was built with: keep a copy inside the cache.
  cp "$qt_toolchain_src" "$qt_prefix/mingw-w64-x86_64.cmake"
  cmake -S "$src_dir/qt6-base-$qt_version+dfsg" -B "$build_dir" "${qt_options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix"
  cmake --build "$build_dir" -j"${KELVO_JOBS:-2}"
  cmake --install "$build_dir"
  touch "$qt_prefix/.kelvo-complete"
  rm -rf "$build_dir"
}
