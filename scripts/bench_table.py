#!/usr/bin/env python3
"""The budget table of `make bench`: every budgeted figure beside its budget, with a verdict.

usage: bench_table.py BUDGETS INSTRUCTIONS [--counts SCENE=N,...] RESULTS.json... < ROWS

BUDGETS (bench/budgets.tsv) names, per budget, a benchmark of the native programs, the figure
it is judged on ("time": real time per iteration in ns, or a counter's name), optionally a
reference benchmark (the figure is then the ratio of the two), the budget, its unit and a label.
RESULTS are Google Benchmark JSON files (--benchmark_out); with repetitions the median counts.

Other programs (the web benchmark) join the table by printing rows on standard input, one per
line, tab-separated:
    budget<TAB>LABEL<TAB>MEASURED<TAB>BUDGET<TAB>UNIT
Lines that are not rows are ignored here (the programs print them themselves).

INSTRUCTIONS (bench/instructions.tsv) holds the recorded callgrind count of a frame per scene;
--counts gives this run's counts, printed beside the call, call-with-video and menu frame rows.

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
    "BM_CallVideoFrame": "call_video",
    "BM_MenuFrame": "menu",
}


def read_tsv(path):
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if line.strip() and not line.startswith("#"):
                yield line.rstrip("\n").split("\t")


def read_results(paths):
    """Figures by benchmark name: {"time": ns, counter: value, ...}, medians where repeated."""
    to_ns = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    results = {}
    for path in paths:
        with open(path, encoding="utf-8") as file:
            for run in json.load(file)["benchmarks"]:
                repeated = run.get("run_type") == "aggregate"
                if repeated and run.get("aggregate_name") != "median":
                    continue
                name = run.get("run_name", run["name"])
                if not repeated and name in results:
                    continue  # a median was already read
                figures = {k: v for k, v in run.items() if isinstance(v, (int, float))}
                figures["time"] = run["real_time"] * to_ns[run["time_unit"]]
                results[name] = figures
    return results


def measure(results, benchmark, figure, reference):
    value = results.get(benchmark, {}).get(figure)
    if reference == "-" or value is None:
        return value
    base = results.get(reference, {}).get(figure)
    return value / base if base else None


def number(value):
    return f"{value:,.0f}" if value >= 1000 else f"{value:.4g}"


def print_row(label, measured, budget, unit, note=""):
    """Prints one row; returns whether the budget was missed."""
    if measured is None:
        print(f"  {label:<64} {'(no figure)':>15}    / {number(budget):<13} {unit:<3}         MISSED {note}".rstrip())
        return True
    ratio = measured / budget
    verdict = "ok" if ratio <= 1 else "noise" if ratio <= NOISE else "MISSED"
    print(f"  {label:<64} {number(measured):>15} {unit:<3}/ {number(budget):<13} {unit:<3} {ratio:>6.2f}  "
          f"{verdict:<6} {note}".rstrip())
    return verdict == "MISSED"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("budgets")
    parser.add_argument("instructions")
    parser.add_argument("results", nargs="*")
    parser.add_argument("--counts", default="")
    args = parser.parse_intermixed_args()

    recorded = {scene: int(count) for scene, count in read_tsv(args.instructions)}
    counts = dict(item.split("=") for item in args.counts.split(",") if item)
    results = read_results(args.results)

    print()
    print(f"Budgets (measured / budget, ratio; over by more than {NOISE - 1:.0%} is missed):")
    missed = 0
    for benchmark, figure, reference, budget, unit, label in read_tsv(args.budgets):
        note = ""
        scene = COUNT_ROWS.get(benchmark)
        if scene in counts:
            note = f"{int(counts[scene]):,} instructions/frame (recorded {recorded.get(scene, 0):,})"
        missed += print_row(label, measure(results, benchmark, figure, reference), float(budget),
                            unit, note)
    for line in sys.stdin:
        fields = line.rstrip("\n").split("\t")
        if len(fields) == 5 and fields[0] == "budget":
            _, label, measured, budget, unit = fields
            missed += print_row(label, float(measured), float(budget), unit)
    if missed:
        print(f"{missed} budget(s) missed")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
