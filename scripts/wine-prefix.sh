#!/usr/bin/env bash
# Creates the project's Wine prefix inside the build area (never ~/.wine), once for each set of settings.
# QM_MANAGED=Y makes a prefix whose windows the desktop's window manager manages (run.sh on a
# real display); tests and screenshots use unmanaged windows.
set -euo pipefail
. "$(dirname "$0")/env.sh"
qm_wine_env

# Chinese font names map to WenQuanYi Micro Hei (GDI+ finds no family otherwise; Zen Hei draws
# broken 12 px strokes and reports every face as bold); windows stay unmanaged on private
# displays; a crash exits instead of opening winedbg's dialog.
settings=$(
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for f in 宋体 SimSun 新宋体 NSimSun 黑体 SimHei; do printf '"%s"="WenQuanYi Micro Hei"\r\n' "$f"; done
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="%s"\r\n' "${QM_MANAGED:-N}"
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n'
)
# The stamp holds a digest of these settings: a prefix made with other settings is made anew.
stamp=$QM_PREFIX/.quillmar-ready
digest=$(printf '%s' "$settings" | sha256sum | cut -d' ' -f1)
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$digest" ] && exit 0
[ -x "$QM_WINE" ] || qm_die "$QM_WINE not found; install wine (and wine32:i386 for 32-bit runs)"
rm -rf "$QM_PREFIX"
mkdir -p "$QM_BUILD"
"$QM_WINE" wineboot -i >"$QM_BUILD/wineboot.log" 2>&1 || qm_die "wineboot failed; see $QM_BUILD/wineboot.log"
"$QM_WINESERVER" -w

reg=$QM_PREFIX.reg
printf '%s\n' "$settings" | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
"$QM_WINE" regedit /S "$(winepath_of() { echo "Z:${1//\//\\}"; }; winepath_of "$reg")" >>"$QM_BUILD/wineboot.log" 2>&1 \
  || qm_die "importing $reg failed; see $QM_BUILD/wineboot.log"
cp /usr/share/wine/fonts/*.ttf "$QM_PREFIX/drive_c/windows/Fonts/" 2>/dev/null || qm_die "no /usr/share/wine/fonts; install fonts-wine"
"$QM_WINESERVER" -w
echo "$digest" > "$stamp"
