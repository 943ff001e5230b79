# Sourced: makes sure DISPLAY names a running X server, starting Xvfb when there
# is none; the caller stops $QV_XVFB_PID when it is done.
qv_display_up() {
  local n="${DISPLAY:-}"; n="${n#*:}"; n="${n%%.*}"
  [[ -n "${DISPLAY:-}" && -S "/tmp/.X11-unix/X$n" ]]
}
if ! qv_display_up; then
  for n in $(seq 90 140); do
    [[ -e "/tmp/.X$n-lock" || -S "/tmp/.X11-unix/X$n" ]] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -noreset -nolisten tcp >/dev/null 2>&1 &
    QV_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 100); do qv_display_up && break; sleep 0.1; done
    break
  done
fi
