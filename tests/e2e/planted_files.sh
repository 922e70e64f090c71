#!/usr/bin/env bash
# What may stand in the data folder in place of the game's files: pipes, devices, huge files
# where it reads, links where it writes. Each costs its file's one line and its defaults; the
# game never waits on a pipe, never reads a device dry, and never writes through a link.
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # run DIR [ARGS...]: a few seconds of play that must end by itself, with exit 0
  local dir=$1
  shift
  if ! timeout 60 "$game" --headless --seconds 4 --seed 3 --data-dir "$dir" "$@" > "$work/out.txt" 2> "$work/err.txt"; then
    echo "the game did not end well on $dir:"; tail -5 "$work/err.txt"; exit 1
  fi
}
said() {  # said FILE WORDS: one error line names FILE with WORDS
  grep -q "$1.*$2" "$work/err.txt" || { echo "no line names $1 ($2):"; tail -5 "$work/err.txt"; exit 1; }
}

# The art without the rasters the build made ready, so that the game rasterises and keeps its own.
mkdir "$work/assets"
for entry in "$(dirname "$(realpath "$0")")"/../../assets/*; do
  [ "$(basename "$entry")" = ready ] || ln -s "$entry" "$work/assets/"
done
export FOODSTALL_ASSETS=$work/assets
run "$work/seed"  # what a played install holds: its rasters and lists too
readable=(ads.json remote-config.json analytics-settings.json ad-network.json rasters/scene-art.txt)

# Pipes and a link to an endless device where the game reads.
for kind in pipe device; do
  dir=$work/$kind
  cp -r "$work/seed" "$dir"
  for file in "${readable[@]}"; do
    rm -f "$dir/$file"
    if [ $kind = pipe ]; then mkfifo "$dir/$file"; else ln -s /dev/zero "$dir/$file"; fi
  done
  run "$dir"
  for file in ads.json remote-config.json analytics-settings.json; do
    if [ $kind = pipe ]; then said "$file" "pipe"; else said "$file" "device"; fi
  done
  said ad-network.json "$([ $kind = pipe ] && echo pipe || echo link)"
  said scene-art.txt "$([ $kind = pipe ] && echo pipe || echo link)"
done
mkfifo "$work/script.fifo"
set +e
timeout 60 "$game" --headless --data-dir "$work/seed" --script "$work/script.fifo" > /dev/null 2> "$work/err.txt"
code=$?
set -e
[ $code = 2 ] && said script.fifo "pipe" || { echo "a pipe as a script: exit $code"; exit 1; }

# A settings file past its limit is refused, not read.
dir=$work/large
cp -r "$work/seed" "$dir"
truncate -s 5M "$dir/ads.json"
run "$dir"
said ads.json "larger than"

# Links where the game writes: the files they point to stay as they were, modes too.
dir=$work/links
cp -r "$work/seed" "$dir"
mkdir "$work/outside" "$work/outside/rasters"
for name in analytics ad-network art; do
  echo "not the game's" > "$work/outside/$name"
  chmod 644 "$work/outside/$name"
done
rm "$dir/analytics.jsonl"
ln -s "$work/outside/analytics" "$dir/analytics.jsonl"
ln -s "$work/outside/ad-network" "$dir/ad-network.json.partial"
rm "$dir/ad-network.json"  # a first launch writes it again
ln -s "$work/outside/art" "$dir/rasters/scene-art.txt.partial"
rm "$dir/rasters/scene-art.txt"  # so the lists are written again
for raster in "$dir"/rasters/*.qoi; do
  rm "$raster"
  ln -s "$work/outside/art" "$raster.partial"
done
run "$dir"
said analytics.jsonl "link"
[ -s "$dir/ad-network.json" ] && [ ! -L "$dir/ad-network.json" ] || { echo "ad-network.json was not written"; exit 1; }
ls "$dir"/rasters/*.qoi > /dev/null || { echo "no raster was kept"; exit 1; }
# The rasters folder itself a link: nothing is kept through it.
dir=$work/folder-link
cp -r "$work/seed" "$dir"
rm -r "$dir/rasters"
ln -s "$work/outside/rasters" "$dir/rasters"
run "$dir"
said rasters "link"
for name in analytics ad-network art; do
  [ "$(cat "$work/outside/$name")" = "not the game's" ] && [ "$(stat -c %a "$work/outside/$name")" = 644 ] \
    || { echo "a link let the game write to $work/outside/$name"; exit 1; }
done
[ -z "$(ls -A "$work/outside/rasters")" ] || { echo "rasters were kept through a link:"; ls "$work/outside/rasters"; exit 1; }

# What the player asks for is theirs alone whatever the umask: the log, the screenshot and the
# folders made for them.
(umask 000 && run "$work/seed" --log "$work/asked/logs/game.log" --screenshot "$work/asked/shots/end.png")
[ "$(stat -c %a "$work/asked/logs" "$work/asked/shots" "$work/asked/logs/game.log" "$work/asked/shots/end.png")" \
  = "$(printf '700\n700\n600\n600')" ] || { echo "not private:"; stat -c '%a %n' "$work"/asked/*/ "$work"/asked/*/*; exit 1; }
echo "planted files: ok"
