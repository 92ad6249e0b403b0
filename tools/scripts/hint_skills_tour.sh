#!/usr/bin/env bash
# The hint row in each of its three switch modes, through the shipped game:
# the row on a level, then the hint button pressed with an empty purse (the
# compact shop in buy-immediately mode, the hint-skill popup's buy form in
# the popup modes). Screenshots go to docs/screenshots/lives_boosters/.
#   tools/scripts/hint_skills_tour.sh [path/to/fizzwell]
set -euo pipefail
. tools/scripts/tour_lib.sh
tour_begin "$@"
out=docs/screenshots/lives_boosters
for mode in isHaveHintBuyImmediately isHaveHintWithPopupUse isHaveHintUseImmediately; do
    {
        tour_intro 90
        cat <<SCRIPT
shot $out/hints_${mode}_1_row.png
button HintButtonHint
wait 1
shot $out/hints_${mode}_2_hint_pressed.png
quit
SCRIPT
    } >"$work/script.txt"
    tour_play "$(tour_data_dir)" "$work/script.txt" --seed 7 --switch isWaterBall=false --switch "$mode=true" \
        --switch isHaveRestartInHint=true --switch isHaveSettingInHint=true
done
