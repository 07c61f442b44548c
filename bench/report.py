#!/usr/bin/python3
"""Prints the benchmarks' figures beside their baselines: reads the Qt Test
results of each benchmark program (bench/run.sh saves them as <name>.csv in
one folder) and prints each figure, its baseline, the ratio and the target
where there is one.

    report.py <folder of results>
"""
import os
import re
import sys

# (program, test function, what it is)
# A baseline is one such entry, or a sum of them (a list).
FIGURES = [
    ("decay_bench", "numberToText", "number to text, one value",
     ("decay_bench", "snprintfBaseline", "snprintf"), None),
    ("decay_bench", "textToNumber", "text to number, one value",
     ("decay_bench", "strtodBaseline", "strtod"), None),
    ("decay_bench", "equalsCommand", "\"=\" arithmetic (3 readings, formula, text)",
     ([("decay_bench", "strtodBaseline")] * 3 + [("decay_bench", "snprintfBaseline")],
      "3 x strtod + snprintf"), None),
    ("window_bench", "equalsHandler", "\"=\" in the window",
     ("decay_bench", "equalsCommand", "the arithmetic alone"), None),
    ("chart_bench", "prepareLargestChart", "1000-sample chart prepared and drawn",
     ("chart_bench", "baselinePlainLineChart", "plain 2002-vertex line chart"), ("ms", 10.0)),
    ("chart_bench", "prepareFirstLargestChart", "the same, session's first chart",
     ("chart_bench", "baselinePlainLineChart", "plain 2002-vertex line chart"), None),
    ("chart_bench", "exportLargestChart", "1000-sample chart exported at 2x",
     ("chart_bench", "baselinePlainLineChart", "plain 2002-vertex line chart"), None),
    ("window_bench", "chartOf1000Samples", "\"Przygotuj wykres\", 1000 samples, window",
     ("chart_bench", "prepareLargestChart", "the chart alone"), None),
    ("window_bench", "chartAtTheSampleLimit", "\"Przygotuj wykres\", 100,000 samples",
     ("window_bench", "chartOf1000Samples", "1000 samples"), None),
    ("isotopes_bench", "openConnection", "open a 100,000-row file",
     ("isotopes_bench", "quickCheck", "SQLite's quick_check"), None),
    ("isotopes_bench", "openRecordSet", "open its record set",
     ("isotopes_bench", "openConnection", "open the file"), None),
    ("isotopes_bench", "openAndShowGrid", "open and show it in the grid",
     ("isotopes_bench", "openRecordSet", "the record set alone"), None),
]

ROW = re.compile(r'^"(\w+)","[^"]*","WalltimeMilliseconds",([0-9.e+-]+),')


def read_results(folder):
    results = {}
    for name in os.listdir(folder):
        if not name.endswith(".csv"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as rows:
            for line in rows:
                match = ROW.match(line)
                if match:
                    results[(name[:-4], match.group(1))] = float(match.group(2))
    return results


def milliseconds(value):
    return f"{value:.3g} ms" if value >= 0.1 else f"{value * 1000:.2f} us"


def main():
    results = read_results(sys.argv[1])
    rows = [("figure", "value", "baseline", "its value", "ratio", "target")]
    for program, function, what, baseline, target in FIGURES:
        value = results.get((program, function))
        if value is None:
            continue
        if isinstance(baseline[0], list):
            parts = [results.get(part) for part in baseline[0]]
            base = sum(parts) if None not in parts else None
            base_name = baseline[1]
        else:
            base = results.get(baseline[:2])
            base_name = baseline[2]
        ratio = f"{value / base:.2f}x" if base else "-"
        if target:
            met = "met" if value <= target[1] else "NOT met"
            target_text = f"<= {target[1]:g} {target[0]} ({met})"
        else:
            target_text = "-"
        rows.append((what, milliseconds(value), base_name,
                     milliseconds(base) if base else "-", ratio, target_text))
    widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]
    for row in rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())


if __name__ == "__main__":
    main()
