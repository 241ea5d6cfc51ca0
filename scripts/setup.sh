#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kestrune needs.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config clang-format
    clang-tidy-19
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
    gnome-shell kwin-wayland libkf5config-bin gjs
    libpocketsphinx-dev pocketsphinx-en-us pocketsphinx-testdata libpulse-dev espeak-ng pulseaudio sox
    libgtest-dev libgmock-dev libbenchmark-dev
    afl++
    libxcb1-dev libxcb-xtest0-dev libxcb-xinput-dev libxkbcommon-dev libxkbcommon-x11-dev xvfb
    fonts-material-design-icons-iconfont fonts-dejavu-core fonts-noto-color-emoji
    adwaita-icon-theme libqt6svg6
    at-spi2-core python3-pyatspi qt6-translations-l10n
    fonts-inter fonts-quicksand fonts-jetbrains-mono fonts-noto-core
    qemu-system-x86 busybox-static cpio udev
    stress-ng
)

# sway refuses to run as root: tests run as root start their headless sway as this user.
if [ "$(id -u)" -eq 0 ] && ! id kestrune-wayland >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin kestrune-wayland
fi

# One query for the whole list: `make test` runs this every time, so it must cost next to nothing.
installed=" $(dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' "${packages[@]}" 2>/dev/null | sed -n 's/^ii *//p' | tr '\n' ' ' || true) "
missing=()
for package in "${packages[@]}"; do
    if [[ "$installed" != *" $package "* ]]; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    bash "$(dirname "$0")/guest-kernel.sh"
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "error: installing packages needs root or sudo: ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# Two clones may set up at once: wait for the other's package lock rather than fail on it.
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"

bash "$(dirname "$0")/guest-kernel.sh"
