#!/usr/bin/env bash
# Values from outside the game, however long, cost short log lines: stored period texts, an ad
# settings text, the test clock, a script line. Each is quoted to its first 200 bytes and its
# length.
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
longest() { awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$@"; }
huge() { head -c "$1" /dev/zero | tr '\0' x; }

"$game" --headless --autoplay 1 --seed 3 --data-dir "$work/data" > /dev/null 2>&1
big=$(huge 10000000)
sqlite3 "$work/data/prefs.sqlite3" <<SQL
update prefs set value = 1 where key = 'Inprogress';
insert or replace into prefs values ('starttime', 'text', '$big');
insert or replace into prefs values ('endtime', 'text', '$big');
SQL
printf '{"fill": {"banner": false, "interstitial": false}, "loadError": "%s"}' "$(huge 1000000)" > "$work/data/ads.json"
FOODSTALL_CLOCK=$(huge 100000) "$game" --headless --autoplay 3 --seed 3 --data-dir "$work/data" \
  --log "$work/game.log" > "$work/out.txt" 2> "$work/err.txt"
grep -q '"xxxx.*"\.\.\. (10000000 bytes)' "$work/game.log" || { echo "no quoted period text"; exit 1; }
grep -q '"xxxx.*"\.\.\. (1000000 bytes)' "$work/game.log" || { echo "no quoted load error"; exit 1; }
grep -q 'FOODSTALL_CLOCK: "xxxx.*"\.\.\. (100000 bytes)' "$work/game.log" || { echo "no quoted clock"; exit 1; }

printf 'wait 1\n%s\n' "$(huge 10000000)" > "$work/long.txt"
set +e
"$game" --headless --data-dir "$work/data" --script "$work/long.txt" > "$work/script-out.txt" 2> "$work/script-err.txt"
code=$?
set -e
[ $code = 2 ] && grep -q '(10000000 bytes)' "$work/script-err.txt" || { echo "the long script line: exit $code"; exit 1; }
for file in "$work/game.log" "$work/err.txt" "$work/out.txt" "$work/script-out.txt" "$work/script-err.txt"; do
  [ "$(longest "$file")" -lt 1000 ] || { echo "$file has a line of $(longest "$file") bytes"; exit 1; }
done
echo "long values: ok"
