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


def rss_mib(name):
    try:
        text = open(os.path.join(out, name)).read()
    except OSError:
        return None
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", text)
    return int(m.group(1)) / 1024 if m else None


def fmt(v, digits=2):
    if v is None:
        return "—"
    if isinstance(v, str):
        return v
    if isinstance(v, int):
        return f"{v:,}"
    return f"{v:,.{digits}f}"


rows = []


def row(label, before, after, goal="", digits=2):
    rows.append((label, fmt(before, digits), fmt(after, digits), goal))


def side(s):
    d = {}
    win = load(f"{s}-win.json") or {}
    t = win.get("timings", {})
    d["win"] = win
    d["t"] = t
    d["t2"] = (load(f"{s}-win2.json") or {}).get("timings", {})
    d["rss_win"] = rss_mib(f"{s}-win.time")
    d["rss_empty"] = rss_mib(f"{s}-empty.time")
    empty = load(f"{s}-empty.json") or {}
    d["empty_first"] = empty.get("timings", {}).get("firstFrameDoneMs")
    cold = {}
    for kind in ("empty", "level1"):
        present, first, second = [], [], []
        for f in sorted(glob.glob(os.path.join(out, f"{s}-cold-{kind}-*.present"))):
            values = open(f).read().split()
            present.append(float(values[0]))
            second.append(float(values[1]))
            r = load(os.path.basename(f).replace(".present", ".json"))
            if r:
                first.append(r["timings"]["firstFrameDoneMs"])
        cold[kind] = (present, first, second)
    d["cold"] = cold
    walls, heads = [], []
    for f in sorted(glob.glob(os.path.join(out, f"{s}-headless-*.time"))):
        walls.append(float(open(f).read().split()[0]))
    for f in sorted(glob.glob(os.path.join(out, f"{s}-headless-*.json"))):
        heads.append(load(os.path.basename(f)))
    d["walls"], d["heads"] = walls, heads
    d["bench"] = {}
    for b in ("bench_scene_scaling", "bench_physics_shards"):
        j = load(f"{s}-{b}.json") or {"benchmarks": []}
        for x in j["benchmarks"]:
            d["bench"][x["name"]] = x
    return d


B, A = side("before"), side("after")


def both(f):
    return f(B), f(A)


def med(xs):
    return statistics.median(xs) if xs else None


def result(d):
    w = d["win"]
    st = w.get("settings", {})
    return f'{w.get("frames", "—")} frames, Level1Stars {st.get("Level1Stars", "—")}, Level1D {st.get("Level1D", "—")}'


def head_result(d):
    hs = [h for h in d["heads"] if h]
    keys = {json.dumps([h["frames"], h["steps"], h["gameTime"], h["settings"]], sort_keys=True) for h in hs}
    if not hs:
        return "—"
    h = hs[0]
    same = "same in all runs" if len(keys) == 1 else "DIFFER between runs"
    st = h["settings"]
    return f'{h["frames"]} frames, {h["gameTime"]:.2f} game s, Level1Stars {st.get("Level1Stars")}, Level1D {st.get("Level1D")} ({same})'


row("windowed run (autoplay seed 1)", result(B), result(A))
row("main-thread CPU/frame p50 (ms)", *both(lambda d: d["t"].get("cpuMsP50")))
row("main-thread CPU/frame p95 (ms)", *both(lambda d: d["t"].get("cpuMsP95")), "≤ 2")
row("CPU/frame max after the first (ms)", *both(lambda d: d["t"].get("cpuMsMax")), "≤ 8 (screenshot frames included)")
row("CPU/frame p95 / max, run without screenshots (ms)", *both(lambda d: f'{fmt(d["t2"].get("cpuMsP95"))} / {fmt(d["t2"].get("cpuMsMax"))}'), "≤ 2 / ≤ 8")
row("frames over 2 ms CPU", *both(lambda d: f'{d["t"].get("framesOver2Ms", "—")} of {d["win"].get("frames", "—")}'))
row("draw calls p50 / max", *both(lambda d: f'{fmt(d["t"].get("drawCallsP50"), 0)} / {fmt(d["t"].get("drawCallsMax"), 0)}'), "max ≤ 40")
row("allocations/frame windowed avg / p95 / max", *both(lambda d: f'{fmt(d["t"].get("allocationsPerFrame"), 1)} / {fmt(d["t"].get("allocationsP95"), 0)} / {fmt(d["t"].get("allocationsMax"), 0)}'), "≤ 20")
row("physics step avg / max (ms, windowed)", *both(lambda d: f'{fmt(d["t"].get("stepMsAverage"))} / {fmt(d["t"].get("stepMsMax"))}'))
row("peak RSS windowed Level1 (MiB)", *both(lambda d: d["rss_win"]), digits=1)
row("peak RSS empty GL window (MiB)", *both(lambda d: d["rss_empty"]), digits=1)
row("windowed RSS above the empty window (MiB)", *both(lambda d: d["rss_win"] - d["rss_empty"] if d["rss_win"] and d["rss_empty"] else None), "≤ 48", digits=1)
row("exec → first presented frame, empty scene (ms, median of 3)", *both(lambda d: med(d["cold"]["empty"][0])), "≤ 200", digits=0)
row("exec → first presented frame, Level1 (ms, median of 3)", *both(lambda d: med(d["cold"]["level1"][0])), "≤ 200", digits=0)
row("exec → second presented frame, Level1 (ms, median of 3)", *both(lambda d: med(d["cold"]["level1"][2])), "", digits=0)
row("firstFrameDoneMs empty / Level1 (report, median of 3)", *both(lambda d: f'{fmt(med(d["cold"]["empty"][1]), 0)} / {fmt(med(d["cold"]["level1"][1]), 0)}'))
row("headless Level1 wall, 3 runs (s)", *both(lambda d: " / ".join(fmt(w) for w in d["walls"])))
row("headless game time / median wall (× real time)", *both(lambda d: (d["heads"][0]["gameTime"] / med(d["walls"])) if d["walls"] and d["heads"] and d["heads"][0] else None), "≥ 150", digits=0)
row("headless result", head_result(B), head_result(A))
row("headless CPU/frame p50 (ms)", *both(lambda d: d["heads"][0]["timings"]["cpuMsP50"] if d["heads"] and d["heads"][0] else None), digits=3)
row("headless allocations/frame", *both(lambda d: d["heads"][0]["timings"]["allocationsPerFrame"] if d["heads"] and d["heads"][0] else None), digits=1)

print("| figure | before (d5f0a5b) | after | goal |")
print("|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")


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
names = sorted(set(B["bench"]) | set(A["bench"]))
for name in names:
    if not name.startswith(("BM_Shards", "BM_Sleeping", "BM_Rays")):
        continue
    xb, xa = B["bench"].get(name, {}), A["bench"].get(name, {})
    keys = ["real_time"] + sorted(k for k in set(xb) | set(xa) if k not in (
        "name", "family_index", "per_family_instance_index", "run_name", "run_type",
        "repetitions", "repetition_index", "threads", "iterations", "real_time", "cpu_time",
        "time_unit", "label", "aggregate_name"))
    for k in keys:
        print(f"| {name} | {k} | {fmt(xb.get(k), 3)} | {fmt(xa.get(k), 3)} |")
