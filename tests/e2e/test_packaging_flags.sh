#!/usr/bin/env bash
# Our own flags: --help and --version (and -h and -v, the short forms) print and end with 0,
# anything else starting with "--" gives a short usage message and 2; the first flag decides, no
# display is needed, and a flag never lets the widget start (so it never reaches the start-up
# command line).
source "$(dirname "$0")/harness.sh"

# run_flags <args...>: runs the binary without any display; sets OUT, ERR and CODE.
run_flags() {
  env -i HOME="$E2E_TMP" XDG_CONFIG_HOME="$E2E_TMP/flags-config" "$KELVO_BIN" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
  CODE=$?
  OUT=$(cat "$E2E_TMP/out")
  ERR=$(cat "$E2E_TMP/err")
}

for flag in --help -h; do
  run_flags "$flag"
  e2e_eq "$flag exit code" 0 "$CODE"
  e2e_check "$flag prints the usage line first" test "$(head -n1 "$E2E_TMP/out")" == "Usage: kelvo [unhide | preferences]"
  e2e_check "$flag names unhide, preferences, -h, --help, -v and --version" sh -c "grep -q '^  unhide ' '$E2E_TMP/out' &&
    grep -q '^  preferences ' '$E2E_TMP/out' &&
    grep -q '^  -h, --help ' '$E2E_TMP/out' && grep -q '^  -v, --version ' '$E2E_TMP/out'"
  e2e_eq "$flag writes nothing to stderr" "" "$ERR"
done

for flag in --version -v; do
  run_flags "$flag"
  e2e_eq "$flag exit code" 0 "$CODE"
  e2e_eq "$flag output" "kelvo ${KELVO_VERSION:?KELVO_VERSION must name the project version}" "$OUT"
  e2e_eq "$flag writes nothing to stderr" "" "$ERR"
done

# Unknown flags, including near misses of the real ones.
for flag in --bogus --HELP --help=yes --versions -- --unhide; do
  run_flags "$flag"
  e2e_eq "'$flag' exit code" 2 "$CODE"
  e2e_eq "'$flag' prints nothing on stdout" "" "$OUT"
  e2e_check "'$flag' is named in the message" grep -qF -- "unknown option '$flag'" "$E2E_TMP/err"
  e2e_check "'$flag' gets the usage line" grep -qxF "Usage: kelvo [unhide | preferences]" "$E2E_TMP/err"
done

# The first flag decides, wherever it stands.
run_flags --version --bogus
e2e_eq "--version before an unknown flag" "0 kelvo $KELVO_VERSION" "$CODE $OUT"
run_flags --bogus --help
e2e_eq "unknown flag before --help" "2 " "$CODE $OUT"
run_flags unhide --help
e2e_eq "'unhide --help' prints help" 0 "$CODE"
e2e_check "'unhide --help' output is the help" grep -qxF "Usage: kelvo [unhide | preferences]" "$E2E_TMP/out"
run_flags -v --bogus
e2e_eq "-v before an unknown flag" "0 kelvo $KELVO_VERSION" "$CODE $OUT"

# With a display and a config folder, a flag still never starts the widget: no settings file,
# no unhide request.
e2e_start_x
e2e_fresh_config
for words in "unhide --help" "unhide --version" "unhide -h" "unhide -v" "--bogus unhide" "unhide --"; do
  # shellcheck disable=SC2086
  timeout 10 "$KELVO_BIN" $words >/dev/null 2>&1
  code=$?
  e2e_check "'$words' ends at once (exit $code)" test "$code" -eq 0 -o "$code" -eq 2
  e2e_check "'$words' leaves no settings file" test ! -e "$(e2e_settings_file)"
done

# Other single-dash words are not ours: they reach the start-up sequence as an ordinary command line.
e2e_fresh_config firstTimeRun=false
e2e_start_kelvo -x
e2e_check "'-x' starts the widget" e2e_wait_for 10 e2e_planet_mapped "$KELVO_PID"

e2e_finish
