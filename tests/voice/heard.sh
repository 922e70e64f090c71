#!/usr/bin/env bash
# Every clip of the voice heard back by a speech recogniser (Debian's pocketsphinx with its US
# English model): over all clips at least 80 % of the text's words must be heard, in order, and
# no clip may be heard as nothing. Numbers in a text count as the words they are read as.
set -euo pipefail
voice=$(cd "$(dirname "$0")/../../assets/voice" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

total=0 heard=0 silent=0
report=$work/report
while IFS=$'\t' read -r clip text; do
  # Half a second of quiet on each side lets the recogniser settle on the room before the words.
  sox "$voice/$clip.wav" -r 16000 -c 1 -b 16 "$work/clip.wav" pad 0.5 0.5
  got=$(pocketsphinx_continuous -infile "$work/clip.wav" -logfn /dev/null 2>/dev/null | tr '\n' ' ')
  # Words in order that the recogniser heard (the longest common run of words, gaps allowed).
  read -r want found < <(awk -v want="$text" -v got="$got" '
    function words(s, out,   n, i, w, ones, tens) {
      split("one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen nineteen", ones, " ")
      split("x twenty thirty forty fifty", tens, " ")
      s = tolower(s); gsub(/[^a-z0-9 ]/, " ", s)
      n = split(s, w, " "); m = 0
      for (i = 1; i <= n; i++) {
        if (w[i] ~ /^[0-9]+$/) {
          v = w[i] + 0
          if (v >= 20) { out[++m] = tens[int(v / 10)]; if (v % 10) out[++m] = ones[v % 10] }
          else if (v > 0) out[++m] = ones[v]
        } else out[++m] = w[i]
      }
      return m
    }
    BEGIN {
      a = words(want, A); b = words(got, B)
      for (i = 0; i <= a; i++) L[i, 0] = 0
      for (j = 0; j <= b; j++) L[0, j] = 0
      for (i = 1; i <= a; i++) for (j = 1; j <= b; j++)
        L[i, j] = (A[i] == B[j]) ? L[i - 1, j - 1] + 1 : (L[i - 1, j] > L[i, j - 1] ? L[i - 1, j] : L[i, j - 1])
      print a, L[a, b]
    }')
  total=$((total + want)) heard=$((heard + found))
  [ -n "${got// /}" ] || { silent=$((silent + 1)); echo "heard as nothing: $clip" >> "$report"; }
  printf '%3d/%-3d %-45s heard: %s\n' "$found" "$want" "$clip" "$got" >> "$report"
done < "$voice/lines.tsv"

sort -n "$report" | head -15
percent=$((100 * heard / total))
echo "voice: $heard of $total words heard ($percent %), $silent clips heard as nothing"
[ "$percent" -ge 80 ] && [ "$silent" -eq 0 ]
