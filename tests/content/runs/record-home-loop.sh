#!/bin/sh
# Records tests/content/runs/home-loop.input: a window session under Xvfb on a fresh data folder with
# `torvask --record`, driving the mouse with xdotool: the first run starts by itself; pause it and go home; tap play
# on the fight tab; pause the second run and go home; open the hero pick, pick the first hero (it dances, then the
# third run loads); pause it and go home; close the window at home. Needs xvfb, xdotool, x11-apps (xwd) and netpbm.
# Usage: tests/content/runs/record-home-loop.sh [build/debug/app/torvask]
set -e
root=$(cd "$(dirname "$0")/../../.." && pwd)
torvask=${1:-$root/build/debug/app/torvask}
work=$(mktemp -d)
export DISPLAY=:93
mkdir "$work/data"
. "$root/tests/content/runs/record-window.sh"
start_recording home-loop.input
wait_tries=80
# The pause button's white (w) or a green button (g).
is_w() { [ "$1" -gt 50000 ] && [ "$2" -gt 50000 ] && [ "$3" -gt 50000 ]; }
is_g() { [ "$2" -gt 30000 ] && [ "$1" -lt 30000 ] && [ "$3" -lt 30000 ]; }
# Pauses the run and takes the pause popup's home button, then waits for the fight tab's play button.
home() {
    waitfor 40 40 w
    sleep 1.5
    tap 52 48
    sleep 1
    tap 270 575
    waitfor 200 657 g
    sleep 1.5
}
home
tap 270 657
home
tap 85 657
sleep 1
tap 157 435
home
sleep 1
stop_recording
