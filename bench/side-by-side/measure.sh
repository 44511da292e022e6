#!/bin/bash
# Side-by-side measurement of two builds of shardline (before and after the performance work).
#   measure.sh BEFORE_BIN AFTER_BIN OUTDIR
# BEFORE_BIN/AFTER_BIN are build/src/shardline of each build; the benchmarks are taken from the
# same build folder (build/bench/bench_scene_scaling, build/bench/bench_physics_shards).
# Every pair of runs starts at the same moment, so both see the same machine load.
set -u
BEFORE=$(realpath "$1"); AFTER=$(realpath "$2"); OUT=$3
HERE=$(dirname "$(realpath "$0")")
mkdir -p "$OUT"; cd "$OUT" || exit 1
XVFB=(xvfb-run -a -s "-screen 0 1280x720x24")
# The first-present timer is preloaded into the measured runs; build it once next to this script.
[ -f "$HERE/firstpresent.so" ] || cc -O2 -shared -fPIC -o "$HERE/firstpresent.so" \
  "$HERE/firstpresent.c" -ldl || exit 1
bench_of() { echo "$(dirname "$(dirname "$1")")/bench/$2"; }

# Cold start: real time from exec to the first presented frame (SDL_GL_SwapWindow, seen by a
# preloaded shim), measured inside the X server's session so Xvfb's own start is not counted.
cold() {  # BIN NAME SCENEARGS...
  local bin=$1 name=$2; shift 2
  "${XVFB[@]}" sh -c 'out=$1 so=$2 bin=$3; shift 3
    FIRST_PRESENT_START_NS=$(date +%s%N) FIRST_PRESENT_OUT="$out" LD_PRELOAD="$so" exec "$bin" "$@"' \
    cold "$OUT/$name.present" "$HERE/firstpresent.so" "$bin" \
    "$@" --frames 5 --report "$OUT/$name.json" >/dev/null 2>&1
}

echo "== windowed Level1 autoplay seed 1 (report, screenshots at 10 s and 45 s, time -v)"
for side in before after; do
  bin=$BEFORE; [ $side = after ] && bin=$AFTER
  "${XVFB[@]}" /usr/bin/time -v -o "$OUT/$side-win.time" "$bin" --scene Level1 --autoplay --seed 1 \
    --screenshot "10:$OUT/$side-10.png" --screenshot "45:$OUT/$side-45.png" \
    --report "$OUT/$side-win.json" >/dev/null 2>"$OUT/$side-win.err" &
done
wait

echo "== windowed Level1 autoplay seed 1 again, without screenshots (frame CPU max)"
for side in before after; do
  bin=$BEFORE; [ $side = after ] && bin=$AFTER
  "${XVFB[@]}" "$bin" --scene Level1 --autoplay --seed 1 --report "$OUT/$side-win2.json" \
    >/dev/null 2>&1 &
done
wait

echo "== empty GL window, 3 s (RSS, first frame)"
for side in before after; do
  bin=$BEFORE; [ $side = after ] && bin=$AFTER
  "${XVFB[@]}" /usr/bin/time -v -o "$OUT/$side-empty.time" "$bin" \
    --scene-file "$HERE/Empty.json" --seconds 3 --report "$OUT/$side-empty.json" \
    >/dev/null 2>&1 &
done
wait

echo "== cold start to the first presented frame, 3 runs each (empty scene and Level1)"
for i in 1 2 3; do
  for side in before after; do
    bin=$BEFORE; [ $side = after ] && bin=$AFTER
    cold "$bin" "$side-cold-empty-$i" --scene-file "$HERE/Empty.json"
    cold "$bin" "$side-cold-level1-$i" --scene Level1
  done
done

echo "== headless Level1 autoplay seed 1, 3 runs each (wall time)"
for i in 1 2 3; do
  for side in before after; do
    bin=$BEFORE; [ $side = after ] && bin=$AFTER
    /usr/bin/time -f "%e %U %S %M" -o "$OUT/$side-headless-$i.time" "$bin" --headless \
      --scene Level1 --autoplay --seed 1 --report "$OUT/$side-headless-$i.json" >/dev/null 2>&1
  done
done

echo "== benchmarks (both builds at the same time)"
for b in bench_scene_scaling bench_physics_shards; do
  for side in before after; do
    bin=$BEFORE; [ $side = after ] && bin=$AFTER
    "$(bench_of "$bin" $b)" --benchmark_format=json --benchmark_out="$OUT/$side-$b.json" \
      --benchmark_out_format=json >"$OUT/$side-$b.txt" 2>&1 &
  done
  wait
done

python3 "$HERE/table.py" "$OUT" | tee "$OUT/table.md"
