# Private Xvfb displays for tests and screenshots. Sourced.
QM_XVFB_PIDS=()
# Starts one more display and points DISPLAY at it; Xvfb itself picks a free number.
qm_start_xvfb() {
  local fifo pid n=
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/quillmar-xvfb.XXXXXX")
  mkfifo "$fifo" || qm_die "mkfifo failed"
  Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp 7>"$fifo" >/dev/null 2>&1 &
  pid=$!
  read -r -t 20 n <"$fifo"
  rm -f "$fifo"
  if [ -z "$n" ]; then kill "$pid" 2>/dev/null; qm_die "could not start Xvfb; install the xvfb package"; fi
  QM_XVFB_PIDS+=("$pid")
  export DISPLAY=:$n
}
qm_stop_xvfb() {
  local pid
  for pid in "${QM_XVFB_PIDS[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  QM_XVFB_PIDS=()
  return 0
}
