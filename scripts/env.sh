# Shared settings for setup, test and run. Sourced, never executed.
QM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QM_CACHE=${QUILLMAR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmar}

# The product is a 32-bit program. Machines whose kernel cannot execute 32-bit code
# (no IA-32 compat mode) still build it, but run tests and the demo from a 64-bit
# build of the same sources under wine64.
if [ -z "${QM_ARCH:-}" ]; then
  if [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    QM_ARCH=i686
  elif [ -x /usr/lib/wine/wine ] || [ -x /usr/lib/wine/wine64 ]; then
    # Wine is installed but its 32-bit loader does not start: no IA-32 execution here.
    if [ -e /lib/ld-linux.so.2 ] && ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then QM_ARCH=x86_64; else QM_ARCH=i686; fi
  else
    QM_ARCH=i686
  fi
fi
QM_BUILD=${QM_BUILD:-$QM_ROOT/build}
QM_RUN_BUILD=$QM_BUILD/$QM_ARCH
QM_PREFIX=${QM_PREFIX:-$QM_BUILD/wine-$QM_ARCH}
QM_LOCALE=$QM_BUILD/locale
if [ "$QM_ARCH" = i686 ]; then
  QM_WINE=/usr/lib/wine/wine;   QM_WINESERVER=/usr/lib/wine/wineserver32; QM_WINEARCH=win32
else
  QM_WINE=/usr/lib/wine/wine64; QM_WINESERVER=/usr/lib/wine/wineserver64; QM_WINEARCH=win64
fi

qm_wine_env() {
  export WINEPREFIX=$QM_PREFIX WINEARCH=$QM_WINEARCH WINESERVER=$QM_WINESERVER WINELOADER=$QM_WINE
  export LOCPATH=$QM_LOCALE
  { export LC_ALL=zh_CN.UTF-8; } 2>/dev/null
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"}
}

qm_die() { echo "quillmar: $*" >&2; exit 1; }
