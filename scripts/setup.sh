#!/usr/bin/env bash
# Idempotent set-up: packages, locale, libjpeg-turbo, Wine prefix. Quiet when all is in place.
set -euo pipefail
. "$(dirname "$0")/env.sh"

packages=(wine wine64 gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix mingw-w64-i686-dev
  binutils-mingw-w64-i686 gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  binutils-mingw-w64-x86-64 cmake ninja-build googletest xvfb x11-utils imagemagick fonts-wqy-microhei
  fonts-wine locales nasm dpkg-dev openssl python3 xdotool)
packages_i386=(wine32:i386)

missing=()
for p in "${packages[@]}" "${packages_i386[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  [ "$(id -u)" = 0 ] || qm_die "missing packages: ${missing[*]}; run ./test.sh once as root (or: sudo apt-get install ${missing[*]})"
  echo "quillmar: installing ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null || qm_die "apt-get update failed; check the network and /etc/apt/sources.list.d"
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >"$QM_ROOT/.apt-install.log" 2>&1 \
    || qm_die "apt-get install failed; see $QM_ROOT/.apt-install.log"
  rm -f "$QM_ROOT/.apt-install.log"
fi

# zh_CN.UTF-8 in a folder of our own: Wine then uses code page 936 and opens non-ASCII file names.
if [ ! -e "$QM_LOCALE/zh_CN.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$QM_LOCALE"
  localedef -i zh_CN -f UTF-8 "$QM_LOCALE/zh_CN.UTF-8" >/dev/null 2>&1 || [ -e "$QM_LOCALE/zh_CN.UTF-8/LC_CTYPE" ] \
    || qm_die "localedef -i zh_CN -f UTF-8 failed; install the 'locales' package"
fi

# libjpeg-turbo from Debian's source package, cross-built once per target and kept outside the build tree.
for triple in i686-w64-mingw32 x86_64-w64-mingw32; do
  "$QM_ROOT/scripts/build-libjpeg.sh" "$triple"
done

"$QM_ROOT/scripts/wine-prefix.sh"
