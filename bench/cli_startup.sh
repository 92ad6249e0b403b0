#!/usr/bin/env bash
# fizzwell-cli's start-up: whole runs of the tool on work that takes it
# microseconds (its help, the par of a 5-colour level), so the time is the
# program's start and exit. Needs hyperfine. Pin it to an idle core for
# steady numbers:
#
#   taskset -c 4 bench/cli_startup.sh
#   FIZZWELL_CLI=build/default/app/cli/fizzwell-cli   # the default
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${FIZZWELL_CLI:-build/default/app/cli/fizzwell-cli}"
[ -x "$cli" ] || { echo "cli_startup: $cli is not built (cmake --build --preset default)" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "cli_startup: needs hyperfine" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$cli" deal --seed 1005 --colors 5 --capacity 4 --valid >"$work/deal.json"
python3 - "$work/deal.json" "$work/level.json" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
level["numberTube"], level["capacity"] = 7, 4
json.dump(level, open(sys.argv[2], "w"))
PY

hyperfine -N --warmup 50 --runs 2000 \
    "$cli --help" \
    "$cli par --file $work/level.json" \
    "$cli random --seed 1 --max 6"
