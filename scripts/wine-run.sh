#!/usr/bin/env bash
# Runs a Windows program of ours under the project's Wine prefix (CTest's emulator).
# wine-run.sh --arch=ARCH program args...: the toolchain names the build's own architecture.
# Under test.sh a test runs in the lane CTest gave it: that lane's display and Wine prefix.
case ${1:-} in --arch=*) QM_ARCH_GIVEN=${1#--arch=}; shift ;; esac
. "$(dirname "$0")/env.sh"
if [ -n "${CTEST_RESOURCE_GROUP_0_LANES:-}" ]; then
  lane=${CTEST_RESOURCE_GROUP_0_LANES#id:}; lane=${lane%%,*}
  QM_PREFIX=$(qm_lane_prefix "$lane")
  display_var=QM_LANE_DISPLAY_$lane
  [ -n "${!display_var:-}" ] && export DISPLAY=${!display_var}
fi
qm_wine_env
[ -n "${CTEST_RESOURCE_GROUP_0_LANES:-}" ] || exec "$QM_WINE" "$@"

# A test program is run once more in one case only: Wine's own loader now and then dies of a
# signal while the process exits, after every test in it passed (seen about once in 150-300
# starts). Its output then says "[  PASSED  ]" and no "[  FAILED  ]". Any other failure stands.
out=$(mktemp "${TMPDIR:-/tmp}/quillmar-test.XXXXXX") || exit 1
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
  "$QM_WINE" "$@" | tee "$out"
  status=${PIPESTATUS[0]}
  case $status in 132|134|135|139) died=1 ;; *) died= ;; esac  # SIGILL, SIGABRT, SIGBUS, SIGSEGV
  if [ -n "$died" ] && grep -q '^\[  PASSED  \]' "$out" && ! grep -q '^\[  FAILED  \]' "$out" && (( attempt == 1 )); then
    echo "quillmar: every test passed, then Wine's loader died of signal $((status - 128)) at exit: running the program once more" >&2
    continue
  fi
  exit "$status"
done
