#!/usr/bin/env bash
# Fetches the kernel the device-path tests boot in a virtual machine: Debian's standard kernel
# package, unpacked rather than installed (installing it would build initramfs images for minutes),
# its image uncompressed so that the guest boots without decompressing itself. Only the modules the
# tests load are kept, side by side and uncompressed, so that the guest's busybox loads them as they
# are (the package holds no dependency list: the tests know the order). Safe to run again: it does
# nothing once the kernel is in place.
#
# Kernel packages come in several layouts: the image in ./boot or beside the modules, the modules
# under ./lib/modules or, on a merged /usr, under ./usr/lib/modules, in the package itself or in one
# it depends on; plain .ko files or compressed ones (.ko.xz, .ko.zst); an image whose payload is an
# xz or a zstd stream. The members are found by what they are, not by the release.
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
# The package holds the image and the modules itself, or (Debian testing) depends on packages of
# the same kernel that hold them: those are the dependencies named after the same kernel release.
release=${package#linux-image-}
parts=$(apt-cache depends "$package" | sed -n "s/^ *Depends: \(linux-[a-z-]*-$release\)$/\1/p")
(cd "$work/download" && apt-get download -qq "$package" $parts)

modules=(drivers/hid/hid drivers/hid/uhid drivers/hid/hid-generic drivers/input/evdev drivers/input/misc/uinput)
pattern=$(printf '%s|' "${modules[@]}")
members=
for deb in "$work"/download/*.deb; do
    dpkg-deb --fsys-tarfile "$deb" >"$work/package.tar"
    found=$(tar -tf "$work/package.tar" |
        grep -E "^\./boot/vmlinuz-|^\./usr/lib/modules/[^/]+/vmlinuz$|^\./(usr/)?lib/modules/[^/]+/kernel/(${pattern%|})\.ko(\.xz|\.zst)?$") || continue
    (cd "$work" && tar -xf package.tar $found)
    members+=$found$'\n'
done

mkdir -p "$work/kernel"
for module in "${modules[@]}"; do
    name=$(basename "$module")
    found=$(grep -E "/kernel/$module\.ko(\.xz|\.zst)?$" <<<"$members" | head -1) || {
        echo "error: $package holds no module $name" >&2
        exit 1
    }
    case "$found" in
        *.xz) xz -dc "$work/$found" ;;
        *.zst) zstd -q -dc "$work/$found" ;;
        *) cat "$work/$found" ;;
    esac >"$work/kernel/$name.ko"
done

image=$(grep -E '/vmlinuz(-[^/]*)?$' <<<"$members" | head -1) || {
    echo "error: $package holds no kernel image" >&2
    exit 1
}
python3 - "$work/$image" "$work/kernel/vmlinux.compressed" <<'PYTHON'
# The image is a boot stub followed by the compressed ELF kernel, which qemu boots directly. The
# boot header says where that payload lies: it starts payload_offset bytes into the protected-mode
# part (which follows the setup sectors) and is payload_length bytes long, its last four bytes the
# size of what it holds, which no decompressor reads.
import struct, sys
image = open(sys.argv[1], 'rb').read()
if image[0x202:0x206] != b'HdrS':
    sys.exit('error: the kernel image has no boot header')
setup_sectors = image[0x1f1] or 4
payload_offset, payload_length = struct.unpack_from('<II', image, 0x248)
start = (setup_sectors + 1) * 512 + payload_offset
open(sys.argv[2], 'wb').write(image[start:start + payload_length - 4])
PYTHON
case "$(head -c 6 "$work/kernel/vmlinux.compressed" | od -An -tx1 | tr -d ' \n')" in
    fd377a585a00) xz -dc --single-stream "$work/kernel/vmlinux.compressed" ;;
    28b52ffd*) zstd -q -dc "$work/kernel/vmlinux.compressed" ;;
    *)
        echo "error: the kernel image of $package holds neither an xz nor a zstd stream" >&2
        exit 1
        ;;
esac >"$work/kernel/vmlinux"
rm "$work/kernel/vmlinux.compressed"
echo "$package" >"$work/kernel/ready"
mkdir -p "$(dirname "$target")"
rm -rf "$target"
mv "$work/kernel" "$target"
