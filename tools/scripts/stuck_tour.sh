#!/usr/bin/env bash
# The stuck banner through the shipped game: from a saved position the
# player pours twice into a dead end (no pour left), and from another twice
# into a loop (the one pour left only leads back). Screenshots go to
# docs/screenshots/access/.
#   tools/scripts/stuck_tour.sh [path/to/fizzwell] [path/to/fizzwell-cli]
set -euo pipefail
. tools/scripts/tour_lib.sh
tour_begin "$@"
out=docs/screenshots/access
mkdir -p "$out"

# play NAME POSITION FROM TO FROM TO: level 7 starts at POSITION (top first),
# two pours are tapped, the screen is shot.
play() {
    local data
    data=$(tour_data_dir)
    tour_record "$data" level=6 lastLevelHint=7 "lastLevelHintData=$2"
    {
        tour_intro 90
        cat <<SCRIPT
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
    } >"$work/script.txt"
    tour_play "$data" "$work/script.txt" --seed 7
}

play stuck_no_moves \
    '{"numberTube":5,"tubes":[{"liquids":[1,0]},{"liquids":[3,0,1]},{"liquids":[1,0,2,0]},{"liquids":[3,2,3]},{"liquids":[3,2,1,2]}]}' \
    2 0 3 1
play stuck_loop \
    '{"numberTube":5,"tubes":[{"liquids":[0,2,0,1]},{"liquids":[3,1]},{"liquids":[3,0,2]},{"liquids":[2,1,1,3]},{"liquids":[3,0,2]}]}' \
    1 2 2 4
