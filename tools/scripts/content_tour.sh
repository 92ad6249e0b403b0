#!/usr/bin/env bash
# Far levels of the difficulty tables in move mode, and one won along its par
# line; writes the screenshots in docs/content/.
#   tools/scripts/content_tour.sh [path/to/fizzwell] [path/to/fizzwell-cli]
# Needs python3 for the level's JSON.
set -euo pipefail
. tools/scripts/tour_lib.sh
tour_begin "$@"
out=docs/content
run() {  # run TABLE LEVEL_INDEX SCRIPT
    local data
    data=$(tour_data_dir)
    tour_record "$data" level="$2" highestLevel="$2"
    tour_play "$data" "$3" --seed 7 --switch isDifficultyZeph=true --switch difficultyVersion="$1" \
        --switch modeGame=2 --switch isWaterBall=false
}
shoot() {  # shoot TABLE LEVEL_INDEX FILE
    { tour_intro 90; printf 'shot %s\nquit\n' "$3"; } >"$work/shot.txt"
    run "$1" "$2" "$work/shot.txt"
}
shoot 1 95000 "$out/level_95001_table1_move.png"
shoot 7 269 "$out/level_270_table7_move.png"

# Level 95,001 along its par line, one whole-run pour per tap pair.
{ tour_intro 90; printf 'state %s/start.json\nquit\n' "$work"; } >"$work/start.txt"
run 1 95000 "$work/start.txt"
tour_level_file "$work/start.json" 5 "$work/level.json"
"$cli" par --file "$work/level.json" >"$work/par.json"
{
    tour_intro 90
    tour_pours "$work/par.json" 0.8 2.6
    printf 'wait 6\nshot %s\nquit\n' "$out/level_95001_table1_won.png"
} >"$work/win.txt"
run 1 95000 "$work/win.txt"
echo "screenshots in $out"
