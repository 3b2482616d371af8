#!/usr/bin/env bash
# Runs a Windows program of ours under the project's Wine prefix (CTest's emulator).
# wine-run.sh --arch=ARCH program args...: the toolchain names the build's own architecture.
case ${1:-} in --arch=*) QM_ARCH_GIVEN=${1#--arch=}; shift ;; esac
. "$(dirname "$0")/env.sh"
qm_wine_env
exec "$QM_WINE" "$@"
