#!/bin/bash
# Side-by-side measurement of two builds of shardline (before and after the performance work).
#   measure.sh BEFORE_BIN AFTER_BIN OUTDIR [CONTENT_DIR]
# BEFORE_BIN/AFTER_BIN are build/src/shardline of each build (both need the harness's
# --fixed-step, --frame-rate and --record-input); the benchmarks are taken from the same build
# folders (build/bench/bench_scene_scaling, build/bench/bench_physics_shards). Both builds run on
# one content folder (default: the after build's), so they play the same level.
# Every pair of runs starts at the same moment, so both see the same machine load. Needs
# xvfb-run, /usr/bin/time, ImageMagick's compare, jq and python3.
# The before build of the performance work is d5f0a5b with before-d5f0a5b.patch applied
# (`git apply` in a checkout of d5f0a5b): the harness options above, and opaque batches drawn in
# the order their materials and meshes were made, without which its own pictures vary at pixels
# where two surfaces meet at one depth. Copy bench/scene_scaling.cpp and bench/physics_shards.cpp
# from the after tree into it (in the latter, BulletWorld::kContactPoolSize written as 512: d5f0a5b
# lacks the constant).
set -u
BEFORE=$(realpath "$1"); AFTER=$(realpath "$2"); OUT=$3
HERE=$(dirname "$(realpath "$0")")
CONTENT=$(realpath "${4:-$(dirname "$(dirname "$AFTER")")/content}")
mkdir -p "$OUT"; cd "$OUT" || exit 1
XVFB=(xvfb-run -a -s "-screen 0 1280x720x24")
LEVEL=(--scene Level1 --seed 1 --content "$CONTENT")
# The first-present timer is preloaded into the cold-start runs; built next to the output.
cc -O2 -shared -fPIC -o "$OUT/firstpresent.so" "$HERE/firstpresent.c" -ldl || exit 1
bench_of() { echo "$(dirname "$(dirname "$1")")/bench/$2"; }
bin_of() { if [ "$1" = before ]; then echo "$BEFORE"; else echo "$AFTER"; fi; }
commit_of() {  # the checkout a binary was built from (+ "modified" when its tree has changes)
  local top; top=$(git -C "$(dirname "$1")" rev-parse --show-toplevel 2>/dev/null) || return
  echo "$(git -C "$top" rev-parse --short HEAD)$(git -C "$top" diff --quiet HEAD -- . ':!build' || echo ' modified')"
}
printf '{"before": "%s", "after": "%s", "content": "%s", "load": "%s"}\n' "$(commit_of "$BEFORE")" \
  "$(commit_of "$AFTER")" "$CONTENT" "$(cut -d' ' -f1-3 /proc/loadavg)" > "$OUT/labels.json"

echo "== content: Level1 loads in both builds (warnings are counted in the table)"
for side in before after; do
  "$(bin_of $side)" --headless "${LEVEL[@]}" --frames 2 --data-dir "$OUT/data-$side-load" \
    --report "$OUT/$side-load.json" >/dev/null 2>&1
done

echo "== windowed Level1 autoplay seed 1, paced by real time (report, time -v)"
for side in before after; do
  "${XVFB[@]}" /usr/bin/time -v -o "$OUT/$side-win.time" "$(bin_of $side)" "${LEVEL[@]}" --autoplay \
    --data-dir "$OUT/data-$side-win" --report "$OUT/$side-win.json" >/dev/null 2>"$OUT/$side-win.err" &
done
wait

echo "== windowed Level1 autoplay seed 1 at 20 frames a second (--fixed-step --frame-rate 20)"
for side in before after; do
  "${XVFB[@]}" "$(bin_of $side)" "${LEVEL[@]}" --autoplay --fixed-step --frame-rate 20 \
    --data-dir "$OUT/data-$side-slow" --report "$OUT/$side-slow.json" >/dev/null 2>&1 &
done
wait

echo "== the same picture: the after build's autoplay taps, replayed by both at fixed 1/60 s frames"
"$AFTER" --headless "${LEVEL[@]}" --autoplay --record-input "$OUT/taps.json" \
  --data-dir "$OUT/data-record" --report "$OUT/record.json" >/dev/null 2>&1
