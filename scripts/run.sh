#!/usr/bin/env bash
# Installs what building and running need, builds the program and its default
# isotope database (build/app/BazaIzotopow.mdb, made on the first build only)
# and starts it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/deps.sh" run
bash "$here/build.sh" halvora
exec "$here/../build/app/halvora"
