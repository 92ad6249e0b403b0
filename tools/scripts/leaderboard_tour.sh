#!/usr/bin/env bash
# The leaderboard page against a local fizzwell-server: twelve players on
# the server, then the Ranking tab of a new player (the name entry, then the
# table with the player below the ten) and of a player at level 2400 (in
# the ten). Writes docs/screenshots/online/.
#   tools/scripts/leaderboard_tour.sh [build/default]
set -euo pipefail
. tools/scripts/tour_lib.sh
build=${1:-build/default}
tour_begin "$build/app/fizzwell"
server_pid=
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
}
trap 'stop_server; tour_end' EXIT

: >"$work/server.out"
"$build/server/fizzwell-server" --data-dir "$work/server" --listen 127.0.0.1:0 >"$work/server.out" 2>&1 &
server_pid=$!
url=
for _ in 1 2 3 4 5 6 7 8 9 10; do
    url=$(sed -n 's/^listening on \([^ ]*\).*/\1/p' "$work/server.out")
    [ -n "$url" ] && break
    sleep 0.2
done
[ -n "$url" ] || { echo "the server did not start" >&2; cat "$work/server.out" >&2; exit 1; }

i=0
for player in Mira:CH Jonas:NO Aiko:JP Lukas:DE Sofia:FR Mateo:BR Ines:PT Kofi:GH Noor:AE Emil:SE Lena:NL Ravi:IN; do
    curl -sf -o /dev/null --data-urlencode "data[id_facebook]=tour-$i" --data-urlencode "data[name]=${player%%:*}" \
        --data-urlencode "data[level]=$((2600 - i * 130))" --data-urlencode "data[avatar]=" \
        --data-urlencode "data[country]=${player##*:}" "$url/updateInfoMobile.php"
    i=$((i + 1))
done

mkdir -p docs/screenshots/online
tour_play "$work/newcomer" tools/scripts/online/newcomer.txt --server "$url"
tour_play "$work/veteran" tools/scripts/online/veteran.txt --server "$url" --level 2400
echo "screenshots in docs/screenshots/online/"
