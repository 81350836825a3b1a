#!/bin/sh
# Records tests/content/runs/home-rewards.input: a first launch headless (it goes into the first run), five minutes
# away so that offline gold is due, then the second launch in a window under Xvfb with `torvask --record`, driving
# the mouse with xdotool: the offline popup's COLLECT; the fight tab's Daily, CLAIM, the reveal tapped away, the
# calendar's X; the shop tab, the wood chest's FREE (AD), the advertisement's X after its countdown, the reveal tapped
# away; the fight tab, Missions, the first row's collect button, the popup's X; the window closed. Needs xvfb, xdotool,
# x11-apps (xwd) and netpbm. Usage: tests/content/runs/record-home-rewards.sh [build/debug/app/torvask]
set -e
root=$(cd "$(dirname "$0")/../../.." && pwd)
torvask=${1:-$root/build/debug/app/torvask}
work=$(mktemp -d)
mkdir "$work/data"
"$torvask" --headless --frames 600 --seed 1 --content "$root/content" --data "$work/data" >"$work/first" 2>&1
sleep 320  # the offline gold starts after five minutes away
export DISPLAY=:79
. "$root/tests/content/runs/record-window.sh"
start_recording home-rewards.input 3
# The offline popup's grey-blue COLLECT button.
is_collect() { [ "$1" -gt 18000 ] && [ "$1" -lt 30000 ] && [ "$3" -gt 30000 ] && [ "$3" -lt 42000 ]; }
waitfor 100 600 collect
sleep 2
tap 170 610  # COLLECT
sleep 1.5
tap 494 247  # Daily
sleep 1.2
tap 270 685  # CLAIM
sleep 2
tap 270 835  # tap to close
sleep 1
tap 482 245  # the calendar's X
sleep 1
tap 46 905   # the shop tab
sleep 1.2
tap 100 412  # the wood chest's FREE (AD)
sleep 11.5   # the advertisement's countdown
tap 484 55   # its X
sleep 1
tap 270 835  # tap to close
sleep 1
tap 190 905  # the fight tab
sleep 1
tap 44 247   # Missions
sleep 1.2
tap 425 477  # the offline claim's collect button
sleep 2.5
tap 482 175  # the missions' X
sleep 2
stop_recording
