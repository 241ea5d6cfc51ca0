#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kestrune needs, saying in a few
# lines how far it is; apt's own output goes to build/setup.log, shown whole if the install fails.
# Safe to run again: it only installs what is missing.
#
#   setup.sh [--tests]
#
# --tests (make sanitize, make sanitize-application) then readies what only the tests use beyond
# packages (scripts/ready-tests.sh).
set -euo pipefail

for_tests=false
case "${1:-}" in
    --tests) for_tests=true ;;
    "") ;;
    *)
        echo "usage: $0 [--tests]" >&2
        exit 2
        ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)

# An entry "first|second" names packages that releases split, rename or drop: the first of them the
# archive offers is the one installed, so that one list serves Debian 12, 13 and testing.
packages=(
    build-essential cmake ninja-build ccache pkg-config
    # The format and the analysis are pinned to the one LLVM release that Debian 12, 13 and testing
    # all carry: another version formats some constructs differently and reads other diagnostics.
    clang-format-22 clang-tidy-22
    # The compiler of the default and sanitizer trees (cmake/ClangCompiler.cmake), with its
    # sanitizers' runtime and the symbolizer that names the lines of their reports: clang 19, or
    # clang 22 where the release no longer has 19.
    "clang-19|clang-22" "libclang-rt-19-dev|libclang-rt-22-dev" "llvm-19|llvm-22"
    mold
    nlohmann-json3-dev libicu-dev liburiparser-dev libfmt-dev libspdlog-dev libhidapi-dev
    qt6-base-dev libgl-dev
    libudev-dev libevdev-dev
    libglib2.0-dev dbus-daemon libxcb-xkb-dev
    libglib2.0-bin
    shared-mime-info desktop-file-utils
    librsvg2-bin appstream dpkg-dev file lintian x11-utils
    libxcb-res0-dev libxcb-randr0-dev openbox xcompmgr xdotool wmctrl x11-xkb-utils
    libwayland-dev sway foot xwayland wl-clipboard wtype
    # KWin 6 is configured with kwriteconfig6, KWin 5 with kwriteconfig5.
    gnome-shell kwin-wayland "libkf6config-bin|libkf5config-bin" gjs
    # The tests' windows in those shells are GTK 3 windows of gjs, whose typelib gnome-shell no
    # longer pulls in on testing.
    gir1.2-gtk-3.0
    # The shells of other Debian releases run from roots of their own (scripts/debian-root.sh).
    debootstrap bubblewrap
    # KWin's overview and window views are QML scenes over Plasma's framework and Kirigami; KWin 6
    # depends on its Plasma itself, so where the archive has no Plasma 5 framework the entry falls
    # back on kwin-wayland. The search plasmoid is renamed after its QML module on testing.
    "plasma-framework|kwin-wayland" "milou|qml6-module-org-kde-milou" qml-module-org-kde-kirigami2 qml-module-qtgraphicaleffects qml-module-qtquick-layouts
    libpocketsphinx-dev pocketsphinx-en-us pocketsphinx-testdata libpulse-dev espeak-ng pulseaudio sox
    libgtest-dev libgmock-dev libbenchmark-dev
    afl++
    libxcb1-dev libxcb-xtest0-dev libxcb-xinput-dev libxkbcommon-dev libxkbcommon-x11-dev xvfb
    fonts-material-design-icons-iconfont fonts-dejavu-core fonts-noto-color-emoji
    # Qt's SVG image and icon plugins: in libqt6svg6 on Debian 12, a package of their own after.
    adwaita-icon-theme "qt6-svg-plugins|libqt6svg6"
    at-spi2-core python3-pyatspi qt6-translations-l10n
    fonts-inter fonts-quicksand fonts-jetbrains-mono fonts-noto-core
    # The guest kernel's package holds its image and modules compressed with xz or zstd.
    qemu-system-x86 busybox-static cpio udev xz-utils zstd
    stress-ng
)

