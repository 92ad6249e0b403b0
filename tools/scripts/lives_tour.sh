#!/usr/bin/env bash
# Plays the lives stock through the shipped game: five launches that leave a
# level unfinished use the five lives, then the menu at 0 lives, the
# more-lives popup, a life for a rewarded ad and a life by waiting.
#   tools/scripts/lives_tour.sh [path/to/fizzwell]
set -euo pipefail
. tools/scripts/tour_lib.sh
tour_begin "$@"
data=$(tour_data_dir)
launch() { tour_play "$data" "tools/scripts/lives/$1.txt"; }  # every launch on the one record
for _ in 1 2 3 4 5; do launch start_and_leave; done
launch out_of_lives
launch wait_for_life
