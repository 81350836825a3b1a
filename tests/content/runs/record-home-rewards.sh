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
Xvfb $DISPLAY -screen 0 1280x1280x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
xdotool mousemove 0 0
"$torvask" --content "$root/content" --data "$work/data" --seed 1 --size 540x960 \
    --record "$root/tests/content/runs/home-rewards.input" >"$work/log" 2>&1 &
game=$!
sleep 3
window=$(xdotool search --name Torvask | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
tap() {
    xdotool mousemove $((X + $1)) $((Y + $2))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
    sleep 0.2
}
# Waits until the window's pixel at ($1, $2) is the offline popup's grey-blue COLLECT button.
waitfor() {
    for _ in $(seq 1 60); do
        set -- "$1" "$2" $(xwd -root -silent | xwdtopnm 2>/dev/null |
            pamcut -left $((X + $1)) -top $((Y + $2)) -width 1 -height 1 | pnmtoplainpnm | tail -1)
        [ "$3" -gt 18000 ] && [ "$3" -lt 30000 ] && [ "$5" -gt 30000 ] && [ "$5" -lt 42000 ] && return 0
        sleep 0.5
    done
    echo "no offline popup"
    return 1
}
waitfor 100 600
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
kill -TERM $game
wait $game || true
kill $xvfb
rm -rf "$work"
