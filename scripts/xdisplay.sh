# Sourced by the scripts that need an X display of their own.
# start_xvfb [WIDTHxHEIGHT]: starts Xvfb (default 1920x1080) on a display number it picks
# itself as free, waits until it answers and exports DISPLAY; its process id is in XVFB_PID.
start_xvfb() {
  local size=${1:-1920x1080} fifo number
  fifo=$(mktemp -u) && mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r number <"$fifo" || true
  rm -f "$fifo"
  [ -n "$number" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$number"
}
