#!/usr/bin/env python3
"""Prints the before/after table (Markdown) of a measure.sh output folder."""
import glob, json, os, re, statistics, sys

out = sys.argv[1]


def load(name):
    try:
        with open(os.path.join(out, name)) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def text(name):
    try:
        return open(os.path.join(out, name)).read()
    except OSError:
        return ""


def rss_mib(name):
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", text(name))
    return int(m.group(1)) / 1024 if m else None


def fmt(v, digits=2):
    if v is None:
        return "—"
    if isinstance(v, str):
        return v
    if isinstance(v, bool):
        return "yes" if v else "no"
    if isinstance(v, int):
        return f"{v:,}"
    return f"{v:,.{digits}f}"


def med(xs):
    return statistics.median(xs) if xs else None


rows = []


def row(label, before, after, goal="", digits=2):
    rows.append((label, fmt(before, digits), fmt(after, digits), goal))


def timings(name):
    return (load(name) or {}).get("timings", {})


def side(s):
    d = {"load": load(f"{s}-load.json") or {}, "win": load(f"{s}-win.json") or {},
         "slow": load(f"{s}-slow.json") or {}, "shots": load(f"{s}-shots.json") or {},
         "shards": (load(f"{s}-shards.json") or {}).get("watched", {})}
    d["t"], d["ts"] = timings(f"{s}-win.json"), timings(f"{s}-slow.json")
    d["rss_win"], d["rss_empty"] = rss_mib(f"{s}-win.time"), rss_mib(f"{s}-empty.time")
    cold = {}
    for kind in ("empty", "level1"):
        first, scene, done = [], [], []
        for f in sorted(glob.glob(os.path.join(out, f"{s}-cold-{kind}-*.present"))):
            values = open(f).read().split()
            first.append(float(values[0]))
            scene.append(float(values[1]))
            r = load(os.path.basename(f).replace(".present", ".json"))
            if r:
                done.append(r["timings"]["firstFrameDoneMs"])
        cold[kind] = (first, scene, done)
    d["cold"] = cold
    walls, heads = [], []
    for f in sorted(glob.glob(os.path.join(out, f"{s}-headless-*.time"))):
        walls.append(float(open(f).read().split()[0]))
    for f in sorted(glob.glob(os.path.join(out, f"{s}-headless-*.json"))):
        heads.append(load(os.path.basename(f)))
    d["walls"], d["heads"] = walls, [h for h in heads if h]
    d["bench"] = {}
    for b in ("bench_scene_scaling", "bench_physics_shards"):
        for x in (load(f"{s}-{b}.json") or {"benchmarks": []})["benchmarks"]:
            d["bench"][x["name"]] = x
    return d


B, A = side("before"), side("after")
labels = load("labels.json") or {}


def both(f):
    out = []
    for d in (B, A):
        try:
            out.append(f(d))
        except (KeyError, TypeError, IndexError, ZeroDivisionError):
            out.append(None)
    return out


def result(r):
    st = r.get("settings", {})
    return f'{r.get("frames", "—")} frames, Level1Stars {st.get("Level1Stars", "—")}, Level1D {st.get("Level1D", "—")}'


def warnings(r):
    if not r:
        return None
    return sum(1 for line in r.get("log", []) if line.get("level") != "info")


def head_result(d):
    hs = d["heads"]
    if not hs:
        return "—"
    keys = {json.dumps([h["frames"], h["steps"], h["gameTime"], h["settings"]], sort_keys=True) for h in hs}
    same = "same in all runs" if len(keys) == 1 else "DIFFER between runs"
    h = hs[0]
    st = h["settings"]
    return f'{h["frames"]} frames, {h["gameTime"]:.2f} game s, Level1Stars {st.get("Level1Stars")}, Level1D {st.get("Level1D")} ({same})'


def allocs(t):
    return f'{fmt(t.get("allocationsPerFrame"), 1)} / {fmt(t.get("allocationsP95"), 0)} / {fmt(t.get("allocationsMax"), 0)}'


