#!/bin/sh
# Wins level 10 in the fewest moves and in the hint search's first solution
# on each end screen, and writes the screenshots in docs/screenshots/par/.
#   tools/scripts/par_tour.sh [path/to/fizzwell] [path/to/fizzwell-cli]
# Needs python3 for the level's JSON.
set -e
game=${1:-build/default/app/fizzwell}
cli=${2:-build/default/app/cli/fizzwell-cli}
out=docs/screenshots/par
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
intro="frames 10
button BtnAccept
frames 30
button BtnStart
frames 40
button BtnPlay
frames 60"
run() {  # run SCRIPT SWITCHES...
    script=$1
    shift
    rm -rf "$work/data"
    "$game" --headless --seed 7 --level 10 --switch isWaterBall=false "$@" --data-dir "$work/data" --script "$script"
}
printf '%s\nstate %s/start.json\nquit\n' "$intro" "$work" >"$work/start.txt"
run "$work/start.txt"
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
tubes = json.load(open(f"{work}/start.json"))["tubes"]
json.dump({"capacity": 4, "numberTube": len(tubes), "tubes": [{"liquids": t} for t in tubes]},
          open(f"{work}/level.json", "w"))
PY
"$cli" par --file "$work/level.json" >"$work/par.json"
"$cli" solve --file "$work/level.json" >"$work/found.json"
for line in par:at_par found:over_par; do
    python3 - "$work" "${line%%:*}" "$intro" <<'PY' >"$work/${line#*:}.txt"
import json, sys
work, name, intro = sys.argv[1:]
print(intro)
for source, target, _ in json.load(open(f"{work}/{name}.json"))["moves"]:
    print(f"tube {source}\nwait 0.4\ntube {target}\nwait 1.4")
print("wait 6")
PY
done
for screen in "end_screen:" "plain_end_screen:--switch isHaveLevelGift=false" \
    "age_end_screen:--switch isHaveLevelGift=false --switch isHaveProgressAge=true"; do
    name=${screen%%:*}
    for result in at_par over_par; do
        { cat "$work/$result.txt"; printf 'shot %s/%s_%s.png\nquit\n' "$out" "$name" "$result"; } >"$work/shot.txt"
        # shellcheck disable=SC2086
        run "$work/shot.txt" ${screen#*:}
    done
done
echo "screenshots in $out"
