#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy, every finding an error) over
# the translation units of a configured build.
#   scripts/lint.sh                 every translation unit of build/default
#   scripts/lint.sh FILE...         only these sources
#   scripts/lint.sh --since REV     only the sources changed since REV; all of
#                                   them when a header or a .clang-tidy changed
#   LINT_BUILD_DIR=build/x          another build's compile_commands.json
#   LINT_JOBS=N                     parallel runs (default: all cores)
# Headers are checked through the sources that include them; system and
# third-party headers are left out (HeaderFilterRegex in .clang-tidy).
set -euo pipefail
cd "$(dirname "$0")/.."
tidy="${CLANG_TIDY:-clang-tidy-16}"
runner="${RUN_CLANG_TIDY:-run-clang-tidy-16}"
build="${LINT_BUILD_DIR:-build/default}"
jobs="${LINT_JOBS:-$(nproc)}"
for tool in "$tidy" "$runner"; do
  command -v "$tool" >/dev/null || { echo "lint: $tool not found (scripts/install-deps.sh installs it)" >&2; exit 2; }
done
[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json (configure the preset first)" >&2; exit 2; }

if [ "${1:-}" = "--since" ]; then
  base="${2:?--since needs a revision}"
  shift 2
  mapfile -t changed < <(git diff --name-only "$base" HEAD --)
  if printf '%s\n' "${changed[@]}" | grep -qE '(\.h|\.hpp|\.clang-tidy)$'; then
    echo "lint: a header or a check list changed since $base: every translation unit"
  else
    for f in "${changed[@]}"; do [[ "$f" == *.cpp && -f "$f" ]] && set -- "$@" "$f"; done
    [ $# -gt 0 ] || { echo "lint: no sources changed since $base"; exit 0; }
    echo "lint: $# source(s) changed since $base"
  fi
fi

# run-clang-tidy takes regular expressions: each file becomes an exact match.
patterns=()
for f in "$@"; do patterns+=("$(realpath "$f" | sed 's/[.[\*^$()+?{|]/\\&/g')\$"); done

log="$build/clang-tidy.log"
status=0
"$runner" -clang-tidy-binary "$(command -v "$tidy")" -p "$build" -j "$jobs" -quiet "${patterns[@]}" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
findings=$(grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' "$log" | sort -u || true)
if [ "$status" = 0 ] && [ -z "$findings" ]; then
  echo "lint: no findings ($(grep -c -- "-p=$build" "$log" || true) translation units)"
  exit 0
fi
# The findings only, each once (a header's finding repeats for every includer).
if [ -n "$findings" ]; then echo "$findings" >&2; else tail -n 40 "$log" >&2; fi
echo "lint: clang-tidy found the problems above (full output: $log)" >&2
exit 1
