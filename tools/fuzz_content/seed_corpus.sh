#!/usr/bin/env bash
# Seeds the corpora of fuzz_scene and fuzz_input from the shipped content.
# Usage: tools/fuzz_content/seed_corpus.sh SCENE_CORPUS_DIR INPUT_CORPUS_DIR
# Scene inputs: every scene file as it is; every template as the template "Fuzz/T" of a scene
# that places it; every clip as the clip "Fuzz" of a scene that plays it (parts split by NUL).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
content=$here/../../content
scenes=$1
inputs=$2
mkdir -p "$scenes" "$inputs"

n=0
for f in "$content"/scenes/*.json; do
  case $(basename "$f") in scenes.json | *input*.json) continue ;; esac
  cp "$f" "$scenes/scene-$((n += 1))"
done
place='{"objects": [{"template": "Fuzz/T", "name": "Placed", "position": [0, 0, 5]}]}'
while IFS= read -r -d '' f; do
  { printf '%s\0' "$place"; cat "$f"; } > "$scenes/template-$((n += 1))"
done < <(find "$content/templates" -name '*.json' -print0)
play='{"objects": [{"name": "Player", "components": [{"type": "Animation", "clip": "Fuzz"}]}]}'
for f in "$content"/clips/*.json; do
  { printf '%s\0{"name": "T"}\0' "$play"; cat "$f"; } > "$scenes/clip-$((n += 1))"
done

cp "$content"/scenes/*input*.json "$inputs/"
printf '[]' > "$inputs/empty"
printf '[{"time": 0, "finger": 0, "phase": "began", "x": 1, "y": 2},
 {"time": 0.5, "finger": 1, "phase": "began", "x": 3, "y": 4, "comment": "two fingers"},
 {"time": 0.6, "finger": 0, "phase": "moved", "x": 5, "y": 6},
 {"time": 1, "finger": 0, "phase": "ended", "x": 5, "y": 6},
 {"time": 1, "finger": 1, "phase": "canceled", "x": 3, "y": 4}]' > "$inputs/fingers"
echo "seeded $(ls "$scenes" | wc -l) scene inputs and $(ls "$inputs" | wc -l) input files"