row("Level1 on the shared content: warnings or errors at load", *both(lambda d: warnings(d["load"])), "0", digits=0)
row("windowed run (autoplay seed 1, paced by real time)", *both(lambda d: result(d["win"])))
row("its frame rate (frames / game s)", *both(lambda d: d["win"]["frames"] / d["win"]["gameTime"]), digits=1)
row("main-thread CPU/frame p50 (ms)", *both(lambda d: d["t"]["cpuMsP50"]))
row("main-thread CPU/frame p95 (ms)", *both(lambda d: d["t"]["cpuMsP95"]), "≤ 2")
row("CPU/frame max after the first frame (ms)", *both(lambda d: d["t"]["cpuMsMax"]), "≤ 8")
row("CPU of the first frame (ms)", *both(lambda d: d["t"]["cpuMsFirst"]))
row("frames over 2 ms CPU", *both(lambda d: f'{d["t"]["framesOver2Ms"]:,} of {d["win"]["frames"]:,}'))
row("draw calls p50 / max", *both(lambda d: f'{fmt(d["t"]["drawCallsP50"], 0)} / {fmt(d["t"]["drawCallsMax"], 0)}'), "max ≤ 40")
row("allocations/frame avg / p95 / max, that run", *both(lambda d: allocs(d["t"])), "≤ 20")
row("allocations/frame avg / p95 / max at 20 frames a second (--fixed-step --frame-rate 20)", *both(lambda d: allocs(d["ts"])), "≤ 20")
row("CPU/frame p50 / p95 at 20 frames a second (ms)", *both(lambda d: f'{fmt(d["ts"]["cpuMsP50"])} / {fmt(d["ts"]["cpuMsP95"])}'))
row("physics step avg / max (ms, windowed)", *both(lambda d: f'{fmt(d["t"]["stepMsAverage"])} / {fmt(d["t"]["stepMsMax"])}'))
row("peak RSS windowed Level1 (MiB)", *both(lambda d: d["rss_win"]), digits=1)
row("peak RSS empty GL window (MiB)", *both(lambda d: d["rss_empty"]), digits=1)
row("windowed RSS above the empty window (MiB)", *both(lambda d: d["rss_win"] - d["rss_empty"]), "≤ 48", digits=1)
row("exec → first presented frame, empty scene (ms, median of 3)", *both(lambda d: med(d["cold"]["empty"][0])), "≤ 200", digits=0)
row("exec → first presented frame, Level1 (ms, median of 3)", *both(lambda d: med(d["cold"]["level1"][0])), "≤ 200", digits=0)
row("exec → first frame of the scene, Level1 (ms, median of 3)", *both(lambda d: med(d["cold"]["level1"][1])), "", digits=0)
row("firstFrameDoneMs empty / Level1 (report, median of 3)", *both(lambda d: f'{fmt(med(d["cold"]["empty"][2]), 0)} / {fmt(med(d["cold"]["level1"][2]), 0)}'))
row("headless Level1 wall, 3 runs (s)", *both(lambda d: " / ".join(fmt(w) for w in d["walls"])))
row("headless game time / median wall (× real time)", *both(lambda d: d["heads"][0]["gameTime"] / med(d["walls"])), "≥ 150", digits=0)
row("headless result", head_result(B), head_result(A))
row("headless CPU/frame p50 (ms)", *both(lambda d: d["heads"][0]["timings"]["cpuMsP50"]), digits=3)
row("headless allocations/frame", *both(lambda d: d["heads"][0]["timings"]["allocationsPerFrame"]), digits=1)

print(f'Before: {labels.get("before", "?")}; after: {labels.get("after", "?")}; content: {labels.get("content", "?")}; load average at the start: {labels.get("load", "?")}.')
print()
print("| figure | before | after | goal |")
print("|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")


def compare(t):
    values = {}
    for line in text(f"compare-{t}.txt").splitlines():
        key, _, rest = line.partition(" ")
        values[key] = rest.split()[0] if rest else None
    return values


def same_run(a, b):
    keys = ("frames", "steps", "gameTime", "settings")
    return all(a.get(k) == b.get(k) for k in keys) if a and b else None


