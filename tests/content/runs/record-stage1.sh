#!/bin/sh
# Records tests/content/runs/stage1-win.input: plays stage 1 in a window under Xvfb on a fresh data folder with
# `torvask --record`, driving the mouse with xdotool: walk north into room 2 and stand while the weapons fire, take
# the first card of the skill choice, walk on into room 3 and up toward its gunner, continue after the win, and
# close the window once the next run has started. Needs xvfb, xdotool, x11-apps (xwd) and netpbm.
# Usage: tests/content/runs/record-stage1.sh [build/debug/app/torvask]
set -e
root=$(cd "$(dirname "$0")/../../.." && pwd)
torvask=${1:-$root/build/debug/app/torvask}
work=$(mktemp -d)
export DISPLAY=:77
mkdir "$work/data"
. "$root/tests/content/runs/record-window.sh"
start_recording stage1-win.input
north() { at 270 700; down; at 270 680; at 270 620; sleep "$1"; up; }
# The pause button's white (w), the skill cards' purple (p), the continue button's green (g).
is_w() { [ "$1" -gt 50000 ] && [ "$2" -gt 50000 ] && [ "$3" -gt 50000 ]; }
is_p() { [ "$1" -gt 20000 ] && [ "$3" -gt 35000 ] && [ "$2" -lt 30000 ]; }
is_g() { [ "$2" -gt 30000 ] && [ "$1" -lt 30000 ] && [ "$3" -lt 30000 ]; }
waitfor 40 40 w
sleep 1
north 3.0
waitfor 45 550 p
sleep 1.5
tap 105 450
sleep 1
north 2.0
sleep 4
north 1.2
waitfor 170 690 g
sleep 1
tap 270 710
sleep 4
stop_recording
