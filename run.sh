#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game.
# Arguments are passed on to the game (for example: ./run.sh --window 720x1280).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/app/fizzwell ]; then
  exec build/release/app/fizzwell "$@"
fi
exec build/release/app/fizzwell-cli demo "$@"
