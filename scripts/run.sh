#!/usr/bin/env bash
# Starts the application, or says plainly why it cannot open a window here.
set -euo pipefail
binary=$1
case "${QT_QPA_PLATFORM:-}" in
    offscreen* | minimal* | vnc* | linuxfb* | eglfs*) ;; # these need no display server
    *)
        if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
            echo "kestrune needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
            echo "Run 'make run' from a desktop session (or under Xvfb with DISPLAY set)." >&2
            exit 1
        fi
        ;;
esac
exec "$binary"
