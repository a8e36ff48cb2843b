#!/usr/bin/env bash
# Configures and builds one build folder: build.sh <folder> [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"; shift
# With ccache (CMake picks it up when installed), paths are made relative to the checkout so fresh
# clones of the tree share cached objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); else gen=(); fi
cmake -S . -B "$dir" "${gen[@]}" "$@" >/dev/null
# TP_JOBS caps the parallel jobs when several builds share the machine.
# TP_TARGETS (space-separated) builds only those targets and what they need.
targets=()
for t in ${TP_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j"${TP_JOBS:-$(nproc)}" "${targets[@]}"
