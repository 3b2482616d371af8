#!/usr/bin/env bash
# Set-up if needed, build, and run every test under Wine on private Xvfb displays.
set -uo pipefail
cd "$(dirname "$0")"
. scripts/env.sh
. scripts/display.sh
qm_start "$QM_ROOT/test.sh" "$@"
qm_build
scripts/wine-prefix.sh || exit 1

# Lanes: each a display, a Wine prefix and a wineserver of its own, so test processes in
# different lanes run side by side without seeing each other's windows or pointer.
# QM_TEST_LANES sets their number; by default one for every two cores, from 2 to 4.
if [ -n "${QM_TEST_LANES:-}" ]; then
  lanes=$QM_TEST_LANES
else
  lanes=$(( $(nproc) / 2 )); (( lanes < 2 )) && lanes=2; (( lanes > 4 )) && lanes=4
fi
base_stamp=$(cat "$QM_PREFIX/.quillmar-ready" 2>/dev/null)
for ((i = 1; i < lanes; i++)); do
  copy=$(qm_lane_prefix $i)
  if [ "$(cat "$copy/.quillmar-ready" 2>/dev/null)" != "$base_stamp" ]; then
    rm -rf "$copy" && cp -a "$QM_PREFIX" "$copy" || qm_die "could not copy the Wine prefix to $copy"
  fi
done

server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  for ((i = 0; i < lanes; i++)); do WINEPREFIX=$(qm_lane_prefix $i) "$QM_WINESERVER" -k >/dev/null 2>&1; done
  qm_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM
qm_wine_env
# The test server on 127.0.0.1; the suites find it through QM_TEST_HTTP (host:port) and its
# HTTPS side (certificate from a test CA kept in the build area) through QM_TEST_HTTPS.
exec 3< <(exec python3 "$QM_ROOT/tests/server/test_server.py" --cert-dir "$QM_BUILD/test-ca")
server_pid=$!
read -r -t 10 port <&3 || qm_die "the test server did not start"
export QM_TEST_HTTP=127.0.0.1:$port
read -r -t 30 sport <&3 && [ -n "$sport" ] && export QM_TEST_HTTPS=127.0.0.1:$sport

lanes_file=$QM_RUN_BUILD/test-lanes.json
ids=
boots=()
for ((i = lanes - 1; i >= 0; i--)); do
  qm_start_xvfb
  export "QM_LANE_DISPLAY_$i=$DISPLAY"
  WINEPREFIX=$(qm_lane_prefix $i) "$QM_WINESERVER" -p >/dev/null 2>&1
  WINEPREFIX=$(qm_lane_prefix $i) "$QM_WINE" wineboot >/dev/null 2>&1 &
  boots+=($!)
  ids="{\"id\":\"$i\",\"slots\":1}${ids:+,}$ids"
done
wait "${boots[@]}"  # DISPLAY is lane 0's now
printf '{"version":{"major":1,"minor":0},"local":[{"lanes":[%s]}]}\n' "$ids" > "$lanes_file"
echo "quillmar: $lanes test lanes"
# Each suite's time limit is its TIMEOUT (tests/CMakeLists.txt); the one retry, for Wine's loader dying
# after every test passed, is scripts/wine-run.sh's.
cd "$QM_RUN_BUILD" && ctest --output-on-failure -j "$lanes" --resource-spec-file "$lanes_file" "$@"
