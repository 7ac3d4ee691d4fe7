#!/usr/bin/env bash
# Installs what is missing, builds, starts the demo backend on loopback and
# the terminal pointed at it. Pass --backend URL to use another backend.
# The terminal is built optimised (RelWithDebInfo) in build-run/, apart from
# the tests' Debug build in build/.
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export DINEVO_BUILD_TYPE="${DINEVO_BUILD_TYPE:-RelWithDebInfo}"
export DINEVO_BUILD_DIR="${DINEVO_BUILD_DIR:-$HERE/../build-run}"
source "$HERE/common.sh"
install_packages
configure_and_build --target Dinevo App dinevo-demo-backend
BIN="$BUILD/bin"
args=("$@")
if [[ " $* " != *" --backend "* ]] && [ -z "${DINEVO_BACKEND_URL:-}" ] && [ -x "$BIN/dinevo-demo-backend" ]; then
  port="${DINEVO_DEMO_PORT:-8765}"
  "$BIN/dinevo-demo-backend" --port "$port" &
  demo=$!
  trap 'kill $demo 2>/dev/null || true' EXIT
  args+=(--backend "http://127.0.0.1:$port")
fi
"$BIN/Dinevo" "${args[@]}"
