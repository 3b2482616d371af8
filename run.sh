#!/usr/bin/env bash
# Set-up if needed, build, start the demo maker server and Quillmar under Wine, pointed at it.
# With a $DISPLAY the program opens there; without one it runs on a private Xvfb display and a
# screenshot of the main window is saved to build/screenshot.png.
set -uo pipefail
cd "$(dirname "$0")"
. scripts/env.sh
. scripts/display.sh
scripts/setup.sh || exit 1
qm_choose_arch  # Wine is installed now: its 32-bit loader tells which build can run
scripts/build.sh i686 || exit 1
[ "$QM_ARCH" = i686 ] || scripts/build.sh "$QM_ARCH" || exit 1

desktop=${DISPLAY:-}
if [ -n "$desktop" ]; then
  # A prefix of its own whose windows the desktop's window manager manages.
  export QM_PREFIX=$QM_BUILD/wine-$QM_ARCH-desktop QM_MANAGED=Y
  scripts/wine-prefix.sh || exit 1
fi
qm_wine_env
exe=$QM_RUN_BUILD/app/Quillmar.exe
[ -f "$exe" ] || qm_die "$exe was not built"

server_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  "$QM_WINESERVER" -k >/dev/null 2>&1
  qm_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

exec 3< <(exec python3 "$QM_ROOT/server/demo_server.py")
server_pid=$!
read -r -t 10 port <&3 || qm_die "the demo maker server did not start (python3 server/demo_server.py)"
export QUILLMAR_SERVER=127.0.0.1:$port
echo "quillmar: demo maker server on http://$QUILLMAR_SERVER/"

if [ -n "$desktop" ]; then
  "$QM_WINE" "$exe"
  exit 0
fi

qm_start_xvfb
"$QM_WINE" "$exe" &
program_pid=$!
for _ in $(seq 1 150); do
  xdotool search --name "QuillmarV1.5" >/dev/null 2>&1 && break
  kill -0 "$program_pid" 2>/dev/null || qm_die "Quillmar.exe ended before its main window opened"
  sleep 0.2
done
xdotool search --name "QuillmarV1.5" >/dev/null 2>&1 || qm_die "the main window did not open within 30 s"
sleep 2  # let the pages and the home page settle
import -window root "$QM_BUILD/screenshot.png" || qm_die "the screenshot failed (imagemagick's import)"
echo "quillmar: no display; the program ran on a private Xvfb display and its main window is in $QM_BUILD/screenshot.png"
