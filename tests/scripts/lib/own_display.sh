# Sourced by the window tests. own_display WORKDIR [SCREEN]: starts an Xvfb of this test's own on
# a display number the server picks itself (-displayfd: one with no X socket yet), exports
# DISPLAY and sets xvfb_pid; the caller kills it when done. Parallel runs never share a display.
# The screen's frame buffer is WORKDIR/Xvfb_screen0 (an XWD picture), for screenshots.
own_display() {
  local dir=$1 screen=${2:-1280x800x24}
  mkdir -p "$dir"
  Xvfb -displayfd 3 -screen 0 "$screen" -fbdir "$dir" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  [ -s "$dir/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
  export DISPLAY=":$(cat "$dir/display")"
}
# end_window_test: the EXIT trap of a window test that keeps its game in game_pid and its scratch
# folder in work: stops the game and the X server (waiting for each) and removes the folder.
end_window_test() {
  [ -z "${game_pid:-}" ] || { kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; }
  [ -z "${xvfb_pid:-}" ] || { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
