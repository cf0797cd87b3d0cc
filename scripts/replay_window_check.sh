#!/usr/bin/env bash
# Plays a short windowed session as a player would, through real X input (xdotool on a virtual display),
# records it, replays it headless and checks that both end in the same state hash.
#   bash scripts/replay_window_check.sh [SECONDS]    # the session's length (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
game="${FERROWIND:-build/release/ferrowind}"
work="$(mktemp -d)"
trap 'if [ -n "${KEEP_REPLAY:-}" ]; then cp "$work/window.replay" "$KEEP_REPLAY"; fi; rm -rf "$work"' EXIT
frames=$((seconds * 60))

# The session starts from a player past the opening: the puncture script's stored state, written by one frame of it.
"$game" --headless --autoplay puncture --frames 1 --data-dir "$work/data" >/dev/null 2>&1 || true

cat >"$work/session.sh" <<INNER
set -euo pipefail
"$game" --seed 11 --window 1280x720 --frames $frames --record "$work/window.replay" --data-dir "$work/data" \
  >"$work/window.out" 2>&1 &
pid=\$!
win=\$(xdotool search --sync --name Ferrowind | head -1)
xdotool windowactivate --sync "\$win" 2>/dev/null || true
sleep 3
# The consent form, the welcome and the main menu's play button, where they show at 1280x720; then a walk.
for at in "510 508" "640 481" "250 342" "250 342" "640 360"; do
  xdotool mousemove --window "\$win" \$at click 1
  sleep 2.5
done
xdotool keydown --window "\$win" w; sleep 1; xdotool keyup --window "\$win" w
xdotool key --window "\$win" e; sleep 0.5
xdotool mousemove_relative --sync 40 0 2>/dev/null || true
xdotool keydown --window "\$win" d; sleep 0.7; xdotool keyup --window "\$win" d
xdotool key --window "\$win" Escape
# Then wanders about until the session's frames are done: clicks into the view, walks, turns, uses.
while kill -0 \$pid 2>/dev/null; do
  xdotool mousemove --window "\$win" 700 400 click 1 2>/dev/null || true
  for key in w a s d; do
    xdotool keydown --window "\$win" \$key 2>/dev/null || true; sleep 0.6
    xdotool keyup --window "\$win" \$key 2>/dev/null || true
    xdotool mousemove_relative -- 25 -5 2>/dev/null || true
  done
  xdotool key --window "\$win" e 2>/dev/null || true
  sleep 2
done
wait \$pid || true
INNER
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/session.sh"
recorded=$(grep -o 'state [0-9a-f]\{16\}' "$work/window.out" | tail -1)
events=$(grep -c '^e ' "$work/window.replay" || true)
replayed=$("$game" --headless --replay "$work/window.replay" --event-log "$work/events.log" 2>&1 |
  grep -o 'state [0-9a-f]\{16\}' | tail -1)
changes=$(grep -c ' set ' "$work/events.log" || true)
echo "replay check: $frames frames, $events input events, $changes stored changes; window $recorded, headless replay $replayed"
if [ -n "${KEEP_EVENTS:-}" ]; then cp "$work/events.log" "$KEEP_EVENTS"; fi
[ -n "$recorded" ] && [ "$recorded" = "$replayed" ] || { echo "replay check: the replay ended elsewhere"; exit 1; }
echo "replay check: same state"
