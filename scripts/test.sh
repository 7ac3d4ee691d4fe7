#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# Tests that only write pictures for a person to look at are left out; run
# them with `ctest -L pictures` (pictures in build/pictures).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
configure_and_build
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -LE pictures -j "$(nproc)" "$@"
