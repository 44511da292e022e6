#!/usr/bin/env bash
# CPU per frame of the same headless run, native and WebAssembly (node), side by side: Level1
# played by the autoplay player with one seed; the engine's own frame timings from each report.
# Usage: web/tools/frame-cpu.sh [SCENE] [SEED]   (after scripts/web)
set -euo pipefail
cd "$(dirname "$0")/../.."
scene="${1:-Level1}"
seed="${2:-1}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/native" "$tmp/wasm"
build/src/shardline --headless --scene "$scene" --autoplay --seed "$seed" --data-dir "$tmp/native" \
  --report "$tmp/native.json" >/dev/null
web/tools/node-run build-web/shardline_node.js --headless --scene "$scene" --autoplay --seed "$seed" \
  --content build/content --data-dir "$tmp/wasm" --report "$tmp/wasm.json" >/dev/null
node -e '
const [n, w] = process.argv.slice(1).map((f) => JSON.parse(require("fs").readFileSync(f, "utf8")));
const row = (what, a, b) => console.log(what.padEnd(22) + String(a).padStart(14) + String(b).padStart(14));
row("", "native", "wasm (node)");
row("frames", n.frames, w.frames);
row("game time (s)", n.gameTime.toFixed(3), w.gameTime.toFixed(3));
row("frame ms, average", n.timings.frameMsAverage.toFixed(3), w.timings.frameMsAverage.toFixed(3));
row("frame ms, max", n.timings.frameMsMax.toFixed(2), w.timings.frameMsMax.toFixed(2));
row("physics step ms, avg", n.timings.stepMsAverage.toFixed(3), w.timings.stepMsAverage.toFixed(3));
const same = JSON.stringify(n.settings) === JSON.stringify(w.settings) && n.frames === w.frames;
console.log("records: native " + JSON.stringify(n.settings) + ", wasm " + JSON.stringify(w.settings) + (same ? " (the same run)" : " (DIFFERENT)"));
' "$tmp/native.json" "$tmp/wasm.json"
