#!/usr/bin/env bash
# Wins level 10 in the fewest moves and in the hint search's first solution
# on each end screen, and writes the screenshots in docs/screenshots/par/.
#   tools/scripts/par_tour.sh [path/to/fizzwell] [path/to/fizzwell-cli]
# Needs python3 for the level's JSON.
set -euo pipefail
. tools/scripts/tour_lib.sh
tour_begin "$@"
out=docs/screenshots/par
mkdir -p "$out"
run() {  # run SCRIPT SWITCHES...
    local script=$1
    shift
    tour_play "$(tour_data_dir)" "$script" --seed 7 --level 10 --switch isWaterBall=false "$@"
}
{ tour_intro 60; printf 'state %s/start.json\nquit\n' "$work"; } >"$work/start.txt"
run "$work/start.txt"
tour_level_file "$work/start.json" 4 "$work/level.json"
"$cli" par --file "$work/level.json" >"$work/at_par.json"
"$cli" solve --file "$work/level.json" >"$work/over_par.json"
for screen in "end_screen:" "plain_end_screen:--switch isHaveLevelGift=false" \
    "age_end_screen:--switch isHaveLevelGift=false --switch isHaveProgressAge=true"; do
    name=${screen%%:*}
    for result in at_par over_par; do
        {
            tour_intro 60
            tour_pours "$work/$result.json" 0.4 1.4
            printf 'wait 6\nshot %s/%s_%s.png\nquit\n' "$out" "$name" "$result"
        } >"$work/shot.txt"
        # shellcheck disable=SC2086  # the switches split into words
        run "$work/shot.txt" ${screen#*:}
    done
done
echo "screenshots in $out"
