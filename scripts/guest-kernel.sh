#!/usr/bin/env bash
# Fetches the kernel the device-path tests boot in a virtual machine: Debian's standard kernel
# package, unpacked rather than installed (installing it would build initramfs images for minutes),
# its image uncompressed so that the guest boots without decompressing itself. Only the modules the
# tests load are kept, side by side (the package holds no dependency list: the tests know the order).
# Safe to run again: it does nothing once the kernel is in place.
set -euo pipefail

target=${KESTRUNE_GUEST_KERNEL:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrune/guest-kernel}
if [ -f "$target/ready" ]; then
    exit 0
fi

package=$(apt-cache depends linux-image-amd64 | sed -n 's/^ *Depends: \(linux-image-[0-9].*-amd64\)$/\1/p' | head -1)
if [ -z "$package" ]; then
    echo "error: no kernel package behind linux-image-amd64 (is the package list up to date?)" >&2
    exit 1
fi
echo "Fetching the tests' guest kernel: $package"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Run as root, apt-get downloads as its own user, _apt, which must be able to reach the folder and
# write in it.
chmod 755 "$work"
mkdir "$work/download"
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown _apt "$work/download"
fi
(cd "$work/download" && apt-get download -qq "$package")
(cd "$work" && dpkg-deb --fsys-tarfile download/*.deb | tar -x --wildcards \
    './boot/vmlinuz-*' \
    './lib/modules/*/kernel/drivers/hid/hid.ko*' './lib/modules/*/kernel/drivers/hid/uhid.ko*' \
    './lib/modules/*/kernel/drivers/hid/hid-generic.ko*' './lib/modules/*/kernel/drivers/input/evdev.ko*' \
    './lib/modules/*/kernel/drivers/input/misc/uinput.ko*')

mkdir -p "$work/kernel"
python3 - "$work"/boot/vmlinuz-* "$work/kernel/vmlinux" <<'PYTHON'
# The image is a boot stub followed by an xz stream of the ELF kernel, which qemu boots directly.
import lzma, sys
image = open(sys.argv[1], 'rb').read()
start = image.find(b'\xfd7zXZ\x00')
if start < 0:
    sys.exit('error: the kernel image holds no xz stream')
open(sys.argv[2], 'wb').write(lzma.LZMADecompressor(format=lzma.FORMAT_XZ).decompress(image[start:]))
PYTHON
find "$work/lib/modules" -name '*.ko*' -exec cp {} "$work/kernel/" \;
echo "$package" >"$work/kernel/ready"
mkdir -p "$(dirname "$target")"
rm -rf "$target"
mv "$work/kernel" "$target"
