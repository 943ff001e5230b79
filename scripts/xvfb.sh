# Sourced: X displays.
#   qv_display_up: DISPLAY names a running X server.
#   qv_start_xvfb: starts an Xvfb display of this script's own, sets DISPLAY
#     and QV_XVFB_PID; the caller stops that process when it is done. Its
#     screen is QV_XVFB_SCREEN (width x height x depth), 1280x800x24 unless set.
qv_display_up() {
  local n="${DISPLAY:-}"; n="${n#*:}"; n="${n%%.*}"
  [[ -n "${DISPLAY:-}" && -S "/tmp/.X11-unix/X$n" ]]
}

qv_start_xvfb() {
  local n ready pid holder
  ready=$(mktemp)
  for n in $(seq 90 189); do
    [[ -S "/tmp/.X11-unix/X$n" ]] && continue
    if [[ -e "/tmp/.X$n-lock" ]]; then
      holder=$(tr -dc 0-9 <"/tmp/.X$n-lock" 2>/dev/null)
      [[ -n "$holder" ]] && kill -0 "$holder" 2>/dev/null && continue
    fi
    # Xvfb writes the display number to -displayfd once it takes connections;
    # when another run claimed the same number first, this one exits instead.
    : >"$ready"
    Xvfb ":$n" -screen 0 "${QV_XVFB_SCREEN:-1280x800x24}" -noreset -nolisten tcp -displayfd 3 3>"$ready" \
      </dev/null >/dev/null 2>&1 7>&- 8>&- 9>&- &
    pid=$!
    while kill -0 "$pid" 2>/dev/null && [[ ! -s "$ready" ]]; do sleep 0.05; done
    if [[ -s "$ready" ]] && kill -0 "$pid" 2>/dev/null; then
      rm -f "$ready"
      QV_XVFB_PID=$pid
      export DISPLAY=":$n"
      return 0
    fi
    wait "$pid" 2>/dev/null || true
  done
  rm -f "$ready"
  echo "no free X display number for Xvfb"
  return 1
}
