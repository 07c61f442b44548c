#!/usr/bin/python3
"""Start-up benchmark: time from spawning a program to its top-level window
being mapped on the X server, and the process's peak memory, for Halvora and
for a baseline window started the same way (bench/barewindow.cpp).

The two are started in turn, Halvora, baseline, Halvora, ..., so that a
machine busy with other work slows both alike; the figures are the minimum,
median and maximum of each, and the ratio of the medians against the target.
Run under Xvfb (bench/run.sh); RUNS sets the number of pairs (default 30)."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol

RUNS = int(os.environ.get("RUNS", "30"))
TARGET = 1.3


# One connection for the whole run: an X server without clients resets
# itself, and a connection opened during that reset is refused.
d = display.Display()
d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
d.sync()


def run_once(argv, cwd):
    while d.pending_events():
        d.next_event()
    start = time.perf_counter()
    proc = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    while mapped is None:
        ev = d.next_event()
        if ev.type == X.MapNotify:
            mapped = time.perf_counter() - start
            window = ev.window
    # Closing the way a window manager does, then collect the peak memory.
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.flush()
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0:
        sys.exit(f"{argv[0]} exited with status {status}")
    return mapped * 1000.0, usage.ru_maxrss / 1024.0


def spread(values):
    return min(values), statistics.median(values), max(values)


def report(what, unit, program, baseline):
    p, b = spread(program), spread(baseline)
    ratio = p[1] / b[1]
    verdict = "met" if ratio <= TARGET else "NOT met"
    print(f"{what}: min / median / max")
    print(f"  halvora   {p[0]:7.1f} {p[1]:7.1f} {p[2]:7.1f} {unit}")
    print(f"  baseline  {b[0]:7.1f} {b[1]:7.1f} {b[2]:7.1f} {unit}")
    print(f"  ratio of medians {ratio:.2f}x (target <= {TARGET}x: {verdict})")


def main():
    halvora, bare, db = (os.path.abspath(path) for path in sys.argv[1:4])
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(halvora, os.path.join(work, "halvora"))
        shutil.copy(db, os.path.join(work, "BazaIzotopow.mdb"))
        # The chart's drawing, which the program loads only with the first chart.
        drawing = os.path.join(os.path.dirname(halvora), "halvora-chart.so")
        if os.path.exists(drawing):
            shutil.copy(drawing, work)
        programs = {"halvora": [os.path.join(work, "halvora")], "baseline": [bare]}
        for argv in programs.values():
            run_once(argv, work)  # warm the file cache
        times = {name: [] for name in programs}
        peaks = {name: [] for name in programs}
        for _ in range(RUNS):
            for name, argv in programs.items():
                t, rss = run_once(argv, work)
                times[name].append(t)
                peaks[name].append(rss)
    print(f"{RUNS} runs of each, alternating; baseline: 560 x 467 window with a four-page tab control")
    report("start-up to mapped window", "ms", times["halvora"], times["baseline"])
    report("peak memory (RSS)", "MiB", peaks["halvora"], peaks["baseline"])


if __name__ == "__main__":
    main()