for side in before after; do
  "${XVFB[@]}" "$(bin_of $side)" "${LEVEL[@]}" --fixed-step --input "$OUT/taps.json" --seconds 46 \
    --screenshot "10:$OUT/$side-10.png" --screenshot "45:$OUT/$side-45.png" \
    --data-dir "$OUT/data-$side-shots" --report "$OUT/$side-shots.json" >/dev/null 2>&1 &
done
wait
for t in 10 45; do
  {
    echo "ae $(compare -metric AE "$OUT/before-$t.png" "$OUT/after-$t.png" "$OUT/diff-$t.png" 2>&1)"
    for fuzz in 3 10; do
      echo "ae$fuzz $(compare -fuzz $fuzz% -metric AE "$OUT/before-$t.png" "$OUT/after-$t.png" null: 2>&1)"
    done
    echo "pae $(compare -metric PAE "$OUT/before-$t.png" "$OUT/after-$t.png" null: 2>&1)"
  } > "$OUT/compare-$t.txt"
done
# Where loose shards lie at 10 s (headless, same taps): physics the picture depends on.
watches=(); for i in $(seq 0 11); do watches+=(--watch "Shard $i:Transform:position"); done
for side in before after; do
  "$(bin_of $side)" --headless "${LEVEL[@]}" --input "$OUT/taps.json" --seconds 10 "${watches[@]}" \
    --data-dir "$OUT/data-$side-shards" --report "$OUT/$side-shards.json" >/dev/null 2>&1
done

echo "== empty GL window, 3 s (RSS)"
for side in before after; do
  "${XVFB[@]}" /usr/bin/time -v -o "$OUT/$side-empty.time" "$(bin_of $side)" \
    --scene-file "$HERE/Empty.json" --content "$CONTENT" --seconds 3 --data-dir "$OUT/data-$side-empty" \
    --report "$OUT/$side-empty.json" >/dev/null 2>&1 &
done
wait

# Cold start: real time from exec to the first presented frame and to the first frame of the
# scene (the last one presented by a --frames 1 run), seen by the preloaded shim, measured inside
# the X server's session so Xvfb's own start is not counted.
cold() {  # SIDE NAME SCENEARGS...
  local bin; bin=$(bin_of "$1"); local name=$2; shift 2
  "${XVFB[@]}" sh -c 'out=$1 so=$2 bin=$3; shift 3
    FIRST_PRESENT_START_NS=$(date +%s%N) FIRST_PRESENT_OUT="$out" LD_PRELOAD="$so" exec "$bin" "$@"' \
    cold "$OUT/$name.present" "$OUT/firstpresent.so" "$bin" \
    "$@" --frames 1 --data-dir "$OUT/data-$name" --report "$OUT/$name.json" >/dev/null 2>&1
}
echo "== cold start, 3 runs each (empty scene and Level1), one at a time"
for i in 1 2 3; do
  for side in before after; do
    cold $side "$side-cold-empty-$i" --scene-file "$HERE/Empty.json" --content "$CONTENT"
    cold $side "$side-cold-level1-$i" "${LEVEL[@]}"
  done
done

echo "== headless Level1 autoplay seed 1, 3 runs each, one at a time (wall time)"
for i in 1 2 3; do
  for side in before after; do
    /usr/bin/time -f "%e %U %S %M" -o "$OUT/$side-headless-$i.time" "$(bin_of $side)" --headless \
      "${LEVEL[@]}" --autoplay --data-dir "$OUT/data-$side-headless-$i" \
      --report "$OUT/$side-headless-$i.json" >/dev/null 2>&1
  done
done

echo "== benchmarks (both builds at the same time)"
for b in bench_scene_scaling bench_physics_shards; do
  for side in before after; do
    "$(bench_of "$(bin_of $side)" $b)" --benchmark_format=json --benchmark_out="$OUT/$side-$b.json" \
      --benchmark_out_format=json >"$OUT/$side-$b.txt" 2>&1 &
  done
  wait
done

rm -rf "$OUT"/data-*
python3 "$HERE/table.py" "$OUT" | tee "$OUT/table.md"
