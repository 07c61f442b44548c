#!/usr/bin/env bash
# CI's check of the README's run command: runs `bash scripts/run.sh` exactly as
# a user would, on a virtual X server, waits until the program's window is
# shown on its default database with no error box, then closes the window and
# expects exit code 0. run.sh itself installs, builds and starts the program;
# this harness only brings the X server and the tools that look at the window,
# none of which the build uses.
#
# HALVORA_RUN_CHECK_TIMEOUT  seconds to wait for the window (default 1800:
#                            the first run installs packages and builds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
timeout=${HALVORA_RUN_CHECK_TIMEOUT:-1800}

tools=(xvfb xauth xdotool python3 python3-xlib)
missing=()
for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ -z ${HALVORA_RUN_CHECK_INNER:-} ]]; then
    export HALVORA_RUN_CHECK_INNER=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

log=$(mktemp "${TMPDIR:-/tmp}/halvora-run.XXXXXX")
bash "$root/scripts/run.sh" >"$log" 2>&1 &
pid=$!
fail() {
    echo "FAIL: $*"
    echo "---- scripts/run.sh printed (last 40 lines):"
    tail -n 40 "$log"
    kill "$pid" 2>/dev/null || true
    exit 1
}

window=""
for ((i = 0; i < timeout * 5; i++)); do
    window=$(xdotool search --onlyvisible --name "^Halvora - " 2>/dev/null | head -n1 || true)
    [[ -n $window ]] && break
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "scripts/run.sh ended before the window appeared"; }
    sleep 0.2
done
[[ -n $window ]] || fail "no window within $timeout s"
sleep 0.5
title=$(xdotool getwindowname "$window")
[[ $title == "Halvora - "* ]] || fail "window title is '$title'"
if xdotool search --onlyvisible --name "^Halvora$" >/dev/null 2>&1; then
    fail "an error box is open at start-up"
fi

db="$root/build/app/BazaIzotopow.mdb"
rows=$(/usr/bin/python3 -c '
import sqlite3, sys
print(sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True).execute("SELECT COUNT(*) FROM Izotopy").fetchone()[0])' "$db") \
    || fail "cannot read the default database $db"
((rows > 0)) || fail "the default database holds no isotope"

/usr/bin/python3 "$root/tests/app/closewindow.py" "$window"
status=0
for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after its window was closed"
wait "$pid" || status=$?
((status == 0)) || fail "scripts/run.sh exited $status"
echo "PASS: scripts/run.sh showed '$title' on the default database ($rows isotopes), no error box; closed with exit code 0"
