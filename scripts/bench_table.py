#!/usr/bin/env python3
"""The budget table of `make bench`: every budgeted figure beside its budget, with a verdict.

usage: bench_table.py BUDGETS INSTRUCTIONS [--counts SCENE=N,...] RESULTS.json...
                      [--armv7 RESULTS.json...] < ROWS

BUDGETS (bench/budgets.tsv) names, per budget, a benchmark of the native programs, the figure
it is judged on, optionally a reference benchmark (the figure is then the ratio of the two
benchmarks' figures), the budget, its unit and a label. Every native time is one clock, the CPU
time of the benchmark's thread (what a frame costs the battery, and what another program on a
shared machine does not inflate). Figures:
    time          CPU time per iteration, ns
    beyond:BASE   CPU time per item beyond BASE's, ns: (time - time of BASE) / N, N being the
                  benchmark's last argument (BM_Frame/10000 beyond BM_Frame/0: the cost of one
                  component without the frame's fixed cost)
    instructions  the callgrind count of a frame of the scene named by the benchmark column
                  (callgrind:SCENE), from --counts
RESULTS are Google Benchmark JSON files (--benchmark_out); with repetitions the median counts.
The results after --armv7 are the ARMv7 build's under qemu-arm; their benchmarks are named
armv7:NAME in BUDGETS, and judged only as ratios (an emulated time is not a speed).

Other programs (the web benchmark) join the table by printing rows on standard input, one per
line, tab-separated:
    budget<TAB>LABEL<TAB>MEASURED<TAB>BUDGET<TAB>UNIT[<TAB>NOTE]
(NOTE, printed after the verdict, gives the row's floor or parts).
Lines that are not rows are ignored here (the programs print them themselves).

INSTRUCTIONS (bench/instructions.tsv) holds the recorded callgrind count of a frame per scene;
--counts gives this run's counts, printed beside the scenes' frame rows.

Verdict: "ok" within the budget, "noise" up to 25 % over, "MISSED" beyond; the exit status is 1
when any budget is missed.
"""
import argparse
import json
import sys

NOISE = 1.25
# The benchmark whose row shows a scene's instruction count.
COUNT_ROWS = {
    "BM_CallFrame": "call",
    "BM_CallRingingFrame": "ringing",
    "BM_CallVideoFrame": "call_video",
    "BM_MenuFrame": "menu",
}


def read_tsv(path):
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if line.strip() and not line.startswith("#"):
                yield line.rstrip("\n").split("\t")


def read_results(paths, prefix=""):
    """Figures by benchmark name (after `prefix`): {"time": ns, counter: value, ...}, medians
    where repeated."""
    to_ns = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    results = {}
    for path in paths:
        with open(path, encoding="utf-8") as file:
            for run in json.load(file)["benchmarks"]:
                repeated = run.get("run_type") == "aggregate"
                if repeated and run.get("aggregate_name") != "median":
                    continue
                name = prefix + run.get("run_name", run["name"])
                if not repeated and name in results:
                    continue  # a median was already read
                figures = {k: v for k, v in run.items() if isinstance(v, (int, float))}
                figures["time"] = run["cpu_time"] * to_ns[run["time_unit"]]
                results[name] = figures
    return results


def figure_of(results, counts, benchmark, figure):
    """One benchmark's figure, or None when the run has no such figure."""
    if figure == "instructions":
        count = counts.get(benchmark.removeprefix("callgrind:"))
        return float(count) if count is not None else None
    if figure.startswith("beyond:"):
        time = results.get(benchmark, {}).get("time")
        base = results.get(figure.removeprefix("beyond:"), {}).get("time")
        if time is None or base is None:
            return None
        return (time - base) / float(benchmark.rsplit("/", 1)[1])
    return results.get(benchmark, {}).get(figure)


def measure(results, counts, benchmark, figure, reference):
    value = figure_of(results, counts, benchmark, figure)
    if reference == "-" or value is None:
        return value
    base = figure_of(results, counts, reference, figure)
    return value / base if base else None


def number(value):
    return f"{value:,.0f}" if value >= 1000 else f"{value:.4g}"


def print_row(label, measured, budget, unit, note=""):
    """Prints one row; returns whether the budget was missed."""
    if measured is None:
        print(f"  {label:<64} {'(no figure)':>15}        / {number(budget):<13} {unit:<5}         MISSED {note}".rstrip())
        return True
    ratio = measured / budget
    verdict = "ok" if ratio <= 1 else "noise" if ratio <= NOISE else "MISSED"
    print(f"  {label:<64} {number(measured):>15} {unit:<5} / {number(budget):<13} {unit:<5} {ratio:>6.2f}  "
          f"{verdict:<6} {note}".rstrip())
    return verdict == "MISSED"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("budgets")
    parser.add_argument("instructions")
    parser.add_argument("results", nargs="*")
    parser.add_argument("--counts", default="")
    parser.add_argument("--armv7", nargs="*", default=[])
    args = parser.parse_intermixed_args()

    recorded = {scene: int(count) for scene, count in read_tsv(args.instructions)}
    counts = dict(item.split("=") for item in args.counts.split(",") if item)
    results = read_results(args.results) | read_results(args.armv7, "armv7:")

    print()
    print(f"Budgets (measured / budget, ratio; over by more than {NOISE - 1:.0%} is missed;")
    print("native times are CPU time, the web rows say their own clock):")
    missed = 0
    for benchmark, figure, reference, budget, unit, label in read_tsv(args.budgets):
        note = ""
        scene = COUNT_ROWS.get(benchmark)
        if scene in counts:
            note = f"{int(counts[scene]):,} instructions/frame (recorded {recorded.get(scene, 0):,})"
        missed += print_row(label, measure(results, counts, benchmark, figure, reference),
                            float(budget), unit, note)
    for line in sys.stdin:
        fields = line.rstrip("\n").split("\t")
        if len(fields) in (5, 6) and fields[0] == "budget":
            _, label, measured, budget, unit, *note = fields
            missed += print_row(label, float(measured), float(budget), unit, *note)
    if missed:
        print(f"{missed} budget(s) missed")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
