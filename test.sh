#!/usr/bin/env bash
# Set-up if needed, build, and run every test under Wine on a private Xvfb display.
set -uo pipefail
cd "$(dirname "$0")"
. scripts/env.sh
. scripts/display.sh
scripts/setup.sh || exit 1
qm_choose_arch  # Wine is installed now: its 32-bit loader tells which build can run
echo "quillmar: $QM_ARCH_WHY"
scripts/build.sh i686 || exit 1                       # the product, always
[ "$QM_ARCH" = i686 ] || scripts/build.sh "$QM_ARCH" || exit 1

qm_wine_env
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  "$QM_WINESERVER" -k >/dev/null 2>&1
  qm_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM
qm_start_xvfb
# The test server on 127.0.0.1; the suites find it through QM_TEST_HTTP (host:port) and its
# HTTPS side (certificate from a test CA kept in the build area) through QM_TEST_HTTPS.
exec 3< <(exec python3 "$QM_ROOT/tests/server/test_server.py" --cert-dir "$QM_BUILD/test-ca")
server_pid=$!
read -r -t 10 port <&3 || qm_die "the test server did not start"
export QM_TEST_HTTP=127.0.0.1:$port
read -r -t 30 sport <&3 && [ -n "$sport" ] && export QM_TEST_HTTPS=127.0.0.1:$sport
"$QM_WINESERVER" -p >/dev/null 2>&1
"$QM_WINE" wineboot >/dev/null 2>&1
# Wine's own loader now and then dies of SIGSEGV while a test process exits, after every test in it
# has passed (seen about once in 150-300 starts of the HTTP suite): a test that fails is run once more,
# and its first output stays in the log.
cd "$QM_RUN_BUILD" && ctest --output-on-failure --timeout 300 --repeat until-pass:2 "$@"
