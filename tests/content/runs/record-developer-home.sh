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
Xvfb $DISPLAY -screen 0 1280x1280x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
xdotool mousemove 0 0
"$torvask" --content "$root/content" --data "$work/data" --seed 1 --size 540x960 \
    --record "$root/tests/content/runs/developer-home.input" >"$work/log" 2>&1 &
game=$!
sleep 3
window=$(xdotool search --name Torvask | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
tap() {
    xdotool mousemove $((X + $1)) $((Y + $2))
    sleep 0.05
    xdotool mousedown 1
    sleep 0.05
    xdotool mouseup 1
    sleep 0.1
}
# Waits until the window's pixel at ($1, $2) is the chosen home tab's yellow (y) or the developer panel's blue-grey
# (d).
waitfor() {
    for _ in $(seq 1 60); do
        set -- "$1" "$2" "$3" $(xwd -root -silent | xwdtopnm 2>/dev/null |
            pamcut -left $((X + $1)) -top $((Y + $2)) -width 1 -height 1 | pnmtoplainpnm | tail -1)
        case $3 in
            y) [ "$4" -gt 50000 ] && [ "$5" -gt 40000 ] && [ "$6" -lt 25000 ] && return 0 ;;
            d) [ "$4" -gt 8000 ] && [ "$4" -lt 14000 ] && [ "$6" -gt 14000 ] && [ "$6" -lt 22000 ] && return 0 ;;
        esac
        sleep 0.5
    done
    echo "no $3 at $1 $2"
    return 1
}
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
kill -TERM $game
wait $game || true
kill $xvfb
rm -rf "$work"
