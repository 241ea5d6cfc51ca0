#!/usr/bin/env bash
# The README's `make test` as a new user runs it on another Debian release: a fresh root of RELEASE
# (a copy of the base system that scripts/debian-root.sh makes once and keeps in
# ~/.cache/kestrune/release-bases), this checkout's commit cloned into it, and `make test` run there
# as root, entered with bubblewrap so that what the tests start can make namespaces of its own.
# `make release-test RELEASE=trixie` runs it.
#
#   release-test.sh RELEASE [JOBS]
#
# The root is build/release-roots/RELEASE, made anew on every run and left in place afterwards for a
# look inside. apt's downloads are kept beside the cached base and shared between runs, so that a
# second run fetches nothing; the compile caches start empty, as a new user's do. At the end it
# prints what the run took: its time, the packages installed, the root's size and CTest's summary.
set -euo pipefail

[ $# -ge 1 ] || {
    sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
release=$1
jobs=${2:-4}
checkout=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || {
    echo "error: a release's test runs as root (it makes and enters a root of that release)" >&2
    exit 1
}

# Bases of their own, which nothing installs into: the roots of ~/.cache/kestrune/roots are there
# for other uses too (the desktops' tests install their shells in them).
export KESTRUNE_ROOTS=${XDG_CACHE_HOME:-$HOME/.cache}/kestrune/release-bases
bash "$checkout/scripts/debian-root.sh" make "$release"
base=$(bash "$checkout/scripts/debian-root.sh" path "$release")
downloads=$base.downloads
root=$checkout/build/release-roots/$release
summary=$root.summary
mkdir -p "$downloads" "$(dirname "$root")"
rm -rf "$root"
echo "Fresh root of $release: $root"
cp -a --reflink=auto "$base" "$root"
git clone -q "$checkout" "$root/root/kestrune"

# As root in the root: its own /proc, /dev and /tmp, the machine's /sys, name servers and network;
# every capability, as root has them on a machine of that release. /tmp and /dev/shm are open to
# every user, as on a booted system: apt checks signatures as its own user, and the tests' headless
# sway runs as a user of its own and shares its buffers and keymaps through /dev/shm.
inside() {
    bwrap --bind "$root" / --proc /proc --dev /dev --perms 1777 --tmpfs /dev/shm --ro-bind /sys /sys \
        --perms 1777 --tmpfs /tmp --tmpfs /run \
        --bind "$downloads" /var/cache/apt/archives --ro-bind /etc/resolv.conf /etc/resolv.conf \
        --cap-add ALL --unshare-pid --die-with-parent \
        env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" "$@"
}
packages_before=$(inside dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii')
echo "The README's first step: apt install git make"
inside sh -c 'apt-get -q update && DEBIAN_FRONTEND=noninteractive apt-get -q -y install git make' \
    >"$root.log" 2>&1 || {
    tail -n 20 "$root.log" >&2
    exit 1
}

start=$(date +%s)
status=0
inside sh -c "cd /root/kestrune && make test JOBS=$jobs" 2>&1 | tee -a "$root.log" || status=$?
seconds=$(($(date +%s) - start))

packages=$(inside dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii')
{
    echo "$release, commit $(git -C "$checkout" rev-parse --short HEAD), JOBS=$jobs:"
    echo "  make test: $((seconds / 60)) min $((seconds % 60)) s, exit status $status"
    echo "  packages: $((packages - packages_before)) installed on the base's $packages_before"
    echo "  setup: $(grep '^Set-up: .* packages installed' "$root.log" | tail -1)"
    echo "  disk: $(du -sh "$root" | cut -f1) in all; of it the checkout with its build trees" \
        "$(du -sh "$root/root/kestrune" | cut -f1), the caches $(du -sh "$root/root/.cache" 2>/dev/null | cut -f1)"
    echo "  tests: $(grep -E '^[0-9]+% tests passed' "$root.log" | tail -1)"
} | tee "$summary"
exit $status