# The entries with choices, each taken as the first of its packages that apt has a candidate for (the
# first of them where it knows none, so that a missing package list fails the install by name).
# One query for all of them.
choose_packages() {
    local entry choice name offered
    local -a choices=()
    for entry in "${packages[@]}"; do
        [[ "$entry" == *"|"* ]] && choices+=(${entry//|/ })
    done
    offered=" $(apt-cache policy "${choices[@]}" 2>/dev/null | awk '
        /^[^ ]/ { name = $1; sub(/:$/, "", name) }
        $1 == "Candidate:" && $2 != "(none)" { printf "%s ", name }') "
    chosen=()
    for entry in "${packages[@]}"; do
        choice=${entry%%|*}
        if [[ "$entry" == *"|"* ]]; then
            for name in ${entry//|/ }; do
                if [[ "$offered" == *" $name "* ]]; then
                    choice=$name
                    break
                fi
            done
        fi
        chosen+=("$choice")
    done
}

# One query for the whole list: `make test` runs this every time, so it must cost next to nothing.
find_missing() {
    local installed package
    installed=" $(dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' "${chosen[@]}" 2>/dev/null | sed -n 's/^ii *//p' | tr '\n' ' ' || true) "
    missing=()
    for package in "${chosen[@]}"; do
        if [[ "$installed" != *" $package "* ]]; then
            missing+=("$package")
        fi
    done
}

choose_packages
find_missing

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        echo "error: installing packages needs root or sudo: ${missing[*]}" >&2
        echo "Run it once as root: su -c 'bash scripts/setup.sh', then this again." >&2
        exit 1
    fi
    # The log and its folder belong to the checkout's owner, also when root sets up a user's clone
    # (su -c 'bash scripts/setup.sh'), so that the user's builds can write there afterwards.
    owner=()
    if [ "$(id -u)" -eq 0 ]; then
        owner=(-o "$(stat -c %u "$root")" -g "$(stat -c %g "$root")")
    fi
    [ -d "$root/build" ] || install -d "${owner[@]}" "$root/build"
    log=$root/build/setup.log
    install -m 644 "${owner[@]}" /dev/null "$log"
    echo "Set-up: installing ${#missing[@]} missing packages and what they depend on (log: build/setup.log)"
    # Through env, as sudo passes no variable on. Two clones may set up at once: wait for the
    # other's package lock rather than fail on it.
    apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=900)
    # apt's status lines (APT::Status-Fd) come out as one line per phase, growing by a tenth at a
    # time; everything else apt and dpkg say goes to the log. The status descriptor is opened by a
    # shell under sudo, since sudo closes every descriptor but the first three.
    show_phases() {
        awk -F: '
            $1 != "dlstatus" && $1 != "pmstatus" { next }
            $1 == "dlstatus" { phase = "  downloading:" }
            $1 == "pmstatus" { phase = "  unpacking and setting up:" }
            phase != shown { if (shown != "") print ""; printf "%s", phase; shown = phase; tenth = 0 }
            { while (tenth < 10 && $3 >= (tenth + 1) * 10) { tenth++; printf " %d%%", tenth * 10 }; fflush() }
            END { if (shown != "") print "" }'
    }
    # The choices are made again on the package lists just fetched, which may offer what the old
    # ones did not.
    if ! { "${as_root[@]}" "${apt_get[@]}" update >>"$log" 2>&1 && choose_packages && find_missing &&
        "${as_root[@]}" bash -c 'log=$1; shift; exec "$@" 3>&1 >>"$log" 2>&1' status-to-stdout "$log" \
            "${apt_get[@]}" -o APT::Status-Fd=3 install -y --no-install-recommends "${missing[@]}" |
        show_phases; }; then
        cat "$log" >&2
        echo "error: the packages could not be installed (apt-get's output above, also in build/setup.log)" >&2
        exit 1
    fi
    # apt's own summary: "953 newly installed", "Need to get 646 MB", "After this operation, 2558 MB".
    newly=$(sed -n 's/.* \([0-9]*\) newly installed.*/\1/p' "$log" | tail -1)
    fetched=$(sed -n 's/^Need to get \(.*\) of archives\.$/\1/p' "$log" | tail -1)
    space=$(sed -n 's/^After this operation, \(.*\) of additional disk space will be used\.$/\1/p' "$log" | tail -1)
    echo "Set-up: ${newly:-the} packages installed${space:+, taking $space}${fetched:+ ($fetched downloaded)}."
fi

if $for_tests; then
    bash "$root/scripts/ready-tests.sh"
fi
