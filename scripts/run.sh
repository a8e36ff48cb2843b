#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the app: in a window when a display is
# there, otherwise a headless autoplay run (a player colours one character and one item) that
# writes a screenshot of each scene and reports where they went.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTP_BENCH=OFF
exe=build/release/toddlepaint
data=build/run-data
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${1:-}" != "--headless" ]; then
  exec "$exe" --data-dir "$data" "$@"
else
  shots=build/screenshots
  args=()
  for a in "$@"; do [ "$a" = "--headless" ] || args+=("$a"); done
  "$exe" --headless --data-dir "$data" --autoplay --screenshots "$shots" ${args[@]+"${args[@]}"}
fi
