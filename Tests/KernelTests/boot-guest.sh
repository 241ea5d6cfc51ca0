#!/usr/bin/env bash
# Runs the kernel suite in a virtual machine: Debian's kernel (scripts/guest-kernel.sh) under qemu's
# software emulation, with an initramfs of busybox, the five modules, udevd with the system's seat
# rules and the project's own rule, and the suite's program with the libraries it links. Inside,
# the suite runs as an unprivileged user who is the seat's logged-in user, so that only the rule
# gives it the receiver's nodes. The guest's console comes out here; the suite's exit status is
# this script's. Where KESTRUNE_DIAGNOSTIC_COMMAND names the lights' diagnostic command, it goes in
# as /bin/vesk-diag, which the suite runs as the user does. Where KESTRUNE_PROGRESS names a file, a
# line there says when the guest boots, when its devices are settled and as each of the suite's
# groups begins (Tests/Support/TestProgress.hpp).
#
#   boot-guest.sh SUITE RULE [gtest arguments...]
set -euo pipefail

suite=$1
rule=$2
shift 2
kernel=${KESTRUNE_GUEST_KERNEL:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrune/guest-kernel}
if [ ! -f "$kernel/ready" ]; then
    echo "error: no guest kernel in $kernel: run scripts/setup.sh --tests" >&2
    exit 1
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-guest.XXXXXX")
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"
mkdir -p "$root"/{bin,sbin,proc,sys,dev,run,tmp,etc/udev/rules.d,usr/lib/udev/rules.d,lib/systemd,modules,home/tester}

cp /bin/busybox "$root/bin/busybox"
for applet in sh mount mkdir insmod cat echo su chown chmod poweroff sleep ls dmesg; do
    ln -s busybox "$root/bin/$applet"
done

# A program with every library it loads, at the same paths; its symbols stay outside.
copy_program() {
    local program=$1 place=$2
    mkdir -p "$root$(dirname "$place")"
    objcopy --strip-all "$program" "$root$place"
    ldd "$program" | grep -oE '/[^ ]+' | sort -u | while read -r library; do
        if [ ! -e "$root$library" ]; then
            mkdir -p "$root$(dirname "$library")"
            cp -L "$library" "$root$library"
        fi
    done
}
copy_program "$suite" /suite
if [ -n "${KESTRUNE_DIAGNOSTIC_COMMAND:-}" ]; then
    copy_program "$KESTRUNE_DIAGNOSTIC_COMMAND" /bin/vesk-diag
fi
copy_program "$(command -v udevadm)" /bin/udevadm
# udev gives the seat's user its nodes through ACLs, set with libacl, which a newer udev (258 on)
# loads only as it needs it: ldd does not list it. It lies beside the C library.
libraries=$(dirname "$(ldd "$(command -v udevadm)" | grep -oE '/[^ ]+/libc\.so\.6' | head -1)")
if [ -e "$libraries/libacl.so.1" ] && [ ! -e "$root$libraries/libacl.so.1" ]; then
    cp -L "$libraries/libacl.so.1" "$root$libraries/libacl.so.1"
fi
ln -s /bin/udevadm "$root/lib/systemd/systemd-udevd"
# The seat rules go where every udev reads the system's rules, /usr/lib/udev/rules.d (a newer udev
# no longer reads /lib/udev/rules.d); they come from the host's copy, in /lib on a system whose /usr
# is not merged.
for rules in 50-udev-default 60-input-id 70-uaccess 71-seat 73-seat-late; do
    for folder in /usr/lib/udev/rules.d /lib/udev/rules.d; do
        if [ -f "$folder/$rules.rules" ]; then
            cp "$folder/$rules.rules" "$root/usr/lib/udev/rules.d/"
            continue 2
        fi
    done
    echo "error: the host has no udev rules $rules.rules" >&2
    exit 1
