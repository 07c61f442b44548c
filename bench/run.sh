#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them. Every figure is printed
# beside a baseline measured in the same run (snprintf/strtod for number text,
# a plain line chart for the decay chart, a window with a four-page tab
# control for start-up, and so on), with the ratio and the target where there
# is one.
#
#   MEDIAN  runs of each benchmark function whose median is taken (default 9)
#   RUNS    start-up runs of the program and of the baseline each (default 30),
#           taken in turn
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" test
build="$root/build-bench"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVORA_BUILD_TESTS=OFF "${launcher[@]}"
cmake --build "$build" -j"$(nproc)"

results="$build/bench-results"
rm -rf "$results"
mkdir -p "$results"
export QT_QPA_PLATFORM=offscreen
for b in "$build"/bench/*_bench; do
    name=$(basename "$b")
    echo "== $name"
    if ! "$b" -median "${MEDIAN:-9}" -o "$results/$name.csv,csv" -o "$results/$name.txt,txt" >/dev/null 2>&1; then
        cat "$results/$name.txt"
        echo "$name failed" >&2
        exit 1
    fi
    grep -E "^(RESULT|QINFO)|msecs per iteration" "$results/$name.txt" || true
done
echo
echo "== figures beside their baselines (medians of ${MEDIAN:-9} runs)"
/usr/bin/python3 "$root/bench/report.py" "$results"

echo
echo "== start-up: time to the first mapped window and peak memory"
unset QT_QPA_PLATFORM
RUNS="${RUNS:-30}" xvfb-run -a -s "-screen 0 1024x768x24 -noreset" /usr/bin/python3 "$root/bench/startup.py" \
    "$build/app/halvora" "$build/bench/barewindow" "$build/app/BazaIzotopow.mdb"
