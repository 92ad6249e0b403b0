#!/usr/bin/env bash
# Runs other solvers of this puzzle on the positions bench/optimal_bench uses
# (dealt 5..16 colours, 1 and 2 empty tubes, 4 and 5 layers), beside our
# optimal solver (`fizzwell-cli par`) and our depth-first hint search
# (`fizzwell-cli solve --first`). Fetches and builds nothing: a peer runs
# only when its program is given and exists.
#
#   FIZZWELL_PEER_LIQUID_SORT=/path/to/liquid_sort_solver  # A*, shortest; 4 layers
#   FIZZWELL_PEER_WATER_PUZZLE=/path/to/water_puzzle       # fast DFS built for 4 layers
#   FIZZWELL_PEER_WATER_PUZZLE5=/path/to/water_puzzle      # the same built for 5 layers
#   FIZZWELL_PEER_ASTAR='/path/to/solver {}'               # any other, see below
#   FIZZWELL_PEER_DFS='/path/to/solver {}'
#   FIZZWELL_PEER_TIMEOUT=60                               # seconds per run
#   FIZZWELL_PEER_REPEAT=5                                 # runs per cell; the median is shown
#   FIZZWELL_CLI=build/default/app/cli/fizzwell-cli        # the default
#   bench/peer_solvers.sh [max-colours]
#
# liquid_sort_solver reads its position on stdin: one line of tubes split by
# ';', each a string of one letter per layer, bottom first. water_puzzle
# takes it as its argument: tubes split by ',', one letter per layer, top
# first. Both count one move per pour of what fits, as ours do; their
# output is counted as printed (steps after the start, numbered pours).
#
# `{}` in an ASTAR or DFS command becomes the path of the position as plain
# text: a first line "capacity N", then one line per tube, its layers bottom
# first as colour numbers split by spaces (an empty line for an empty tube);
# such a peer's last output line is shown as it is.
#
# Each row: our par (proven or not, "?" when not) with its time, our hint
# search's first solution with its time, then each peer's move count and
# time ("-" for no solution or a position it does not take, "timeout" past
# the limit). Times are the median wall clock of whole program runs (pin the
# script to an idle core: taskset -c 4 bench/peer_solvers.sh), so every
# solver pays its own start; ours add in brackets the time the search itself
# took.
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${FIZZWELL_CLI:-build/default/app/cli/fizzwell-cli}"
maxColours="${1:-16}"
[ -x "$cli" ] || { echo "peer_solvers: $cli is not built (cmake --build --preset default)" >&2; exit 1; }

peerFor() {  # name of the environment variable -> the program, if it is one
    local value="${!1:-}"
    [ -n "$value" ] || { echo "peer_solvers: $1 not set, skipping that peer" >&2; return 0; }
    local program="${value%% *}"
    if [ -f "$program" ] && [ -x "$program" ]; then
        echo "$value"
    else
        echo "peer_solvers: $program is not an executable file, skipping $1" >&2
    fi
}
export PEER_LIQUID_SORT="$(peerFor FIZZWELL_PEER_LIQUID_SORT)"
export PEER_WATER_PUZZLE="$(peerFor FIZZWELL_PEER_WATER_PUZZLE)"
export PEER_WATER_PUZZLE5="$(peerFor FIZZWELL_PEER_WATER_PUZZLE5)"
export PEER_ASTAR="$(peerFor FIZZWELL_PEER_ASTAR)"
export PEER_DFS="$(peerFor FIZZWELL_PEER_DFS)"
export PEER_TIMEOUT="${FIZZWELL_PEER_TIMEOUT:-60}"
export PEER_REPEAT="${FIZZWELL_PEER_REPEAT:-5}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$cli" "$maxColours" "$work" <<'PY'
import json, os, re, shlex, signal, statistics, subprocess, sys, threading, time

cli, max_colours, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
timeout = float(os.environ["PEER_TIMEOUT"])
repeat = int(os.environ["PEER_REPEAT"])
letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"


