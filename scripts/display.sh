# Private Xvfb displays for tests and screenshots. Sourced.
QM_XVFB_PID=
qm_start_xvfb() {
  local n
  for n in $(seq 91 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    QM_XVFB_PID=$!
    for _ in $(seq 1 100); do
      [ -e /tmp/.X11-unix/X$n ] && { export DISPLAY=:$n; return 0; }
      kill -0 $QM_XVFB_PID 2>/dev/null || break
      sleep 0.05
    done
    kill $QM_XVFB_PID 2>/dev/null; QM_XVFB_PID=
  done
  qm_die "could not start Xvfb; install the xvfb package"
}
qm_stop_xvfb() {
  [ -n "$QM_XVFB_PID" ] && kill "$QM_XVFB_PID" 2>/dev/null && wait "$QM_XVFB_PID" 2>/dev/null
  QM_XVFB_PID=
  return 0
}
