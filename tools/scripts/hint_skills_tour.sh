#!/bin/sh
# The hint row in each of its three switch modes, through the shipped game:
# the row on a level, then the hint button pressed with an empty purse (the
# compact shop in buy-immediately mode, the hint-skill popup's buy form in
# the popup modes). Screenshots go to docs/screenshots/lives_boosters/.
#   tools/scripts/hint_skills_tour.sh [path/to/fizzwell]
set -e
game=${1:-build/default/app/fizzwell}
out=docs/screenshots/lives_boosters
script=$(mktemp)
trap 'rm -f "$script"' EXIT
for mode in isHaveHintBuyImmediately isHaveHintWithPopupUse isHaveHintUseImmediately; do
    cat > "$script" <<SCRIPT
frames 30
button BtnAccept
wait 0.5
button BtnStart
wait 1
button BtnPlay
wait 1.5
shot $out/hints_${mode}_1_row.png
button HintButtonHint
wait 1
shot $out/hints_${mode}_2_hint_pressed.png
quit
SCRIPT
    data=$(mktemp -d)
    "$game" --headless --seed 7 --switch isWaterBall=false --switch "$mode=true" --switch isHaveRestartInHint=true \
        --switch isHaveSettingInHint=true --data-dir "$data" --script "$script"
    rm -rf "$data"
done
