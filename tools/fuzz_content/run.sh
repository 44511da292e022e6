#!/usr/bin/env bash
# Builds the content fuzzers in the fuzz preset, seeds their corpora from the shipped content
# (kept between runs) and runs each for SECONDS (default 600) at low priority, one after the
# other; findings go to build-fuzz/findings/. Needs the default build's content (build/content).
# Usage: tools/fuzz_content/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
source scripts/deps.sh
shardline_install_deps fuzz
[ -d build/content/scenes ] || shardline_build default
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}" --target fuzz_scene fuzz_input
corpus=build-fuzz/corpus
findings=build-fuzz/findings
mkdir -p "$findings"
[ -d "$corpus/scene" ] || tools/fuzz_content/seed_corpus.sh "$corpus/scene" "$corpus/input"
tools/fuzz_content/make_dict.sh > build-fuzz/content.dict
nice build-fuzz/tools/fuzz_content/fuzz_scene -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=3072 -max_len=600000 -print_final_stats=1 -dict=build-fuzz/content.dict \
  -artifact_prefix="$findings/scene-" "$corpus/scene"
nice build-fuzz/tools/fuzz_content/fuzz_input -max_total_time="$seconds" -timeout=10 \
  -print_final_stats=1 -dict=build-fuzz/content.dict -artifact_prefix="$findings/input-" \
  "$corpus/input"
