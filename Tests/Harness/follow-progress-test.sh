#!/usr/bin/env bash
# scripts/follow-progress.sh as `make test` uses it: what the command prints and what its tests
# write to the progress file both come out, the progress lines while the command still runs, and
# the command's status is the script's, so that the lines never turn a failed run into a passed
# one; the follower is gone once the script has ended.
set -euo pipefail

follow=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-progress.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# The command's status, for each way a run ends: passed, failed, killed by a signal.
for case in "0:exit 0" "8:exit 8" "143:kill -TERM \$\$"; do
    expected=${case%%:*}
    status=0
    bash "$follow" "$scratch/status/progress" bash -c "${case#*:}" >/dev/null 2>&1 || status=$?
    [ "$status" -eq "$expected" ] || fail "'${case#*:}' ended with $status, not $expected"
done

# Lines from two writers at once come out whole, beside the command's own; each progress line is
# out while the command still runs: the command waits, within a bound, to see the last one printed.
output=$scratch/output
bash "$follow" "$scratch/lines/progress" bash -c '
    echo "command: started"
    (for step in 1 2 3; do echo "First: step $step" >>"$KESTRUNE_PROGRESS"; done) &
    (for step in 1 2 3; do echo "Second: step $step" >>"$KESTRUNE_PROGRESS"; done) &
    wait
    bound=$((SECONDS + 60))
    until grep -q "^Second: step 3$" "$0"; do
        [ "$SECONDS" -lt "$bound" ] || exit 9
        sleep 0.05
    done
    echo "command: ended"' "$output" >"$output" 2>&1 || fail "no progress line came out while the command ran"
for line in "command: started" "First: step 1" "First: step 2" "First: step 3" "Second: step 1" \
    "Second: step 2" "Second: step 3" "command: ended"; do
    [ "$(grep -cx "$line" "$output")" -eq 1 ] || fail "'$line' is not printed once: $(cat "$output")"
done
[ "$(wc -l <"$output")" -eq 8 ] || fail "more than the eight lines: $(cat "$output")"

# The follower ends with the script.
if pgrep -f "tail -n \+1 -f --pid=.* $scratch/" >/dev/null; then
    fail "a follower outlived its script"
fi

exit "$failures"