def run(command, stdin=None):
    """(median seconds, stdout) of `repeat` runs, or (None, None) past the time limit."""
    times, out = [], None
    for _ in range(repeat):
        # A timer kills a run past the limit: waiting with a timeout would
        # poll the child in sleeps of half a millisecond and more.
        start = time.perf_counter()
        child = subprocess.Popen(command, stdin=subprocess.PIPE if stdin else subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        killer = threading.Timer(timeout, child.kill)
        killer.start()
        out, _ = child.communicate(stdin)
        killer.cancel()
        times.append(time.perf_counter() - start)
        if child.returncode == -signal.SIGKILL:
            return None, None
        if times[-1] > 1:
            break  # slow runs vary little; one is enough
    return statistics.median(times), out


def cell(moves, seconds):
    if seconds is None:
        return "timeout"
    return "%s/%.1fms" % ("-" if moves is None else moves, seconds * 1e3)


def liquid_sort(tubes, capacity):
    if capacity != 4 or len(tubes) > len(letters):
        return "-"
    line = ";".join("".join(letters[c] for c in tube) for tube in tubes)
    seconds, out = run([os.environ["PEER_LIQUID_SORT"]], line + "\n")
    steps = None if out is None else len(re.findall(r"^Step \d+", out, re.M))
    return cell(steps - 1 if steps else None, seconds)


def water_puzzle(tubes, capacity):
    program = os.environ["PEER_WATER_PUZZLE" if capacity == 4 else "PEER_WATER_PUZZLE5"]
    if not program:
        return "-"
    board = ",".join("".join(letters[c] for c in reversed(tube)) for tube in tubes)
    seconds, out = run([program, board])
    pours = None if out is None else len(re.findall(r"^\[\s*\d+\]", out, re.M))
    return cell(pours if out and "No solution" not in out else None, seconds)


def plain(variable, text_path):
    seconds, out = run(shlex.split(os.environ[variable].replace("{}", text_path)))
    last = "" if not out else out.strip().splitlines()[-1][:18]
    return cell(last or None, seconds)


peers = [(name, fn) for name, fn, var in [
    ("liquid_sort (A*)", liquid_sort, "PEER_LIQUID_SORT"),
    ("water_puzzle (DFS)", water_puzzle, "PEER_WATER_PUZZLE"),
] if os.environ[var] or (var == "PEER_WATER_PUZZLE" and os.environ["PEER_WATER_PUZZLE5"])]
generic = [name for name in ("PEER_ASTAR", "PEER_DFS") if os.environ[name]]

header = ["colours", "empty", "layers", "our par (A*)", "our hint DFS"] + [n for n, _ in peers] + generic
print(" | ".join(header))
print(" | ".join("-" * len(h) for h in header))
for colours in range(5, max_colours + 1):
    for empty in (1, 2):
        for capacity in (4, 5):
            # The benchmark's deal: seed 1000 + colours, then one or two empty tubes.
            deal = subprocess.run([cli, "deal", "--seed", str(1000 + colours), "--colors", str(colours),
                                   "--capacity", str(capacity), "--valid"], capture_output=True, text=True, check=True)
            level = json.loads(deal.stdout)
            level["numberTube"] = colours + empty
            level["capacity"] = capacity
            level_path = os.path.join(work, "level.json")
            with open(level_path, "w") as f:
                json.dump(level, f)
            tubes = [t["liquids"][::-1] for t in level["tubes"]]  # liquids are top first
            tubes += [[]] * (level["numberTube"] - len(tubes))
            text_path = os.path.join(work, "level.txt")
            with open(text_path, "w") as f:
                f.write("capacity %d\n" % capacity)
                for tube in tubes:
                    f.write(" ".join(str(c) for c in tube) + "\n")

            seconds, out = run([cli, "par", "--file", level_path, "--max-seconds", str(timeout)])
            ours = "timeout" if out is None else None
            if out is not None:
                result = json.loads(out)
                par = result["par"] if result["par"] is not None else "-"
                ours = cell(str(par) + ("" if result["proven"] else "?"), seconds) + " (%.2fms)" % (result["seconds"] * 1e3)
            seconds, out = run([cli, "solve", "--file", level_path, "--first", "--max-seconds", str(timeout)])
            dfs = "timeout" if out is None else None
            if out is not None:
                result = json.loads(out)
                dfs = cell(len(result["moves"]) if result["found"] else None, seconds) + " (%.2fms)" % (result["seconds"] * 1e3)
            row = [str(colours), str(empty), str(capacity), ours, dfs]
            row += [fn(tubes, capacity) for _, fn in peers]
            row += [plain(name, text_path) for name in generic]
            print(" | ".join(row), flush=True)
PY
