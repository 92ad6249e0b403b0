#!/bin/sh
# Plays the lives stock through the shipped game: five launches that leave a
# level unfinished use the five lives, then the menu at 0 lives, the
# more-lives popup, a life for a rewarded ad and a life by waiting.
#   tools/scripts/lives_tour.sh [path/to/fizzwell]
set -e
game=${1:-build/default/app/fizzwell}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { "$game" --headless --data-dir "$data" --script "tools/scripts/lives/$1.txt"; }
for _ in 1 2 3 4 5; do run start_and_leave; done
run out_of_lives
run wait_for_life
