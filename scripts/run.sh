#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -x build/bin/ratiocraft ]; then
  exec build/bin/ratiocraft "$@"
else
  echo "The number core is built; there is no window to show yet."
fi
