# Sourced by the window tests. focus_id WINDOW: gives the window the keyboard. A window that was
# just found may not be mapped yet (the X server then refuses the focus with BadMatch), so the
# request is repeated for up to five seconds before the test fails.
focus_id() {
  for _ in $(seq 50); do
    xdotool windowfocus --sync "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "FAIL: window $1 never took the focus" >&2
  exit 1
}
