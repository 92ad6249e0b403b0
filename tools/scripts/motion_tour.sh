#!/usr/bin/env bash
# Wins the first level twice, with the normal motion and with reduced motion
# (turned on in the menu's settings, shown in both settings popups), and
# writes the screenshots in docs/screenshots/access/.
#   tools/scripts/motion_tour.sh [path/to/fizzwell]
set -euo pipefail
. tools/scripts/tour_lib.sh
tour_begin "$@"
tour=tools/scripts/motion_tour.txt
mkdir -p docs/screenshots/access
run() {  # run < SCRIPT
    cat >"$work/script.txt"
    tour_play "$(tour_data_dir)" "$work/script.txt" --seed 7 --switch isWaterBall=false
}
sed -e 's/PREFIX/motion/g' "$tour" | run
sed -e 's/PREFIX/reduced_motion/g' \
    -e 's|^# SETTINGS$|button BtnSetting\nframes 40\nbutton BtnReducedMotion\nframes 30\nshot docs/screenshots/access/reduced_motion_settings.png\nkey escape\nframes 40|' \
    -e 's|^# PLAY SETTINGS$|button SettingBtn\nframes 40\nshot docs/screenshots/access/reduced_motion_play_settings.png\nkey escape\nframes 40|' \
    "$tour" | run
