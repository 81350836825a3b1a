#!/bin/sh
# Records tests/content/runs/developer-home.input with a development build: a first launch headless (it goes into
# the first run), then the second launch in a window under Xvfb with `torvask --record`, driving the mouse with
# xdotool: once the home screen shows, the cheat gesture (top right, top left, bottom right, bottom left, twice),
# +1000 GOLD, then DEVELOPER; the window is closed once the developer panel is up. Needs xvfb, xdotool, x11-apps
# (xwd) and netpbm. Usage: tests/content/runs/record-developer-home.sh [build/debug/app/torvask]
set -e
root=$(cd "$(dirname "$0")/../../.." && pwd)
torvask=${1:-$root/build/debug/app/torvask}
work=$(mktemp -d)
mkdir "$work/data"
"$torvask" --headless --frames 600 --seed 1 --content "$root/content" --data "$work/data" >"$work/first" 2>&1
export DISPLAY=:78
. "$root/tests/content/runs/record-window.sh"
start_recording developer-home.input 3
tap_pause=0.05  # the gesture's taps come within half a second of each other
# The chosen home tab's yellow (y) or the developer panel's blue-grey (d).
is_y() { [ "$1" -gt 50000 ] && [ "$2" -gt 40000 ] && [ "$3" -lt 25000 ]; }
is_d() { [ "$1" -gt 8000 ] && [ "$1" -lt 14000 ] && [ "$3" -gt 14000 ] && [ "$3" -lt 22000 ]; }
waitfor 150 880 y
sleep 1
for _ in 1 2; do
    tap 405 240
    tap 135 240
    tap 405 720
    tap 135 720
done
sleep 1
tap 415 287
sleep 1
tap 415 672
waitfor 60 480 d
sleep 1
stop_recording
