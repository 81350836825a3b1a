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
Xvfb $DISPLAY -screen 0 1280x1280x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
mkdir "$work/data"
"$torvask" --content "$root/content" --data "$work/data" --seed 1 --size 540x960 \
    --record "$root/tests/content/runs/home-loop.input" >"$work/log" 2>&1 &
game=$!
sleep 5
window=$(xdotool search --name Torvask | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
at() { xdotool mousemove $((X + $1)) $((Y + $2)); sleep 0.2; }
tap() { at "$1" "$2"; xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 0.2; }
# Waits until the window's pixel at ($1, $2) is the pause button's white (w) or a green button (g).
waitfor() {
    for _ in $(seq 1 80); do
        set -- "$1" "$2" "$3" $(xwd -root -silent | xwdtopnm 2>/dev/null |
            pamcut -left $((X + $1)) -top $((Y + $2)) -width 1 -height 1 | pnmtoplainpnm | tail -1)
        case $3 in
            w) [ "$4" -gt 50000 ] && [ "$5" -gt 50000 ] && [ "$6" -gt 50000 ] && return 0 ;;
            g) [ "$5" -gt 30000 ] && [ "$4" -lt 30000 ] && [ "$6" -lt 30000 ] && return 0 ;;
        esac
        sleep 0.5
    done
    echo "no $3 at $1 $2"
    return 1
}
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
kill -TERM $game
wait $game || true
kill $xvfb
rm -rf "$work"
