#!/usr/bin/env bash
# Configures (once) and builds one target architecture: i686 (the product) or x86_64.
set -euo pipefail
. "$(dirname "$0")/env.sh"
arch=${1:-$QM_ARCH}
dir=$QM_BUILD/$arch
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$QM_ROOT" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$QM_ROOT/cmake/toolchain-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log" >&2; qm_die "cmake configure for $arch failed"; }
fi
# The build's own status decides (the filter may well print nothing).
status=0
cmake --build "$dir" ${QM_TARGET:+--target $QM_TARGET} | grep -v -e '^\[' -e '^-- ' -e '^ninja: no work to do' ||
  status=${PIPESTATUS[0]}
[ "$status" = 0 ] || qm_die "build for $arch failed"
