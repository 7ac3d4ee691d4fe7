# Shared by the scripts: installs what is missing, then configures and builds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${DINEVO_BUILD_DIR:-$ROOT/build}"

PACKAGES=(g++ clang-16 cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-svg-dev qt6-connectivity-dev qt6-httpserver-dev libqt6sql6-sqlite
  qcoro-qt6-dev qtkeychain-qt6-dev nlohmann-json3-dev libqrencode-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-manrope xvfb xauth)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_and_build() {
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  # Clang: GCC 12 destroys brace-initialised temporaries twice when they are
  # arguments inside a co_await expression, and this code base awaits a lot.
  export CC="${CC:-clang-16}" CXX="${CXX:-clang++-16}"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${DINEVO_BUILD_TYPE:-Debug}" >/dev/null
  cmake --build "$BUILD" "$@"
}
