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
exec 3< <(exec "$QM_PYTHON" "$QM_ROOT/tests/server/test_server.py" --cert-dir "$QM_BUILD/test-ca")
server_pid=$!
read -r -t 120 port <&3 || qm_die "the test server did not start"
export QM_TEST_HTTP=127.0.0.1:$port
read -r -t 120 sport <&3 && [ -n "$sport" ] && export QM_TEST_HTTPS=127.0.0.1:$sport

lanes_file=$QM_RUN_BUILD/test-lanes.json
ids=
boots=()
for ((i = lanes - 1; i >= 0; i--)); do
  qm_start_xvfb
  export "QM_LANE_DISPLAY_$i=$DISPLAY"
  WINEPREFIX=$(qm_lane_prefix $i) "$QM_WINESERVER" -p >/dev/null 2>&1
  WINEPREFIX=$(qm_lane_prefix $i) "$QM_WINE" wineboot >"$QM_RUN_BUILD/lane$i-wineboot.log" 2>&1 &
  boots[i]=$!
  ids="{\"id\":\"$i\",\"slots\":1}${ids:+,}$ids"
done
for ((i = 0; i < lanes; i++)); do
  wait "${boots[i]}" || qm_die "wineboot failed in test lane $i (exit $?): $(tail -n 5 "$QM_RUN_BUILD/lane$i-wineboot.log")"
done
# Each lane's desktop is held for the whole run by a keeper (tests/tools/lane_keeper.cpp): without
# one, the desktop closes between two test programs and can be going away as the next one starts.
# A keeper ends by itself when this script ends and its input with it.
keeper=$QM_RUN_BUILD/tests/tools/lane_keeper.exe
for ((i = 0; i < lanes; i++)); do
  display_var=QM_LANE_DISPLAY_$i
  rm -f "$QM_RUN_BUILD/lane$i-keeper.out"
  exec {keeper_in}> >(WINEPREFIX=$(qm_lane_prefix $i) DISPLAY=${!display_var} exec "$QM_WINE" "$keeper" \
                        >"$QM_RUN_BUILD/lane$i-keeper.out" 2>&1)
done
for ((i = 0; i < lanes; i++)); do
  for ((t = 0; t < 600; t++)); do grep -q ready "$QM_RUN_BUILD/lane$i-keeper.out" 2>/dev/null && break; sleep 0.1; done
  grep -q ready "$QM_RUN_BUILD/lane$i-keeper.out" ||
    qm_die "test lane $i got no desktop: $(cat "$QM_RUN_BUILD/lane$i-keeper.out" 2>/dev/null)"
done
printf '{"version":{"major":1,"minor":0},"local":[{"lanes":[%s]}]}\n' "$ids" > "$lanes_file"
echo "quillmar: $lanes test lanes"
# Each suite's time limit is its TIMEOUT (tests/CMakeLists.txt); the one retry, for Wine's loader dying
# after every test passed, is scripts/wine-run.sh's, and its lines are gathered here from the log.
cd "$QM_RUN_BUILD" || exit 1
ctest --output-on-failure -j "$lanes" --resource-spec-file "$lanes_file" "$@"
status=$?
reruns=$(grep -a '^quillmar: rerun: ' Testing/Temporary/LastTest.log 2>/dev/null)
if [ -n "$reruns" ]; then
  echo "quillmar: $(wc -l <<<"$reruns") test program(s) run a second time:"
  echo "$reruns"
else
  echo "quillmar: no test program was run a second time"
fi
exit $status
