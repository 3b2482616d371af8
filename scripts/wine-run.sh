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
exec "$QM_WINE" "$@"
