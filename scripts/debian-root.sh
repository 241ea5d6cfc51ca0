#!/usr/bin/env bash
# A root of another Debian release, made once and kept in ~/.cache/kestrune/roots/<release>, and
# entered with bubblewrap (not chroot), so that what runs inside can make namespaces of its own.
#
#   debian-root.sh make RELEASE [PACKAGE...]   make the root if it is missing, then install into it
#                                              the packages it lacks (as root, or through sudo)
#   debian-root.sh shells RELEASE              make the root with the desktop shells that the add-ons'
#                                              tests start (GNOME Shell, KWin and its kwriteconfig,
#                                              sway)
#   debian-root.sh path RELEASE                print the root's folder
#   debian-root.sh run RELEASE COMMAND...      run COMMAND inside as the calling user, with this
#                                              machine's /tmp, /run, /dev, /sys and home folder
#
# RELEASE is a suite name of the archive: bookworm, trixie, testing, unstable. The roots are kept in
# KESTRUNE_ROOTS where that is set, and KESTRUNE_DEBIAN_MIRROR names another archive than Debian's. A
# rolling suite's index is signed valid for a week: apt refuses a mirror whose copy is older (a frozen
# mirror or a snapshot of the archive), unless KESTRUNE_DEBIAN_ACCEPT_EXPIRED=1 tells the root's apt to
# take it, still checking its signature. A root is the archive's minimal base (debootstrap
# --variant=minbase) with apt's recommendations off; what a root of a rolling suite holds is that
# day's archive, and `make` on an existing root upgrades it only when asked (KESTRUNE_ROOT_UPGRADE=1).
set -euo pipefail

