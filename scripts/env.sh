# Shared settings for setup, test and run. Sourced, never executed.
QM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QM_CACHE=${QUILLMAR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmar}

# The product is a 32-bit program. Machines whose kernel cannot execute 32-bit code
# (no IA-32 compat mode) still build it, but run tests and the demo from a 64-bit
# build of the same sources under wine64. Which build runs can only be told once Wine is
# installed, so the scripts call qm_choose_arch again after scripts/setup.sh.
QM_ARCH_GIVEN=${QM_ARCH_GIVEN-${QM_ARCH:-}}
qm_choose_arch() {
  if [ -n "$QM_ARCH_GIVEN" ]; then
    QM_ARCH=$QM_ARCH_GIVEN; QM_ARCH_WHY="QM_ARCH=$QM_ARCH_GIVEN was given: testing the $QM_ARCH build"
  elif [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    QM_ARCH=i686; QM_ARCH_WHY="this machine runs 32-bit programs: testing the i686 build (the product)"
  elif [ -e /lib/ld-linux.so.2 ] && ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    QM_ARCH=x86_64; QM_ARCH_WHY="this machine cannot run 32-bit programs: testing the x86_64 build"
  else
    QM_ARCH=i686; QM_ARCH_WHY="testing the i686 build (the product)"
  fi
  QM_RUN_BUILD=$QM_BUILD/$QM_ARCH
  QM_PREFIX=${QM_PREFIX_GIVEN:-$QM_BUILD/wine-$QM_ARCH}
  if [ "$QM_ARCH" = i686 ]; then
    QM_WINE=/usr/lib/wine/wine;   QM_WINESERVER=/usr/lib/wine/wineserver32; QM_WINEARCH=win32
  else
    QM_WINE=/usr/lib/wine/wine64; QM_WINESERVER=/usr/lib/wine/wineserver64; QM_WINEARCH=win64
  fi
}
QM_BUILD=${QM_BUILD:-$QM_ROOT/build}
QM_PREFIX_GIVEN=${QM_PREFIX_GIVEN-${QM_PREFIX:-}}
QM_LOCALE=$QM_BUILD/locale
qm_choose_arch

qm_wine_env() {
  export WINEPREFIX=$QM_PREFIX WINEARCH=$QM_WINEARCH WINESERVER=$QM_WINESERVER WINELOADER=$QM_WINE
  export LOCPATH=$QM_LOCALE
  { export LC_ALL=zh_CN.UTF-8; } 2>/dev/null
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"}
}

# Lane 0 of the tests uses the prefix itself; the others, copies of it.
qm_lane_prefix() { if [ "$1" = 0 ]; then echo "$QM_PREFIX"; else echo "$QM_PREFIX-lane$1"; fi; }

qm_die() { echo "quillmar: $*" >&2; exit 1; }
