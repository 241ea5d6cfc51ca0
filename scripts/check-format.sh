#!/usr/bin/env bash
# Fails, naming them, when tracked C++ files differ from what clang-format makes of them; with --fix
# (make format) formats them instead. The version is pinned (scripts/setup.sh installs it): each
# release of clang-format lays some constructs out its own way.
#
#   check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=clang-format-22
command -v "$clang_format" >/dev/null || {
    echo "error: $clang_format is not installed: run scripts/setup.sh" >&2
    exit 1
}
mapfile -t files < <(git ls-files '*.cpp' '*.hpp')
if [ "${1:-}" = --fix ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 64 "$clang_format" -i
    exit 0
fi
# Each run reports into a file of its own: the parallel runs' reports would come out interleaved.
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 64 sh -c \
    '"$0" --dry-run "$@" >"$(mktemp -p "'"$reports"'")" 2>&1' "$clang_format"
mapfile -t unformatted < <(cat "$reports"/* |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "These files are not formatted (make format formats them):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "${#files[@]} files formatted"
