# shellcheck shell=bash
# Steps the developer tours (tools/scripts/*_tour.sh) share. A tour runs from the
# repository root under `set -euo pipefail` and starts with
#   . tools/scripts/tour_lib.sh
#   tour_begin "$@"
# after which $game and $cli name the built game and tool and $work is its scratch
# folder. Nothing here changes the shell's options: a step that fails ends the tour.

# tour_begin [GAME] [CLI]: takes the paths of the game and of fizzwell-cli (the default
# build's when left out) and makes the scratch folder $work, removed when the tour exits.
tour_begin() {
    game=${1:-build/default/app/fizzwell}
    cli=${2:-build/default/app/cli/fizzwell-cli}
    work=$(mktemp -d)
    trap tour_end EXIT
}

# tour_end: removes the scratch folder; it is the EXIT trap, and a tour that has more to
# stop at exit sets its own trap and calls this last.
tour_end() {
    rm -rf "$work"
}

# tour_data_dir: prints the path of a new, empty data directory under $work, so that the
# game starts as a first launch of a new player.
tour_data_dir() {
    mktemp -d -p "$work"
}

# tour_record DATA FIELD=VALUE...: stores a player record with these fields in DATA
# (`fizzwell-cli record --set`), for the game to start from. The tool's chatter is kept
# out of the tour's output unless it fails.
tour_record() {
    local data=$1 field said
    shift
    local sets=()
    for field in "$@"; do sets+=(--set "$field"); done
    if ! said=$("$cli" record --data-dir "$data" "${sets[@]}" 2>&1 >/dev/null); then
        echo "$said" >&2
        return 1
    fi
}

# tour_play DATA SCRIPT [GAME OPTIONS...]: plays SCRIPT (see engine/app/script.h) in the
# headless game on the data directory DATA.
tour_play() {
    local data=$1 script=$2
    shift 2
    "$game" --headless --data-dir "$data" --script "$script" "$@"
}

# tour_intro SETTLE_FRAMES: prints the script lines that take a first launch into a
# level: consent accepted, PLAY on the menu, PLAY on the booster popup, then
# SETTLE_FRAMES frames for the level to come to rest.
tour_intro() {
    printf 'frames 10\nbutton BtnAccept\nframes 30\nbutton BtnStart\nframes 40\nbutton BtnPlay\nframes %s\n' "$1"
}

# tour_level_file STATE CAPACITY LEVEL: writes the tubes of the state dump STATE as the
# level file LEVEL that `fizzwell-cli solve` and `par` read, with CAPACITY layers a
# tube (the dump does not hold the capacity).
tour_level_file() {
    python3 - "$@" <<'PY'
import json, sys
state, capacity, level = sys.argv[1:]
tubes = json.load(open(state))["tubes"]
json.dump({"capacity": int(capacity), "numberTube": len(tubes), "tubes": [{"liquids": t} for t in tubes]},
          open(level, "w"))
PY
}

# tour_pours MOVES PICK_SECONDS POUR_SECONDS: prints the taps that play the moves of a
# `fizzwell-cli solve` or `par` answer (the file MOVES): a move taps its source tube,
# waits PICK_SECONDS, taps its target tube and waits POUR_SECONDS.
tour_pours() {
    python3 - "$@" <<'PY'
import json, sys
moves, pick, pour = sys.argv[1:]
for source, target, _ in json.load(open(moves))["moves"]:
    print(f"tube {source}\nwait {pick}\ntube {target}\nwait {pour}")
PY
}