print()
print("The same picture (the after build's autoplay taps of seed 1, recorded headless with --record-input and replayed")
print("by both builds windowed with --fixed-step: every frame 1/60 s, on the shared content):")
print()
print("| | 10 s | 45 s |")
print("|---|---|---|")
c10, c45 = compare(10), compare(45)
print(f'| pixels that differ (`compare -metric AE`, of 921,600) | {c10.get("ae", "—")} | {c45.get("ae", "—")} |')
print(f'| … by more than 3 % / 10 % (`-fuzz`) | {c10.get("ae3", "—")} / {c10.get("ae10", "—")} | {c45.get("ae3", "—")} / {c45.get("ae10", "—")} |')
print(f'| largest difference (`-metric PAE`, of 65,535) | {c10.get("pae", "—")} | {c45.get("pae", "—")} |')
sr = same_run(B["shots"], A["shots"])
print()
print(f'Both replays: frames, physics steps, game time and records {"the same" if sr else "DIFFER" if sr is not None else "—"} '
      f'({B["shots"].get("frames", "—")} frames, {B["shots"].get("steps", "—")} steps). '
      f'Loose shards at 10 s (headless, the same taps; 12 watched by name): '
      f'{sum(1 for k in B["shards"] if B["shards"].get(k) == A["shards"].get(k))} of {len(B["shards"])} at the same position.')


def bench(d, name, counter):
    x = d["bench"].get(name)
    return x.get(counter) if x else None


print()
print("Scaling (bench_scene_scaling; ms of main-thread CPU):")
print()
print("| N | load + first frame before | after | frame in the first 2 s before | after | idle frame before | after | dynamic shards step before | after |")
print("|---|---|---|---|---|---|---|---|---|")
for n in (100, 300, 1000, 3000):
    g = f"BM_GlassTargets/{n}/iterations:2"
    s = f"BM_DynamicShards/{n}/iterations:2"
    vals = [bench(B, g, "load_and_first_frame_ms"), bench(A, g, "load_and_first_frame_ms"),
            bench(B, g, "early_frame_ms"), bench(A, g, "early_frame_ms"),
            bench(B, g, "idle_frame_ms"), bench(A, g, "idle_frame_ms"),
            bench(B, s, "step_ms"), bench(A, s, "step_ms")]
    print(f"| {n} | " + " | ".join(fmt(v, 3) for v in vals) + " |")


def ratio(d, name3, name1, counter):
    a, b = bench(d, name3, counter), bench(d, name1, counter)
    return a / b if a and b else None


g3, g1 = "BM_GlassTargets/3000/iterations:2", "BM_GlassTargets/1000/iterations:2"
s3, s1 = "BM_DynamicShards/3000/iterations:2", "BM_DynamicShards/1000/iterations:2"
vals = [ratio(B, g3, g1, "load_and_first_frame_ms"), ratio(A, g3, g1, "load_and_first_frame_ms"),
        ratio(B, g3, g1, "early_frame_ms"), ratio(A, g3, g1, "early_frame_ms"),
        ratio(B, g3, g1, "idle_frame_ms"), ratio(A, g3, g1, "idle_frame_ms"),
        ratio(B, s3, s1, "step_ms"), ratio(A, s3, s1, "step_ms")]
print("| 3000 / 1000 (goal ≤ 3.3) | " + " | ".join(fmt(v) + "×" if v else "—" for v in vals) + " |")

print()
print("Physics (bench_physics_shards):")
print()
print("| benchmark | counter | before | after |")
print("|---|---|---|---|")
for name in sorted(set(B["bench"]) | set(A["bench"])):
    if not name.startswith(("BM_Shards", "BM_Sleeping", "BM_Rays")):
        continue
    xb, xa = B["bench"].get(name, {}), A["bench"].get(name, {})
    keys = ["real_time"] + sorted(k for k in set(xb) | set(xa) if k not in (
        "name", "family_index", "per_family_instance_index", "run_name", "run_type",
        "repetitions", "repetition_index", "threads", "iterations", "real_time", "cpu_time",
        "time_unit", "label", "aggregate_name"))
    for k in keys:
        print(f"| {name} | {k} | {fmt(xb.get(k), 3)} | {fmt(xa.get(k), 3)} |")