usage() {
    sed -n '2,/^set /p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2
    exit 2
}
[ $# -ge 2 ] || usage
verb=$1
release=$2
shift 2
case "$release" in
    "" | */* | .*) echo "error: not a release name: '$release'" >&2; exit 2 ;;
esac

# KESTRUNE_ROOTS names another folder of roots: a test's session has a home of its own.
cache=${KESTRUNE_ROOTS:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrune/roots}
root=$cache/$release
mirror=${KESTRUNE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security_mirror=${KESTRUNE_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || {
        echo "error: making a root of $release needs root or sudo" >&2
        exit 1
    }
    as_root=(sudo)
fi

# The commands below run inside the root as root, for apt: its own /proc, /dev and /tmp, the
# machine's name servers, every capability (dpkg's scripts change owners and make device nodes).
inside_as_root() {
    "${as_root[@]}" bwrap --bind "$root" / --proc /proc --dev /dev --perms 1777 --tmpfs /tmp --tmpfs /run \
        --ro-bind /etc/resolv.conf /etc/resolv.conf --cap-add ALL --unshare-pid --die-with-parent \
        env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

make_root() {
    # debootstrap lies in /usr/sbin, which a user's PATH does not hold; sudo's does.
    (PATH=$PATH:/usr/sbin:/sbin && command -v debootstrap >/dev/null) && command -v bwrap >/dev/null || {
        echo "error: a root needs debootstrap and bubblewrap: apt install debootstrap bubblewrap" >&2
        exit 1
    }
    mkdir -p "$cache"
    local log=$cache/$release.log
    # Two clones' test runs may ready the same root at once: the second waits for the first.
    exec {lock}>"$cache/$release.lock"
    flock "$lock"
    if [ ! -e "$root/.kestrune-root-complete" ]; then
        echo "Root of $release: the base system (log: $log)"
        "${as_root[@]}" rm -rf "$root.partial"
        # A root is made again from nothing rather than mended after a crash, so its dpkg need not
        # sync each file it writes. Laid down before debootstrap, so that its dpkg takes it too.
        "${as_root[@]}" mkdir -p "$root.partial/etc/dpkg/dpkg.cfg.d"
        echo force-unsafe-io | "${as_root[@]}" tee "$root.partial/etc/dpkg/dpkg.cfg.d/90kestrune" >/dev/null
        # A suite debootstrap has no script of its own for yet is made like unstable.
        local script=()
        [ -e "/usr/share/debootstrap/scripts/$release" ] || script=(/usr/share/debootstrap/scripts/sid)
        if ! "${as_root[@]}" debootstrap --variant=minbase "$release" "$root.partial" "$mirror" \
            "${script[@]}" >"$log" 2>&1; then
            tail -n 20 "$log" >&2
            echo "error: debootstrap of $release failed (log: $log)" >&2
            exit 1
        fi
        printf 'APT::Install-Recommends "false";\nAPT::Install-Suggests "false";\n' |
            "${as_root[@]}" tee "$root.partial/etc/apt/apt.conf.d/90kestrune" >/dev/null
        # The suites an installed system of a stable release reads besides its own, its updates and
        # its security archive: what it installs comes from there too (Debian 12's clang 22).
        case "$release" in
            testing | unstable | sid) ;;
            *)
                printf 'deb %s %s main\ndeb %s %s-updates main\ndeb %s %s-security main\n' \
                    "$mirror" "$release" "$mirror" "$release" "$security_mirror" "$release" |
                    "${as_root[@]}" tee "$root.partial/etc/apt/sources.list" >/dev/null
                ;;
        esac
        "${as_root[@]}" rm -rf "$root"
        "${as_root[@]}" mv "$root.partial" "$root"
        "${as_root[@]}" touch "$root/.kestrune-root-complete"
    fi
    # Written or taken away at every use, so that the root's apt, and what runs apt inside it, does
    # as the caller asks now.
    local expired=$root/etc/apt/apt.conf.d/91kestrune-accept-expired
    if [ "${KESTRUNE_DEBIAN_ACCEPT_EXPIRED:-}" = 1 ]; then
        echo 'Acquire::Check-Valid-Until "false";' | "${as_root[@]}" tee "$expired" >/dev/null
    elif [ -e "$expired" ]; then
        "${as_root[@]}" rm -f "$expired"
    fi
    if [ $# -gt 0 ]; then
        local installed missing=()
        installed=" $(inside_as_root dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' "$@" 2>/dev/null |
            sed -n 's/^ii *//p' | tr '\n' ' ' || true) "
        for package in "$@"; do
            [[ "$installed" == *" $package "* ]] || missing+=("$package")
        done
        if [ ${#missing[@]} -gt 0 ] || [ "${KESTRUNE_ROOT_UPGRADE:-}" = 1 ]; then
            echo "Root of $release: installing ${#missing[@]} packages (log: $log)"
            # An install that was stopped half-way (its run killed) is finished first:
            # apt refuses to go on from it.
            if ! { inside_as_root dpkg --configure -a && inside_as_root apt-get -q update &&
                { [ "${KESTRUNE_ROOT_UPGRADE:-}" != 1 ] || inside_as_root apt-get -q -y dist-upgrade; } &&
                inside_as_root apt-get -q -y install "${missing[@]}"; } >>"$log" 2>&1; then
                tail -n 30 "$log" >&2
                echo "error: the packages could not be installed in the root of $release (log: $log)" >&2
                if tail -n 5 "$log" | grep -q 'Release file .* is expired'; then
                    echo "The mirror's copy of $release is older than its index allows; if it is a mirror you" \
                        "trust, KESTRUNE_DEBIAN_ACCEPT_EXPIRED=1 takes it." >&2
                fi
                exit 1
            fi
            inside_as_root apt-get -q clean >>"$log" 2>&1
        fi
    fi
}

case "$verb" in
    make) make_root "$@" ;;
    shells) make_root gnome-shell kwin-wayland libkf6config-bin sway "$@" ;;
    path)
        [ -e "$root/.kestrune-root-complete" ] || { echo "error: no root of $release: make it first" >&2; exit 1; }
        echo "$root"
        ;;
    run)
        [ $# -gt 0 ] || usage
        [ -e "$root/.kestrune-root-complete" ] || { echo "error: no root of $release: make it first" >&2; exit 1; }
        # The root's system, this machine's sessions: what a test starts inside speaks to what it
        # started outside through the sockets in /tmp and /run. The root's folders and links are
        # laid on a root of bubblewrap's own rather than the root itself, which is read-only here,
        # and the folder that holds the home folder is left out where the root lacks the home
        # folder (/home/NAME is in no root), so that its mount point can be made.
        home_top=${HOME#/}
        home_top=${home_top%%/*}
        places=()
        for entry in "$root"/*; do
            name=${entry##*/}
            case "$name" in proc | dev | sys | tmp | run) continue ;; esac
            if [ "$name" = "$home_top" ] && [ ! -d "$root$HOME" ]; then
                continue
            fi
            if [ -L "$entry" ]; then
                places+=(--symlink "$(readlink "$entry")" "/$name")
            elif [ -d "$entry" ]; then
                places+=(--ro-bind "$entry" "/$name")
            fi
        done
        exec bwrap "${places[@]}" --dev-bind /dev /dev --proc /proc --ro-bind /sys /sys \
            --bind /tmp /tmp --bind /run /run --bind-try "$HOME" "$HOME" --die-with-parent "$@"
        ;;
    *) usage ;;
esac
