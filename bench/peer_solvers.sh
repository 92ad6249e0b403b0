#!/usr/bin/env bash
# Runs other solvers of this puzzle on the positions bench/optimal_bench uses
# (dealt 5..16 colours, 1 and 2 empty tubes, 4 and 5 layers), beside our
# `fizzwell-cli par`. Fetches and builds nothing: a peer runs only when its
# command is given and its program exists.
#
#   FIZZWELL_PEER_ASTAR='/path/to/astar-solver {}'   # shortest solutions
#   FIZZWELL_PEER_DFS='/path/to/dfs-solver {}'       # fast depth-first
#   FIZZWELL_CLI=build/default/app/cli/fizzwell-cli  # the default
#   bench/peer_solvers.sh [max-colours]
#
# `{}` in a peer command becomes the path of the position as plain text: one
# line per tube, its layers bottom first as colour numbers separated by
# spaces, an empty line for an empty tube; a first line "capacity N". Wrap a
# peer whose input differs in a small script that converts this file. Each
# row prints our par, proof and seconds, then each peer's seconds and the
# last line it printed (its move count, where it prints one).
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${FIZZWELL_CLI:-build/default/app/cli/fizzwell-cli}"
maxColours="${1:-16}"
[ -x "$cli" ] || { echo "peer_solvers: $cli is not built (cmake --build --preset default)" >&2; exit 1; }

declare -A peers=()
for name in ASTAR DFS; do
    var="FIZZWELL_PEER_$name"
    command="${!var:-}"
    [ -n "$command" ] || { echo "peer_solvers: $var not set, skipping that peer" >&2; continue; }
    program="${command%% *}"
    if [ -x "$program" ]; then peers[$name]="$command"; else echo "peer_solvers: $program not found, skipping $name" >&2; fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

seconds() { local start end; start=$(date +%s.%N); "$@" >"$work/out" 2>&1 || true; end=$(date +%s.%N);
            echo "$end - $start" | bc; }

printf '%-8s %-6s %-9s %-6s %-6s %-9s' colours empty capacity par proven seconds
for name in "${!peers[@]}"; do printf ' %-10s %-20s' "$name-s" "$name-says"; done
echo
for colours in $(seq 5 "$maxColours"); do
    for empty in 1 2; do
        for capacity in 4 5; do
            level="$work/level.json"
            # The benchmark's deal: seed 1000 + colours, then one or two empty tubes.
            "$cli" deal --seed $((1000 + colours)) --colors "$colours" --capacity "$capacity" --valid |
                python3 -c 'import json,sys; d=json.load(sys.stdin); d["numberTube"]=int(sys.argv[1]); d["capacity"]=int(sys.argv[2]); print(json.dumps(d))' \
                    $((colours + empty)) "$capacity" >"$level"
            python3 - "$level" "$work/level.txt" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
tubes = [t["liquids"][::-1] for t in d["tubes"]]  # liquids are top first
tubes += [[]] * (d["numberTube"] - len(tubes))
with open(sys.argv[2], "w") as out:
    out.write("capacity %d\n" % d["capacity"])
    for tube in tubes:
        out.write(" ".join(str(c) for c in tube) + "\n")
PY
            ours="$("$cli" par --file "$level" --max-seconds 60)"
            read -r par proven secs < <(python3 -c 'import json,sys; d=json.loads(sys.argv[1]); print(d["par"], d["proven"], round(d["seconds"], 4))' "$ours")
            printf '%-8s %-6s %-9s %-6s %-6s %-9s' "$colours" "$empty" "$capacity" "$par" "$proven" "$secs"
            for name in "${!peers[@]}"; do
                command="${peers[$name]//\{\}/$work/level.txt}"
                # shellcheck disable=SC2086  # the command is a program and its arguments
                took="$(seconds $command)"
                printf ' %-10s %-20s' "$took" "$(tail -n 1 "$work/out" | cut -c1-20)"
            done
            echo
        done
    done
done
