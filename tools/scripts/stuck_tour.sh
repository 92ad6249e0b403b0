#!/bin/sh
# The stuck banner through the shipped game: from a saved position the
# player pours twice into a dead end (no pour left), and from another twice
# into a loop (the one pour left only leads back). Screenshots go to
# docs/screenshots/access/.
#   tools/scripts/stuck_tour.sh [path/to/fizzwell] [path/to/fizzwell-cli]
set -e
game=${1:-build/default/app/fizzwell}
cli=${2:-build/default/app/cli/fizzwell-cli}
out=docs/screenshots/access
mkdir -p "$out"
script=$(mktemp)
data=$(mktemp -d)
trap 'rm -rf "$script" "$data"' EXIT

# play NAME POSITION FROM TO FROM TO: level 7 starts at POSITION (top first),
# two pours are tapped, the screen is shot.
play() {
    rm -rf "$data" && mkdir -p "$data"
    "$cli" record --data-dir "$data" --set level=6 --set lastLevelHint=7 --set "lastLevelHintData=$2" >/dev/null 2>&1
    cat > "$script" <<SCRIPT
frames 30
button BtnAccept
wait 0.5
button BtnStart
wait 1
button BtnPlay
wait 1.5
tube $3
wait 0.6
tube $4
wait 2
tube $5
wait 0.6
tube $6
wait 2.5
shot $out/$1.png
quit
SCRIPT
    "$game" --headless --seed 7 --data-dir "$data" --script "$script"
}

play stuck_no_moves \
    '{"numberTube":5,"tubes":[{"liquids":[1,0]},{"liquids":[3,0,1]},{"liquids":[1,0,2,0]},{"liquids":[3,2,3]},{"liquids":[3,2,1,2]}]}' \
    2 0 3 1
play stuck_loop \
    '{"numberTube":5,"tubes":[{"liquids":[0,2,0,1]},{"liquids":[3,1]},{"liquids":[3,0,2]},{"liquids":[2,1,1,3]},{"liquids":[3,0,2]}]}' \
    1 2 2 4
