#!/bin/sh
# Far levels of the difficulty tables in move mode, and one won along its par
# line; writes the screenshots in docs/content/.
#   tools/scripts/content_tour.sh [path/to/fizzwell] [path/to/fizzwell-cli]
# Needs python3 for the level's JSON.
set -e
game=${1:-build/default/app/fizzwell}
cli=${2:-build/default/app/cli/fizzwell-cli}
out=docs/content
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
intro="frames 10
button BtnAccept
frames 30
button BtnStart
frames 40
button BtnPlay
frames 90"
run() {  # run TABLE LEVEL_INDEX SCRIPT
    rm -rf "$work/data"
    "$cli" record --data-dir "$work/data" --set level="$2" --set highestLevel="$2" >/dev/null 2>&1
    "$game" --headless --seed 7 --switch isDifficultyZeph=true --switch difficultyVersion="$1" \
        --switch modeGame=2 --switch isWaterBall=false --data-dir "$work/data" --script "$3"
}
shoot() {  # shoot TABLE LEVEL_INDEX FILE
    printf '%s\nshot %s\nquit\n' "$intro" "$3" >"$work/shot.txt"
    run "$1" "$2" "$work/shot.txt"
}
shoot 1 95000 "$out/level_95001_table1_move.png"
shoot 7 269 "$out/level_270_table7_move.png"

# Level 95,001 along its par line, one whole-run pour per tap pair.
printf '%s\nstate %s/start.json\nquit\n' "$intro" "$work" >"$work/start.txt"
run 1 95000 "$work/start.txt"
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
tubes = json.load(open(f"{work}/start.json"))["tubes"]
json.dump({"capacity": 5, "numberTube": len(tubes), "tubes": [{"liquids": t} for t in tubes]},
          open(f"{work}/level.json", "w"))
PY
"$cli" par --file "$work/level.json" >"$work/par.json"
python3 - "$work" "$intro" "$out/level_95001_table1_won.png" <<'PY' >"$work/win.txt"
import json, sys
work, intro, shot = sys.argv[1:]
print(intro)
for source, target, _ in json.load(open(f"{work}/par.json"))["moves"]:
    print(f"tube {source}\nwait 0.8\ntube {target}\nwait 2.6")
print(f"wait 6\nshot {shot}\nquit")
PY
run 1 95000 "$work/win.txt"
echo "screenshots in $out"
