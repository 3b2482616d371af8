#!/usr/bin/env bash
# Runs a Windows program of ours under the project's Wine prefix (CTest's emulator).
. "$(dirname "$0")/env.sh"
qm_wine_env
exec "$QM_WINE" "$@"
