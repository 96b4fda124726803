#!/bin/sh
# Installs what is missing, builds the game and starts it. Extra arguments go
# to the game, e.g. ./scripts/play.sh --headless --seconds 30
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target rickshaw
exec ./build/release/rickshaw "$@"
