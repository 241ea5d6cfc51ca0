#!/usr/bin/env bash
# `make soak`: the real application killed with SIGKILL at random instants while it saves, KILLS times
# (default 1,000), each run on an Xvfb desktop and in a home of its own; after every kill, each file
# it keeps (the configuration with its light styles, the presets, the preferences) must read as its
# old or its new content, with no repair at the next start, no temporary files piling up, the
# backups within their trim and the keys given back within 2 s (it prints the slowest give-back). Prints
# "N kills, N losses, N repairs, N keys left taken" and exits non-zero on any of them.
# KESTRUNE_SOAK_SEED picks other random instants (default 1). Each tenth of the way, a line says how
# far it has come (Tests/Support/TestProgress.hpp).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
cmake --preset default >/dev/null
cmake --build --preset default -j "${JOBS:-3}" --target KestruneTests
# The test program itself shows nothing: only the application it starts needs a display.
QT_QPA_PLATFORM=offscreen KILLS=${KILLS:-1000} bash scripts/follow-progress.sh build/progress.log \
    build/default/Tests/KestruneTests --gtest_filter='SaveKillSoak.*'
