# Sourced by the record-*.sh scripts: a window session of the game under Xvfb, recorded with `torvask --record`, and
# the mouse and pixel helpers that drive it. The script sets `root`, `torvask`, `work` (holding the data folder
# "$work/data") and exports DISPLAY before it calls `start_recording`.

# start_recording LOG [SECONDS]: starts Xvfb and the game recording into tests/content/runs/LOG, waits SECONDS
# (5 by default) for the window and reads its place into X and Y.
start_recording() {
    Xvfb "$DISPLAY" -screen 0 1280x1280x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    xdotool mousemove 0 0
    "$torvask" --content "$root/content" --data "$work/data" --seed 1 --size 540x960 \
        --record "$root/tests/content/runs/$1" >"$work/log" 2>&1 &
    game=$!
    sleep "${2:-5}"
    window=$(xdotool search --name Torvask | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Closes the game (its log is written at quit), stops Xvfb and removes the work folder.
stop_recording() {
    kill -TERM "$game"
    wait "$game" || true
    kill "$xvfb"
    rm -rf "$work"
}

# Window coordinates from the top left corner. `tap_pause` is the wait between a tap's steps (0.2 s by default).
at() { xdotool mousemove $((X + $1)) $((Y + $2)); sleep 0.2; }
down() { xdotool mousedown 1; sleep 0.2; }
up() { xdotool mouseup 1; sleep 0.2; }
tap() {
    xdotool mousemove $((X + $1)) $((Y + $2))
    sleep "${tap_pause:-0.2}"
    xdotool mousedown 1
    sleep "${tap_pause:-0.2}"
    xdotool mouseup 1
    sleep "${tap_pause:-0.2}"
}

# The window's pixel at ($1, $2) as three 16-bit channels: "R G B".
pixel() {
    xwd -root -silent | xwdtopnm 2>/dev/null | pamcut -left $((X + $1)) -top $((Y + $2)) -width 1 -height 1 |
        pnmtoplainpnm | tail -1
}

# waitfor X Y KIND: waits until the script's test `is_KIND R G B` holds for the pixel at (X, Y), for up to
# `wait_tries` (60) half seconds; fails with a line naming what did not show.
waitfor() {
    for _ in $(seq 1 "${wait_tries:-60}"); do
        # shellcheck disable=SC2046
        if "is_$3" $(pixel "$1" "$2"); then
            return 0
        fi
        sleep 0.5
    done
    echo "no $3 at $1 $2"
    return 1
}
