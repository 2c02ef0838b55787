#!/usr/bin/env bash
# Builds the benchmark programs in a Release build folder and runs each
# *Bench program, printing one table of results.
#   bench/run.sh [BUILD_DIR] [extra benchmark flags...]
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build-release}"
shift || true

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSMOOR_TESTS=OFF -DTESSMOOR_BENCH=ON >/dev/null
targets=()
for src in bench/*Bench.cpp; do targets+=("$(basename "${src%.cpp}")"); done
cmake --build "$build" --target "${targets[@]}"

if ! command -v python3 >/dev/null; then
  for t in "${targets[@]}"; do "$build/bench/$t" "$@"; done
  exit 0
fi

results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
status=0
for t in "${targets[@]}"; do
  echo "running $t" >&2
  if ! "$build/bench/$t" --benchmark_format=json "$@" >"$results/$t.json"; then
    echo "$t exited with an error; its table rows are what it printed before that" >&2
    status=1
  fi
done

# One row per benchmark: program, name, time per iteration, user counters.
python3 - "$results"/*.json <<'PY'
import json, sys

def fmt(v):
    # Seconds-per-item counters read best in ns / us.
    if v == 0:
        return "0"
    for unit, scale in (("s", 1), ("ms", 1e-3), ("us", 1e-6), ("ns", 1e-9)):
        if abs(v) >= scale:
            return f"{v / scale:.3g} {unit}"
    return f"{v / 1e-9:.3g} ns"

rows = [("program", "benchmark", "time/iter", "counters")]
for path in sys.argv[1:]:
    prog = path.rsplit("/", 1)[-1][:-5]
    try:
        data = json.load(open(path))
    except ValueError:
        rows.append((prog, "(no results)", "", "the program stopped before writing them"))
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "mean":
            continue
        counters = []
        for k, v in b.items():
            if k.startswith("s_per_"):
                counters.append(f"{k[6:]}: {fmt(v)}")
            elif k not in ("name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
                           "iterations", "real_time", "cpu_time", "time_unit", "family_index",
                           "per_family_instance_index", "aggregate_name", "aggregate_unit", "label") \
                    and isinstance(v, (int, float)):
                counters.append(f"{k}: {v:.4g}")
        rows.append((prog, b["name"], f"{b['real_time']:.4g} {b['time_unit']}", ", ".join(counters)))
widths = [max(len(r[i]) for r in rows) for i in range(3)]
for i, r in enumerate(rows):
    print(f"{r[0]:<{widths[0]}}  {r[1]:<{widths[1]}}  {r[2]:>{widths[2]}}  {r[3]}")
    if i == 0:
        print("-" * (sum(widths) + 6 + max(len(x[3]) for x in rows)))
PY
exit "$status"
