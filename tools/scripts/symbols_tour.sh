#!/usr/bin/env bash
# The colour symbols on every theme, mid-pour and on the water ball, through
# the shipped game: each run turns them on in the play screen's settings and
# writes docs/screenshots/access/symbols_*.png. Run from the repository root:
#   tools/scripts/symbols_tour.sh [path/to/fizzwell] [path/to/fizzwell-cli]
set -euo pipefail
. tools/scripts/tour_lib.sh
tour_begin "$@"
out=docs/screenshots/access
mkdir -p "$out"

# shows DATA HIGH_CONTRAST [GAME OPTIONS...]: plays $work/script.txt in the
# portrait window, with the desktop's high contrast off (0) or on (1).
shows() {
    local data=$1 contrast=$2
    shift 2
    FIZZWELL_HIGH_CONTRAST=$contrast tour_play "$data" "$work/script.txt" --window 1080x1920 "$@" >/dev/null 2>&1
}

# One level (31: seven colours, two empty tubes) on a theme, with the
# symbols switched on in the settings popup; $3 is what follows.
run() {
    local theme=$1 ball=$2 data
    data=$(tour_data_dir)
    tour_record "$data" currentThemeType="$theme" level=30 highestLevel=30
    {
        tour_intro 60
        printf 'button SettingBtn\nframes 30\nbutton BtnColorSymbols\nframes 5\nbutton ButtonClose\nframes 40\n'
        printf '%b' "$3"
        printf 'quit\n'
    } >"$work/script.txt"
    shows "$data" 0 --seed 7 --switch isWaterBall="$ball"
}

# The option in both settings popups: the main menu's, then the play screen's.
cat >"$work/script.txt" <<SCRIPT
frames 10
button BtnAccept
frames 30
button BtnSetting
frames 40
button ToggleColorSymbols
frames 10
shot $out/symbols_settings_menu.png
button ButtonClose
frames 30
button BtnStart
frames 40
button BtnPlay
frames 60
button SettingBtn
frames 40
shot $out/symbols_settings_play.png
quit
SCRIPT
shows "$(tour_data_dir)" 0 --seed 7 --switch isWaterBall=false

for pair in day:10 nightv1:11 nightv2:12 baby:100 ocean:108 sea:110 space:113 forest:106; do
    run "${pair#*:}" false "shot $out/symbols_${pair%%:*}.png\n"
done
# Tube 2's two layers of one colour poured into the empty eighth tube.
run 10 false "tube 1\nwait 0.4\ntube 7\nwait 0.55\nshot $out/symbols_pour.png\n"
# The first tube's top layer lifted as a ball, then on its way down.
run 11 true "tube 0\nwait 0.4\nshot $out/symbols_ball.png\ntube 7\nwait 0.2\nshot $out/symbols_ball_drop.png\n"
# Twelve colours at once, on the tour scene of dealt levels (no settings
# there: the desktop's high contrast turns them on).
printf 'frames 10\nkey 3\nframes 30\nshot %s/symbols_twelve_colours.png\nquit\n' "$out" >"$work/script.txt"
shows "$(tour_data_dir)" 1 --scene playfield
