# Shared settings for setup, test and run. Sourced, never executed.
QM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QM_CACHE=${QUILLMAR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmar}
QM_BUILD=${QM_BUILD:-$QM_ROOT/build}
QM_PREFIX_GIVEN=${QM_PREFIX_GIVEN-${QM_PREFIX:-}}
QM_LOCALE=$QM_BUILD/locale
# Debian's own Python (the set-up installs it) runs the local servers: a python3 found earlier on
# the PATH may be a version manager's shim, slow to start and sensitive to the locale the tests set.
QM_PYTHON=/usr/bin/python3; [ -x "$QM_PYTHON" ] || QM_PYTHON=python3

# The product is a 32-bit program, and it is what the tests and the demo run: natively where
# the kernel executes 32-bit code, else under the user-mode emulator qemu-i386, registered for
# 32-bit ELF programs only inside a user and mount namespace of the scripts' own (binfmt_misc
# there is private to the namespace; the machine's own answer stays as it was). Where neither
# works, a 64-bit build of the same sources runs under wine64. Which can only be told once Wine
# is installed, so the scripts call qm_choose_arch again after scripts/setup.sh.
QM_ARCH_GIVEN=${QM_ARCH_GIVEN-${QM_ARCH:-}}
QM_QEMU_I386=${QM_QEMU_I386:-/usr/bin/qemu-i386}
QM_QEMU_MIN_MAJOR=10  # older ones take Wine's address-space reservation as a hint: minutes a start

qm_runs_32bit_natively() {
  [ -z "${QM_EMULATED:-}" ] && [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1
}
qm_qemu_version() {  # prints the major.minor.patch of qemu-i386, nothing when it is missing
  [ -x "$QM_QEMU_I386" ] && "$QM_QEMU_I386" --version 2>/dev/null | sed -n '1s/^qemu-i386 version \([0-9.]*\).*/\1/p'
}
qm_qemu_recent() { local v; v=$(qm_qemu_version); [ -n "$v" ] && [ "${v%%.*}" -ge "$QM_QEMU_MIN_MAJOR" ]; }
# Mounts this namespace's own binfmt_misc (a fresh one: one inherited from the machine is the
# machine's own) and has it run 32-bit x86 ELF programs through the emulator. Flag F opens the
# emulator now, so it serves every later child. The kernel reads the \x escapes itself.
QM_REGISTER_EMULATOR='mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null &&
  printf %s ":qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:$0:F" \
    > /proc/sys/fs/binfmt_misc/register 2>/dev/null'
qm_register_emulator() { sh -c "$QM_REGISTER_EMULATOR" "$QM_QEMU_I386"; }
# Whether a namespace of our own can have a binfmt_misc (kernel 6.7 and later, user namespaces allowed).
qm_private_binfmt_possible() {
  unshare --user --map-root-user --mount mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc >/dev/null 2>&1
}
qm_emulator_works() {
  qm_qemu_recent || return 1
  timeout 60 unshare --user --map-root-user --mount sh -c "$QM_REGISTER_EMULATOR && /usr/lib/wine/wine --version" \
    "$QM_QEMU_I386" >/dev/null 2>&1
}

# qm_choose_arch [quick]: quick leaves the emulator untried (the choice made when sourced).
qm_choose_arch() {
  QM_NEEDS_EMULATOR=
  if [ "$QM_ARCH_GIVEN" = x86_64 ]; then
    QM_ARCH=x86_64; QM_ARCH_WHY="QM_ARCH=x86_64 was given: the x86_64 build runs, under wine64"
  elif [ -n "${QM_EMULATED:-}" ]; then
    QM_ARCH=i686  # re-run inside the namespace that qm_enter_emulator made; the outer run said why
  elif qm_runs_32bit_natively; then
    QM_ARCH=i686; QM_ARCH_WHY="the i686 build (the product) runs natively: this machine runs 32-bit programs"
  elif [ "${1:-}" != quick ] && [ -x /usr/lib/wine/wine ] && qm_emulator_works; then
    QM_ARCH=i686; QM_NEEDS_EMULATOR=1
    QM_ARCH_WHY="the i686 build (the product) runs under the emulator qemu-i386 $(qm_qemu_version): this machine cannot run 32-bit programs"
  elif [ "$QM_ARCH_GIVEN" = i686 ]; then
    QM_ARCH=i686; QM_ARCH_WHY="QM_ARCH=i686 was given, but this machine can neither run nor emulate 32-bit programs"
  elif [ -x /usr/lib/wine/wine ] || { [ -e /lib/ld-linux.so.2 ] && ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; }; then
    QM_ARCH=x86_64
    QM_ARCH_WHY="the x86_64 build runs, under wine64: this machine cannot run 32-bit programs, and no emulator could be registered in a namespace of our own (needs kernel 6.7+, user namespaces and qemu-user $QM_QEMU_MIN_MAJOR+)"
  else
    QM_ARCH=i686; QM_ARCH_WHY="the i686 build (the product) runs"
  fi
  QM_RUN_BUILD=$QM_BUILD/$QM_ARCH
  QM_PREFIX=${QM_PREFIX_GIVEN:-$QM_BUILD/wine-$QM_ARCH}
  if [ "$QM_ARCH" = i686 ]; then
    QM_WINE=/usr/lib/wine/wine; QM_WINEARCH=win32 QM_WINESERVER=/usr/lib/wine/wineserver32
    # The 64-bit server serves 32-bit clients: under the emulator it runs at full speed.
    [ -n "$QM_NEEDS_EMULATOR${QM_EMULATED:-}" ] && [ -x /usr/lib/wine/wineserver64 ] && QM_WINESERVER=/usr/lib/wine/wineserver64
  else
    QM_WINE=/usr/lib/wine/wine64; QM_WINESERVER=/usr/lib/wine/wineserver64; QM_WINEARCH=win64
  fi
  return 0
}

# Where the chosen build needs the emulator, runs the calling script again, with the same
# arguments, inside a user and mount namespace of its own with the emulator registered there.
# Everything the script starts (builds, Xvfb, servers, Wine) then lives in that namespace.
qm_enter_emulator() {
  [ -n "$QM_NEEDS_EMULATOR" ] || return 0
  export QM_EMULATED=$QM_QEMU_I386 QM_ARCH_WHY
  exec unshare --user --map-root-user --mount "$BASH" "$@"
}
if [ -n "${QM_EMULATED:-}" ] && [ -z "${QM_EMULATOR_READY:-}" ]; then
  qm_register_emulator || { echo "quillmar: could not register the emulator in this namespace" >&2; exit 1; }
  export QM_EMULATOR_READY=1
fi
qm_choose_arch quick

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

# The common start of test.sh, run.sh and bench/run.sh (called with the script's path and "$@"):
# set-up, the choice of build, and the emulator's namespace where that build needs it.
qm_start() {
  [ -n "${QM_EMULATED:-}" ] && return 0  # already in the namespace
  scripts/setup.sh || exit 1
  qm_choose_arch  # Wine is installed now: its 32-bit loader tells which build can run
  echo "quillmar: $QM_ARCH_WHY"
  qm_enter_emulator "$@"
}
# The product always, and the build that runs where that is another.
qm_build() {
  scripts/build.sh i686 || exit 1
  [ "$QM_ARCH" = i686 ] || scripts/build.sh "$QM_ARCH" || exit 1
}
