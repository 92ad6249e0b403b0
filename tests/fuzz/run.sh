#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build for a while each and reports, per
# target, the executions and the coverage reached. On a crash, leak or
# timeout it prints the reproducer (kept under the artifacts folder, and as
# Base64 in the log) with the command that replays it, and exits non-zero.
#
#   tests/fuzz/run.sh SECONDS [TARGET...]     (default: every *_fuzz target)
#
# FUZZ_BUILD      the fuzz build folder (default build/fuzz)
# FUZZ_JOBS       targets run side by side (default 1)
# FUZZ_ARTIFACTS  where reproducers are kept (default $FUZZ_BUILD/artifacts)
# FUZZ_KEEP_CORPUS=1 merges what a run found back into the seed corpora
set -uo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:?usage: tests/fuzz/run.sh SECONDS [TARGET...]}"
shift
build="${FUZZ_BUILD:-build/fuzz}"
jobs="${FUZZ_JOBS:-1}"
artifacts="${FUZZ_ARTIFACTS:-$build/artifacts}"
mkdir -p "$artifacts"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/tests/fuzz/*_fuzz; do [ -x "$f" ] && targets+=("$(basename "$f")"); done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in $build/tests/fuzz (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
  exit 2
fi

run_one() {
  local target="$1" binary="$build/tests/fuzz/$1"
  local seeds="tests/fuzz/corpus/${target%_fuzz}"
  local work
  work="$(mktemp -d)"
  mkdir -p "$work/corpus" "$seeds"
  "$binary" "$work/corpus" "$seeds" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" >"$work/log" 2>&1
  local rc=$?
  local execs cov
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' | tail -1)"
  cov="$(grep -o 'cov: [0-9]*' "$work/log" | tail -1 | grep -o '[0-9]*')"
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $target FAILED (exit $rc) after ${execs:-?} executions"
    grep -E 'ERROR|SUMMARY|runtime error|==[0-9]+==' "$work/log" | head -20
    for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
      [ -e "$crash" ] || continue
      cp "$crash" "$artifacts/$target-$(basename "$crash")"
      echo "fuzz: reproducer $artifacts/$target-$(basename "$crash") (Base64 below); replay with:"
      echo "  $binary $artifacts/$target-$(basename "$crash")"
      base64 -w 76 "$crash"
    done
  else
    echo "fuzz: $target ok: ${execs:-?} executions in ${seconds}s, coverage ${cov:-?} edges, corpus $(ls "$work/corpus" | wc -l) new inputs"
    if [ "${FUZZ_KEEP_CORPUS:-0}" = 1 ]; then
      "$binary" -merge=1 "$seeds" "$work/corpus" >/dev/null 2>&1
    fi
  fi
  rm -rf "$work"
  return "$rc"
}

status=0
running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit "$status"
