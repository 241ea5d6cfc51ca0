#!/usr/bin/env bash
# Runs COMMAND (a CTest run, the analysis, the soak) and prints, as they come, the lines its tests
# write to the file KESTRUNE_PROGRESS names (here FILE, emptied first). CTest shows a test's own
# output only once the test has ended; the long tests (the analysis, the soak, the screen reader's
# walk, the kernel suite) say there where they are, batch by batch or phase by phase, so that a
# person watching can tell progress from a hang (Tests/Support/TestProgress.hpp). The lines reach
# the terminal through this script's own output, never by a second opening of it, so that they
# overwrite nothing when that output is a file. COMMAND's status is this script's; the lines change
# no test's result.
#
#   follow-progress.sh FILE COMMAND...
set -uo pipefail

progress=$1
shift
mkdir -p "$(dirname "$progress")"
: >"$progress"
# --pid: the follower ends with this script, however it ends (an interrupt included).
tail -n +1 -f --pid=$$ "$progress" &
follower=$!
KESTRUNE_PROGRESS=$(realpath "$progress") "$@"
status=$?
kill "$follower" 2>/dev/null
wait "$follower" 2>/dev/null
exit "$status"
