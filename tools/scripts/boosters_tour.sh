#!/usr/bin/env bash
# Plays the boosters, the skills, the time-mode clock and the live bar through the shipped
# game and writes the screenshots in docs/screenshots/lives_boosters/.
#   tools/scripts/boosters_tour.sh [path/to/fizzwell]
set -euo pipefail
. tools/scripts/tour_lib.sh
tour_begin "$@"
for mode in move:2 time:1; do
    tour_play "$(tour_data_dir)" "tools/scripts/boosters/${mode%%:*}_mode_tour.txt" --seed 7 \
        --switch isWaterBall=false --switch isHaveLevelGift=false --switch "modeGame=${mode#*:}"
done
tour_play "$(tour_data_dir)" tools/scripts/boosters/live_bar_tour.txt --seed 7 --switch isWaterBall=false \
    --switch isHaveLive=true
