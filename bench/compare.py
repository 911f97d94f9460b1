"""Reads Google Benchmark JSON files and compares each figure with the
baseline: one line per benchmark, its time now, the stored time and the
ratio now / stored. With update set, stores this run's figures instead."""
import json
import pathlib
import sys

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
SLOWER, FASTER = 1.25, 0.8
# Counters kept beside the times as figures of their own ("NAME:peak_mib"):
# processor time in milliseconds, peak memory in MiB.
COUNTERS = {"cpu_ms": "ms cpu", "peak_mib": "MiB"}


def figures(folder):
    """Benchmark name -> nanoseconds: the median of repeated runs, else the
    single run's time."""
    out = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        try:
            data = json.loads(path.read_text())
        except (OSError, ValueError) as e:
            print(f"{path.name}: unreadable benchmark output ({e})", file=sys.stderr)
            continue
        medians = {}
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                continue
            name = b.get("run_name", b["name"])
            ns = b["real_time"] * UNIT_NS.get(b.get("time_unit", "ns"), 1.0)
            values = {name: ns}
            values.update({f"{name}:{c}": b[c] for c in COUNTERS if c in b})
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") == "median":
                    medians.update(values)
            else:
                for k, v in values.items():
                    out.setdefault(k, v)
        out.update(medians)
    return out


def show(ns, name=""):
    for counter, unit in COUNTERS.items():
        if name.endswith(":" + counter):
            return f"{ns:.3g} {unit}"
    for unit in ("s", "ms", "us"):
        if ns >= UNIT_NS[unit]:
            return f"{ns / UNIT_NS[unit]:.3g} {unit}"
    return f"{ns:.3g} ns"


def main():
    baseline_path, folder, update = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3] == "1"
    filtered = len(sys.argv) > 4 and sys.argv[4] != "."
    now = figures(folder)
    if update and filtered:
        print("--update stores a whole run; give no filter with it", file=sys.stderr)
        return 2
    if update:
        baseline_path.write_text(json.dumps({k: round(v, 1) for k, v in sorted(now.items())}, indent=1) + "\n")
        print(f"stored {len(now)} figures in {baseline_path}")
        return 0
    try:
        base = json.loads(baseline_path.read_text())
    except (OSError, ValueError) as e:
        print(f"{baseline_path}: no usable baseline ({e}); run scripts/bench --update", file=sys.stderr)
        base = {}
    width = max((len(n) for n in now), default=10)
    print(f"{'benchmark':<{width}}  {'now':>10}  {'baseline':>10}  ratio")
    for name in sorted(now):
        t = now[name]
        if name in base and base[name] > 0:
            r = t / base[name]
            mark = "  slower" if r > SLOWER else ("  faster" if r < FASTER else "")
            print(f"{name:<{width}}  {show(t, name):>10}  {show(base[name], name):>10}  {r:5.2f}{mark}")
        else:
            print(f"{name:<{width}}  {show(t, name):>10}  {'-':>10}    new")
    for name in [] if filtered else sorted(set(base) - set(now)):
        print(f"{name:<{width}}  {'-':>10}  {show(base[name], name):>10}    not run")
    return 0


if __name__ == "__main__":
    sys.exit(main())
