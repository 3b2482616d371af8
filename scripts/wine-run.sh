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

# A test program is run once more in two cases only, each an accident of the platform:
# - Wine's own loader now and then dies of a signal while the process exits, after every test
#   in it passed (seen about once in 150-300 starts). Its output then says "[  PASSED  ]" and no
#   "[  FAILED  ]".
# - Under the emulator, on a loaded machine, qemu-i386 can now and then refuse an ordinary
#   instruction of a Wine library (seen once: a plain mov in urlmon), and Wine reports an
#   "Unhandled illegal instruction" with no test failed. Run natively, such a report stands.
# Any other failure stands. The output is read as it passes, not kept in a file: a time-out
# kills this script with no chance to clean up after itself.
for attempt in 1 2; do
  "$QM_WINE" "$@" 2>&1 | awk '{ print; fflush() } /^\[  PASSED  \]/ { passed = 1 } /^\[  FAILED  \]/ { failed = 1 }
                         /^wine: Unhandled illegal instruction/ { refused = 1 }
                         END { exit passed && !failed ? 0 : refused && !failed ? 2 : 1 }'
  statuses=("${PIPESTATUS[@]}")
  status=${statuses[0]}
  case $status in 132|134|135|139) died=1 ;; *) died= ;; esac  # SIGILL, SIGABRT, SIGBUS, SIGSEGV
  # test.sh gathers the rerun lines from the suites' log, so each run tells how often they come.
  if [ -n "$died" ] && [ "${statuses[1]}" = 0 ] && (( attempt == 1 )); then
    echo "quillmar: rerun: $(basename "$1") ${*:2}: every test passed, then Wine's loader died of signal $((status - 128)) at exit: running the program once more"
    continue
  fi
  if [ -n "${QM_EMULATED:-}" ] && [ "${statuses[1]}" = 2 ] && (( attempt == 1 )); then
    echo "quillmar: rerun: $(basename "$1") ${*:2}: the emulator stopped it at an instruction it would not run, no test had failed: running the program once more"
    continue
  fi
  exit "$status"
done
