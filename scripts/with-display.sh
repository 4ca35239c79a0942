#!/usr/bin/env bash
# Runs a command on a private X display: Xvfb with the openbox window
# manager, the program on Qt's xcb platform.  Both are stopped at the end.
#   with-display.sh COMMAND [ARGS...]
# Exits with the command's status, or 77 (the tests' "skipped") with the
# reason when the display or the window manager cannot run here.
set -uo pipefail

skip() {
  echo "SKIPPED: $*" >&2
  exit 77
}
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done

work="$(mktemp -d)"
xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  [ -n "$wm" ] && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset \
  3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || skip "Xvfb did not start: $(tail -2 "$work/xvfb.log" | tr '\n' ' ')"
  sleep 0.1
done
[ -s "$work/display" ] || skip "Xvfb gave no display number"
export DISPLAY=":$(head -1 "$work/display")"

# openbox with its stock configuration, no session, no autostart.
HOME="$work" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$wm" 2>/dev/null || skip "openbox did not start: $(tail -2 "$work/openbox.log" | tr '\n' ' ')"
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
  skip "openbox does not manage the display"

export QT_QPA_PLATFORM=xcb
"$@"