done
cp "$rule" "$root/etc/udev/rules.d/"
# The suite reads Kestrune's own stand-in devices, and sets their LEDs, as the desktop would: they
# are no device of the receiver, so the project's rule rightly leaves them closed.
cat >"$root/etc/udev/rules.d/90-kestrune-suite.rules" <<'EOF'
SUBSYSTEM=="input", KERNEL=="event*", ATTRS{name}=="Kestrune *", GROUP="observers", MODE="0660"
EOF
# Keymaps and compose tables, to type text with a layout and read it back. A newer
# xkeyboard-config keeps its keymaps elsewhere and /usr/share/X11/xkb is a link to them: the
# folders themselves are copied.
mkdir -p "$root/usr/share/X11"
cp -r --dereference /usr/share/X11/xkb /usr/share/X11/locale "$root/usr/share/X11/"
for module in hid uhid hid-generic evdev uinput; do
    cp "$kernel/$module.ko" "$root/modules/"
done

cat >"$root/etc/passwd" <<'EOF'
root:x:0:0:root:/:/bin/sh
tester:x:1000:1000:tester:/home/tester:/bin/sh
EOF
cat >"$root/etc/group" <<'EOF'
root:x:0:
input:x:101:
plugdev:x:46:
observers:x:102:tester
tester:x:1000:
EOF

{
    echo '#!/bin/sh'
    echo 'mount -t proc proc /proc; mount -t sysfs sys /sys; mount -t devtmpfs dev /dev'
    echo 'mount -t tmpfs tmpfs /run; mount -t tmpfs tmpfs /tmp'
    echo 'for module in hid uhid hid-generic evdev uinput; do insmod /modules/$module.ko || echo "FAILED insmod $module"; done'
    # What the login manager would say: seat0's active session is the tester's. The seat rules give
    # the nodes the rule tags to that user.
    echo 'mkdir -p /run/systemd/seats; printf "ACTIVE=c1\nACTIVE_UID=1000\n" >/run/systemd/seats/seat0'
    echo '/lib/systemd/systemd-udevd --daemon 2>/dev/null'
    echo 'udevadm trigger --action=add; udevadm settle -t 30'
    echo 'echo "KESTRUNE-PHASE=the guest is up, udev settled"'
    # The emulated receiver is the suite's own, made through uhid.
    echo 'chown tester /dev/uhid /home/tester'
    # The suite's desktop readers read at a real-time priority, as the desktops' input threads do.
    echo 'ulimit -r 10'
    printf 'su -s /bin/sh tester -c "cd /home/tester && HOME=/home/tester GTEST_COLOR=no /suite'
    for argument in "$@"; do
        printf " '%s'" "$argument"
    done
    echo '"'
    echo 'echo "KESTRUNE-SUITE-STATUS=$?"'
    echo 'poweroff -f'
} >"$root/init"
chmod +x "$root/init"
(cd "$root" && find . | cpio -o -H newc --quiet -R 0:0) >"$root.cpio"
trap 'rm -rf "$root" "$root.cpio"' EXIT

progress=${KESTRUNE_PROGRESS:-}
if [ -n "$progress" ]; then
    echo "KernelTests: booting the guest (qemu, software emulation)" >>"$progress"
fi
# The console goes to the standard error whole; the guest's phases and the start of each of the
# suite's groups ("[----------] 3 tests from KeyPath") go to the progress file as well; the suite's
# status is what comes out. The bound only ends a guest that hangs: under software emulation on
# two cores beside a load the suite takes four times its idle 90 s and more.
status_line=$(timeout "${KESTRUNE_GUEST_TIMEOUT:-900}" qemu-system-x86_64 -accel tcg ${KESTRUNE_GUEST_QEMU:-} -m 768 -nodefaults -nographic \
    -no-reboot -serial stdio -kernel "$kernel/vmlinux" -initrd "$root.cpio" \
    -append "console=ttyS0 quiet panic=-1 rdinit=/init" | awk -v progress="$progress" '
        { print > "/dev/stderr"; sub(/\r$/, "") }
        progress != "" && /KESTRUNE-PHASE=/ { say(substr($0, index($0, "KESTRUNE-PHASE=") + 15)) }
        progress != "" && /^\[----------\] [0-9]+ tests? from [^ ]+$/ { say($5 ", " $2 " " $3) }
        /KESTRUNE-SUITE-STATUS=/ { status = $0 }
        END { print status }
        function say(line) { print "KernelTests: " line >>progress; fflush(progress) }' || true)
if [ -z "$status_line" ]; then
    echo "error: the guest ended without the suite's status" >&2
    exit 1
fi
status=${status_line##*=}
exit "${status//[^0-9]/}"
