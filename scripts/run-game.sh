#!/usr/bin/env bash
# Sets up, builds and starts the game runner; arguments go to the runner.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset game >/dev/null
cmake --build --preset game --target wild-weave
exec build/game/apps/wild-weave/wild-weave "$@"
