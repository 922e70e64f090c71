#!/usr/bin/env bash
# Makes the voice's clips from the game's own texts: every line the voice can read (as the
# scenes test gathers them from the built scenes) becomes assets/voice/CLIP.wav, spoken by
# festival's clear US voice (festvox-us-slt-hts) and converted to the game's sound format
# (WAV, 22,050 Hz, 16-bit, mono), and assets/voice/lines.tsv maps each text to its clip. Clips
# whose text did not change are kept as they are; clips no text reads any more are removed.
#
#   tools/make_voice.sh [BUILD_DIR]     (default build/release, which must have tests_scenes)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
voice=assets/voice

. scripts/apt.sh
install_packages festival festvox-us-slt-hts sox

cmake --build "$build" --target tests_scenes > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
FOODSTALL_VOICE_TEXTS=$work/texts "$build/tests_scenes" --gtest_filter='*EveryLineTheVoiceReadsHasItsClip' > /dev/null || true
[ -s "$work/texts" ] || { echo "make_voice: the scenes test wrote no texts" >&2; exit 1; }

mkdir -p "$voice"
touch "$voice/lines.tsv"
# The clip's name: "voice_" and the text's first words, in lower case, joined by "_".
clip_name() {
  local slug
  slug=$(printf '%s' "$1" | tr '[:upper:]' '[:lower:]' | tr -c 'a-z0-9' ' ' | xargs | tr ' ' '_' | cut -c1-40)
  printf 'voice_%s' "${slug%_}"
}

: > "$work/lines.tsv"
declare -A taken=()
made=0 kept=0
while IFS= read -r text; do
  base=$(clip_name "$text")
  clip=$base n=2
  while [ -n "${taken[$clip]:-}" ]; do clip=${base}_$n; n=$((n + 1)); done
  taken[$clip]=1
  if grep -qxF "$clip	$text" "$voice/lines.tsv" && [ -f "$voice/$clip.wav" ]; then
    kept=$((kept + 1))
  else
    printf '%s\n' "$text" > "$work/line.txt"
    text2wave -eval '(voice_cmu_us_slt_arctic_hts)' "$work/line.txt" -o "$work/raw.wav"
    sox "$work/raw.wav" -r 22050 -c 1 -b 16 -e signed-integer "$voice/$clip.wav"
    made=$((made + 1))
  fi
  printf '%s\t%s\n' "$clip" "$text" >> "$work/lines.tsv"
done < "$work/texts"
sort "$work/lines.tsv" > "$voice/lines.tsv"

removed=0
for file in "$voice"/*.wav; do
  [ -e "$file" ] || continue
  name=$(basename "$file" .wav)
  if [ -z "${taken[$name]:-}" ]; then rm "$file"; removed=$((removed + 1)); fi
done
echo "make_voice: $(wc -l < "$voice/lines.tsv") lines: $made made, $kept kept, $removed removed"
