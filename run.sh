#!/usr/bin/env bash
# Set-up if needed, build, start the demo maker server and Quillmar under Wine, pointed at it.
# With a $DISPLAY the program opens there; without one it runs on a private Xvfb display and a
# screenshot of the main window is saved to build/screenshot.png.
set -uo pipefail
cd "$(dirname "$0")"
. scripts/env.sh
. scripts/display.sh
qm_start "$QM_ROOT/run.sh" "$@"
qm_build

desktop=${DISPLAY:-}
if [ -n "$desktop" ]; then
  # A prefix of its own whose windows the desktop's window manager manages.
  export QM_PREFIX=$QM_BUILD/wine-$QM_ARCH-desktop QM_MANAGED=Y
fi
scripts/wine-prefix.sh || exit 1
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

exec 3< <(exec "$QM_PYTHON" "$QM_ROOT/server/demo_server.py")
server_pid=$!
read -r -t 60 port <&3 || qm_die "the demo maker server did not start (python3 server/demo_server.py)"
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
# The window is up; the screen is taken once it has painted and settled (the pages, the home page):
# two shots a second apart that are the same and not one colour. Under an emulator that takes a while.
shot=$QM_BUILD/screenshot.png last=$QM_BUILD/screenshot-last.png
rm -f "$last"
for _ in $(seq 1 60); do
  sleep 1
  import -window root "$shot" || qm_die "the screenshot failed (imagemagick's import)"
  if [ "$(identify -format %k "$shot")" != 1 ] && [ -f "$last" ] && compare -metric AE "$shot" "$last" null: 2>/dev/null; then
    break
  fi
  cp "$shot" "$last"
done
rm -f "$last"
echo "quillmar: no display; the program ran on a private Xvfb display and its main window is in $QM_BUILD/screenshot.png"
