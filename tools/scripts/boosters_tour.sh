#!/bin/sh
# Plays the boosters, the skills, the time-mode clock and the live bar through the shipped
# game and writes the screenshots in docs/screenshots/lives_boosters/.
#   tools/scripts/boosters_tour.sh [path/to/fizzwell]
set -e
game=${1:-build/default/app/fizzwell}
for mode in move:2 time:1; do
    data=$(mktemp -d)
    "$game" --headless --seed 7 --switch isWaterBall=false --switch isHaveLevelGift=false \
        --switch "modeGame=${mode#*:}" --data-dir "$data" --script "tools/scripts/boosters/${mode%%:*}_mode_tour.txt"
    rm -rf "$data"
done
data=$(mktemp -d)
"$game" --headless --seed 7 --switch isWaterBall=false --switch isHaveLive=true --data-dir "$data" \
    --script tools/scripts/boosters/live_bar_tour.txt
rm -rf "$data"
