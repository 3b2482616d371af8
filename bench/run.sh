#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine on a private Xvfb display, with the test server
# on 127.0.0.1 (QM_TEST_HTTP) and the demo maker server (QUILLMAR_SERVER).
# ./bench/run.sh [name]   runs one benchmark; without a name, all of them.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh
. scripts/display.sh
qm_start "$QM_ROOT/bench/run.sh" "$@"
QM_TARGET=qm_bench scripts/build.sh "$QM_ARCH" || exit 1
scripts/wine-prefix.sh || exit 1
qm_wine_env
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  "$QM_WINESERVER" -k >/dev/null 2>&1
  qm_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM
qm_start_xvfb
exec 3< <(exec "$QM_PYTHON" tests/server/test_server.py)
pids+=($!)
read -r -t 10 port <&3 || qm_die "the test server did not start"
export QM_TEST_HTTP=127.0.0.1:$port
exec 4< <(exec "$QM_PYTHON" server/demo_server.py)
pids+=($!)
read -r -t 10 port <&4 || qm_die "the demo maker server did not start"
export QUILLMAR_SERVER=127.0.0.1:$port
"$QM_WINESERVER" -p >/dev/null 2>&1
"$QM_WINE" "$QM_RUN_BUILD/bench/qm_bench.exe" "$@"
