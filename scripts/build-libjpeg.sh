#!/usr/bin/env bash
# Cross-builds libjpeg-turbo for one mingw target from Debian's source package into the cache.
set -euo pipefail
. "$(dirname "$0")/env.sh"
triple=$1
out=$QM_CACHE/libjpeg-turbo-$triple
[ -f "$out/lib/libjpeg.a" ] && exit 0

src=$QM_CACHE/src
if ! ls -d "$src"/libjpeg-turbo-*/ >/dev/null 2>&1; then
  if ! apt-cache showsrc libjpeg-turbo >/dev/null 2>&1 || [ -z "$(apt-cache showsrc libjpeg-turbo 2>/dev/null)" ]; then
    [ "$(id -u)" = 0 ] || qm_die "no deb-src entry for libjpeg-turbo; run ./test.sh once as root"
    list=/etc/apt/sources.list.d/debian.sources
    [ -f "$list" ] || qm_die "cannot add a deb-src entry: $list not found; add one for Debian main by hand"
    sed 's/^Types: deb$/Types: deb-src/' "$list" > /etc/apt/sources.list.d/quillmar-src.sources
    apt-get update -qq >/dev/null || qm_die "apt-get update failed after adding deb-src"
  fi
  mkdir -p "$src"
  (cd "$src" && apt-get source -qq --download-only libjpeg-turbo >/dev/null 2>&1) \
    || qm_die "apt-get source libjpeg-turbo failed; check deb-src entries and the network"
  (cd "$src" && dpkg-source -x --no-check libjpeg-turbo_*.dsc >/dev/null 2>&1) \
    || qm_die "unpacking libjpeg-turbo source failed (dpkg-source); install dpkg-dev"
fi
srcdir=$(ls -d "$src"/libjpeg-turbo-*/ | head -n 1)
bdir=$QM_CACHE/build-libjpeg-$triple
rm -rf "$bdir"
cmake -S "$srcdir" -B "$bdir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$QM_ROOT/cmake/toolchain-${triple%%-*}.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON \
  -DCMAKE_INSTALL_PREFIX="$out" -DQM_NO_EMULATOR=ON >"$bdir.log" 2>&1 \
  && cmake --build "$bdir" --target install >>"$bdir.log" 2>&1 \
  || qm_die "libjpeg-turbo cross-build for $triple failed; see $bdir.log"
rm -rf "$bdir" "$bdir.log"
