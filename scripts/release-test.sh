#!/usr/bin/env bash
# The README's `make test` as a new user runs it on another Debian release: a fresh root of RELEASE
# (a copy of the base system that scripts/debian-root.sh makes once and keeps in
# ~/.cache/kestrune/release-bases), this checkout's commit cloned into it, and `make test` run there
# as root, or as a user with sudo. `make release-test RELEASE=trixie [AS=user]` runs it.
#
#   release-test.sh RELEASE [JOBS] [root|user]
#
# The root is build/release-roots/RELEASE, made anew on every run and left in place afterwards for a
# look inside. apt's downloads are kept beside the cached base and shared between runs, so that a
# second run fetches nothing; the compile caches start empty, as a new user's do. At the end it
# prints what the run took: its time, the packages installed, the root's size and CTest's summary.
#
# As "user", the clone belongs to the user tester, made in the root as an installer makes the first
# user: a member of the group sudo (here without a password, since nobody is there to type it). The
# root is entered with a mount and process namespace of its own whose root is the release's
# (pivot_root, as bubblewrap does, so that the tests can still make namespaces of their own), but
# without bubblewrap, which forbids gaining privileges and so every sudo inside.
set -euo pipefail

[ $# -ge 1 ] || {
    sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
release=$1
jobs=${2:-4}
as=${3:-root}
case "$as" in
    root) home=/root ;;
    user) home=/home/tester ;;
    *) echo "error: run as root or user, not '$as'" >&2; exit 2 ;;
esac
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
root=$checkout/build/release-roots/$release$([ "$as" = root ] || echo "-$as")
summary=$root.summary
mkdir -p "$downloads" "$(dirname "$root")"
rm -rf "$root"
echo "Fresh root of $release: $root"
cp -a --reflink=auto "$base" "$root"

# In the root: its own mount and process namespaces, /proc, /dev, /dev/shm, /tmp and /run; the
# machine's /sys, name servers and network; root's every capability, as root has them on a machine
# of that release. /tmp and /dev/shm are open to every user, as on a booted system: apt checks
# signatures as its own user, and the tests' headless sway runs as a user of its own and shares its
# buffers and keymaps through /dev/shm. The mounts are made before the release's root becomes the
# root, and the machine's is let go of after.
inside() {
    unshare --mount --pid --fork --kill-child --propagation private /bin/sh -euc '
        root=$1 downloads=$2
        shift 2
        mount --bind "$root" "$root"
        mount -t proc proc "$root/proc"
        mount -t tmpfs -o mode=755 dev "$root/dev"
        for node in null zero full random urandom tty; do
            touch "$root/dev/$node"
            mount --bind "/dev/$node" "$root/dev/$node"
        done
        mkdir "$root/dev/pts" "$root/dev/shm"
        mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
        ln -s pts/ptmx "$root/dev/ptmx"
        ln -s /proc/self/fd "$root/dev/fd"
        ln -s /proc/self/fd/0 "$root/dev/stdin"
        ln -s /proc/self/fd/1 "$root/dev/stdout"
        ln -s /proc/self/fd/2 "$root/dev/stderr"
        mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
        mount --rbind /sys "$root/sys"
        mount -o remount,bind,ro "$root/sys"
        mount -t tmpfs -o mode=1777 tmp "$root/tmp"
        mount -t tmpfs -o mode=755 run "$root/run"
        mount --bind "$downloads" "$root/var/cache/apt/archives"
        for file in /etc/resolv.conf /etc/hosts; do
            touch "$root$file"
            mount --bind "$file" "$root$file"
            mount -o remount,bind,ro "$root$file"
        done
        mkdir -p "$root/.machine"
        cd "$root"
        pivot_root . .machine
        cd /
        umount -l /.machine
        rmdir /.machine
        exec "$@"
    ' inside "$root" "$downloads" \
        env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" "$@"
}
# As the user, with the environment a login gives.
as_tester() {
    if [ "$as" = root ]; then
        inside sh -c "$1"
    else
        inside runuser -l tester -c "$1"
    fi
}
packages_before=$(inside dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii')
echo "The README's first step: apt install git make"
first_step='apt-get -q update && DEBIAN_FRONTEND=noninteractive apt-get -q -y install git make'
if [ "$as" = user ]; then
    echo "The user tester, in the group sudo"
    first_step+=' sudo && useradd --create-home --shell /bin/bash --groups sudo tester &&
        echo "tester ALL=(ALL:ALL) NOPASSWD: ALL" >/etc/sudoers.d/tester && chmod 440 /etc/sudoers.d/tester'
fi
inside sh -c "$first_step" >"$root.log" 2>&1 || {
    tail -n 20 "$root.log" >&2
    exit 1
}
git clone -q "$checkout" "$root$home/kestrune"
# The commit the run is of, as cloned: the checkout may move on while it runs.
commit=$(git -C "$root$home/kestrune" rev-parse --short HEAD)
[ "$as" = root ] || inside chown -R tester:tester "$home/kestrune"

start=$(date +%s)
status=0
as_tester "cd $home/kestrune && make test JOBS=$jobs" 2>&1 | tee -a "$root.log" || status=$?
seconds=$(($(date +%s) - start))

packages=$(inside dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii')
{
    echo "$release as $as, commit $commit, JOBS=$jobs:"
    echo "  make test: $((seconds / 60)) min $((seconds % 60)) s, exit status $status"
    echo "  packages: $((packages - packages_before)) installed on the base's $packages_before"
    echo "  setup: $(grep '^Set-up: .* packages installed' "$root.log" | tail -1)"
    echo "  disk: $(du -sh "$root" | cut -f1) in all; of it the checkout with its build trees" \
        "$(du -sh "$root$home/kestrune" | cut -f1), the caches $(du -sh "$root$home/.cache" 2>/dev/null | cut -f1)"
    echo "  tests: $(grep -E '^[0-9]+% tests passed' "$root.log" | tail -1)"
} | tee "$summary"
exit $status
