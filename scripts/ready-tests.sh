#!/usr/bin/env bash
# Readies what only the tests use beyond packages, once the packages are in (scripts/setup.sh):
# the kernel the device path's tests boot (scripts/guest-kernel.sh, into
# ~/.cache/kestrune/guest-kernel), the root of Debian 13 whose desktop shells the add-ons' tests
# start beside this machine's own (scripts/debian-root.sh, into ~/.cache/kestrune/roots) and, when
# run as root, the system user kestrune-wayland, since sway refuses to run as root and the tests
# start their headless sway as that user. Safe to run again: each part does nothing once it is done.
#
# `make test` runs this beside its build, which needs none of it: making the root is mostly waiting
# on the archive.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# userdel kestrune-wayland removes it.
if [ "$(id -u)" -eq 0 ] && ! id kestrune-wayland >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin kestrune-wayland
    echo "Set-up: made the system user kestrune-wayland, for the sway tests (userdel kestrune-wayland removes it)"
fi
bash "$root/scripts/guest-kernel.sh"
bash "$root/scripts/debian-root.sh" shells trixie
