#!/usr/bin/env bash
# Idempotent set-up: packages, locale, libjpeg-turbo. Quiet when all is in place. The Wine prefix
# is made by the scripts that run Wine (scripts/wine-prefix.sh), once they know which build runs.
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

# Where the kernel cannot run 32-bit programs, the product runs under qemu-user's emulator. Debian 12's
# own (7.2) makes every Wine start take minutes; bookworm-backports has 10. Only the package: it is
# registered for 32-bit programs inside the scripts' own namespace, never for the whole machine.
if [ "$QM_ARCH_GIVEN" != x86_64 ] && ! qm_runs_32bit_natively && ! qm_qemu_recent && qm_private_binfmt_possible; then
  [ "$(id -u)" = 0 ] || qm_die "this machine cannot run 32-bit programs; run ./test.sh once as root to install qemu-user from bookworm-backports (or: QM_ARCH=x86_64 ./test.sh)"
  echo "quillmar: installing qemu-user from bookworm-backports (this machine cannot run 32-bit programs)"
  if ! grep -rqs 'bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm-backports' 'Components: main' \
      'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' > /etc/apt/sources.list.d/quillmar-backports.sources
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null || qm_die "apt-get update failed; check the network and /etc/apt/sources.list.d"
  apt-get install -y -qq -t bookworm-backports --no-install-recommends qemu-user >"$QM_ROOT/.apt-install.log" 2>&1 \
    || qm_die "installing qemu-user from bookworm-backports failed; see $QM_ROOT/.apt-install.log"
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
