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
Xvfb $DISPLAY -screen 0 1280x1280x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
mkdir "$work/data"
"$torvask" --content "$root/content" --data "$work/data" --seed 1 --size 540x960 \
    --record "$root/tests/content/runs/stage1-win.input" >"$work/log" 2>&1 &
game=$!
sleep 5
window=$(xdotool search --name Torvask | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
at() { xdotool mousemove $((X + $1)) $((Y + $2)); sleep 0.2; }
down() { xdotool mousedown 1; sleep 0.2; }
up() { xdotool mouseup 1; sleep 0.2; }
tap() { at "$1" "$2"; down; up; }
north() { at 270 700; down; at 270 680; at 270 620; sleep "$1"; up; }
# Waits until the window's pixel at ($1, $2) is the pause button's white (w), the skill cards' purple (p) or the
# continue button's green (g).
waitfor() {
    for _ in $(seq 1 60); do
        set -- "$1" "$2" "$3" $(xwd -root -silent | xwdtopnm 2>/dev/null |
            pamcut -left $((X + $1)) -top $((Y + $2)) -width 1 -height 1 | pnmtoplainpnm | tail -1)
        case $3 in
            w) [ "$4" -gt 50000 ] && [ "$5" -gt 50000 ] && [ "$6" -gt 50000 ] && return 0 ;;
            p) [ "$4" -gt 20000 ] && [ "$6" -gt 35000 ] && [ "$5" -lt 30000 ] && return 0 ;;
            g) [ "$5" -gt 30000 ] && [ "$4" -lt 30000 ] && [ "$6" -lt 30000 ] && return 0 ;;
        esac
        sleep 0.5
    done
    echo "no $3 at $1 $2"
    return 1
}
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
kill -TERM $game
wait $game || true
kill $xvfb
rm -rf "$work"
