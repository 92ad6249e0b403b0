#!/bin/sh
# The leaderboard page against a local fizzwell-server: twelve players on
# the server, then the Ranking tab of a new player (the name entry, then the
# table with the player below the ten) and of a player at level 2400 (in
# the ten). Writes docs/screenshots/online/.
#   tools/scripts/leaderboard_tour.sh [build/default]
set -e
build=${1:-build/default}
work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

: >"$work/server.out"
"$build/server/fizzwell-server" --data-dir "$work/server" --listen 127.0.0.1:0 >"$work/server.out" 2>&1 &
server_pid=$!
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
"$build/app/fizzwell" --headless --data-dir "$work/newcomer" --server "$url" --script tools/scripts/online/newcomer.txt
"$build/app/fizzwell" --headless --data-dir "$work/veteran" --server "$url" --level 2400 \
    --script tools/scripts/online/veteran.txt
echo "screenshots in docs/screenshots/online/"
