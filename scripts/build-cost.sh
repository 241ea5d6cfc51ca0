#!/usr/bin/env bash
# What a clean `make test` costs: configure, compile and link per build tree, tests, in CPU seconds
# (user + system of every process, so that a busy machine changes the figures little) and wall time.
#
#   scripts/build-cost.sh [commit]     measures the working tree, or the given commit
#
# The tree is copied to a scratch folder, so nothing under build/ is touched. The compile cache is
# off. JOBS (default 4) and UNITY (default ON, as a first `make test` builds) are passed to make.
# After the clean run, one VeskRules source is touched and the build is run again, to give the cost
# of an incremental rebuild.
#
# MODULES="VeskEngine VeskContext" measures a part instead, where a whole run would take too long:
# the compiles of those modules' libraries and test programs in both build trees, nothing linked or
# run, and the lines of those modules and their tests. The incremental figure then touches a
# source of the first module.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
revision=${1:-}
jobs=${JOBS:-4}
unity=${UNITY:-ON}
modules=${MODULES:-}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-build-cost.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

tree="$scratch/tree"
tools="$scratch/tools"
log="$scratch/cost.log"
mkdir -p "$tree" "$tools"
: >"$log"

if [ -n "$revision" ]; then
    git -C "$repo" archive "$revision" | tar -x -C "$tree"
else
    (cd "$repo" && git ls-files -z -c -o --exclude-standard | xargs -0 cp --parents -t "$tree")
fi

real_cxx=$(command -v "${CXX:-c++}")
real_cmake=$(command -v cmake)
real_ctest=$(command -v ctest)

# Every tool writes one line per run: what it was, the build tree it ran in, wall, user and system
# seconds. The compiler is wrapped as the C++ compiler itself, so that the figures do not depend on
# how the build sets its launchers.
cat >"$tools/measure" <<'EOF'
#!/usr/bin/env bash
kind=$1 real=$2
shift 2
times=$(mktemp)
/usr/bin/time -f '%e %U %S' -o "$times" "$real" "$@"
status=$?
# The file a compile or link writes, for the list of the costliest units.
output=-
previous=
for argument in "$@"; do
    if [ "$previous" = -o ]; then output=$argument; fi
    previous=$argument
done
echo "$kind ${PWD##*/} $(tail -n 1 "$times") $output" >>"$KESTRUNE_COST_LOG"
rm -f "$times"
exit $status
EOF
# Both trees name their compiler (clang++-19, or clang++-22 where 19 is missing:
# cmake/ClangCompiler.cmake), which CMake finds on PATH: each installed one is wrapped alike under
# that name. The system's c++ is what a given commit's default tree may still have been compiled with.
for compiler in c++ clang++-19 clang++-22; do
    if [ "$compiler" = c++ ]; then real=$real_cxx; else real=$(command -v "$compiler") || continue; fi
    cat >"$tools/$compiler" <<EOF
#!/usr/bin/env bash
# Only what the build runs from a tree's root counts; compiler probes during configure do not.
case "\$PWD" in */CMakeFiles/*) exec "$real" "\$@" ;; esac
for argument in "\$@"; do
    if [ "\$argument" = -c ]; then exec "$tools/measure" compile "$real" "\$@"; fi
done
exec "$tools/measure" link "$real" "\$@"
EOF
done
cat >"$tools/cmake" <<EOF
#!/usr/bin/env bash
if [ "\${1:-}" = --build ]; then exec "$tools/measure" build "$real_cmake" "\$@"; fi
case "\${1:-}" in -E | -P) exec "$real_cmake" "\$@" ;; esac
exec "$tools/measure" configure "$real_cmake" "\$@"
EOF
cat >"$tools/ctest" <<EOF
#!/usr/bin/env bash
exec "$tools/measure" tests "$real_ctest" "\$@"
EOF
chmod +x "$tools"/*

export KESTRUNE_COST_LOG="$log" CCACHE_DISABLE=1 CXX="$tools/c++" PATH="$tools:$PATH"
if [ -n "$modules" ]; then
    folders=()
    for module in $modules; do
        folders+=("Sources/$module")
        for tests in "Tests/${module}Tests" "Tests/${module}ModelsTests"; do
            if [ -d "$tree/$tests" ]; then folders+=("$tests"); fi
        done
    done
    lines=$(cd "$tree" && find "${folders[@]}" -name '*.cpp' -o -name '*.hpp' | xargs cat | wc -l)
    # The object files and precompiled headers of the modules' libraries and test programs, with the
    # libraries a module's folder is split into (VeskUIModels, VeskUIFixtures, KestruneShell).
    pattern="^[^/].*/($(echo $modules | tr ' ' '|'))(Models)?(Tests|Fixtures|Shell)?\.dir/.*\.(o|gch)$"
    cat >"$scratch/part" <<EOF
set -euo pipefail
cd "$tree"
for preset in default sanitize; do
    cmake --preset \$preset -DKESTRUNE_UNITY_BUILD=$unity -DKESTRUNE_PRECOMPILED_HEADERS=$unity >/dev/null
    targets=\$(ninja -C build/\$preset -t targets all | cut -d: -f1 | grep -E '$pattern' || true)
    # A Qt module has nothing in the sanitizer tree: build nothing there, not the whole tree.
    if [ -n "\$targets" ]; then cmake --build --preset \$preset -j $jobs -- \$targets; fi
done
EOF
    build_command=(bash "$scratch/part")
    # sed, unlike head, reads to the end: sort never writes into a closed pipe, which pipefail would
    # take for a failure.
    touched=$(cd "$tree" && find "Sources/${modules%% *}" -name '*.cpp' | sort | sed -n 1p)
else
    lines=$(cd "$tree" && find Sources Tests Benchmarks -name '*.cpp' -o -name '*.hpp' | xargs cat | wc -l)
    build_command=(make test JOBS="$jobs" UNITY="$unity")
    touched=$(cd "$tree" && find Sources/VeskRules -name '*.cpp' | sort | sed -n 1p)
fi

(cd "$tree" && /usr/bin/time -f '%e %U %S' -o "$scratch/total" "${build_command[@]}" >"$scratch/make-test.out" 2>&1) || {
    tail -n 40 "$scratch/make-test.out" >&2
    echo "build-cost: ${build_command[*]} failed (full output above was cut to its last 40 lines)" >&2
    exit 1
}

# Incremental: touch one source and build again; the rebuild is what that run spends outside CTest.
mv "$log" "$scratch/clean.log"
: >"$log"
touch "$tree/$touched"
(cd "$tree" && /usr/bin/time -f '%e %U %S' -o "$scratch/again" "${build_command[@]}" >/dev/null 2>&1)

awk -v lines="$lines" -v jobs="$jobs" -v unity="$unity" -v modules="$modules" \
    -v total="$(cat "$scratch/total")" -v again="$(cat "$scratch/again")" -v touched="$touched" \
    -v incremental_log="$log" '
    function cpu(key) { return user[key] + sys[key] }
    # Compiles and links run in parallel, so only whole phases have a wall time.
    function row(name, key, wall) {
        printf "  %-28s %9.1f %10.2f %9s\n", name, cpu(key), cpu(key) * 1000 / lines, wall ? sprintf("%.1f", elapsed[key]) : "-"
    }
    {
        key = $1 " " $2
        elapsed[key] += $3; user[key] += $4; sys[key] += $5
        elapsed[$1] += $3; user[$1] += $4; sys[$1] += $5
        if ($1 == "compile" || $1 == "link") trees[$2] = 1
    }
    END {
        if (modules != "")
            printf "Compiles of %s and their tests in both trees, compile cache off, UNITY=%s, JOBS=%d, %d lines of C++\n", modules, unity, jobs, lines
        else
            printf "Clean make test, compile cache off, UNITY=%s, JOBS=%d, %d lines of C++ (Sources, Tests, Benchmarks)\n", unity, jobs, lines
        printf "  %-28s %9s %10s %9s\n", "", "CPU s", "CPU s/kloc", "wall s"
        row("configure", "configure", 1)
        row("build", "build", 1)
        for (tree in trees) {
            row("  compile " tree, "compile " tree)
            row("  link " tree, "link " tree)
        }
        user["other"] = user["build"] - user["compile"] - user["link"]
        sys["other"] = sys["build"] - sys["compile"] - sys["link"]
        row("  other build steps", "other")
        row("tests", "tests", 1)
        split(total, t, " ")
        printf "  %-28s %9.1f %10.2f %9.1f\n", "total (make test)", t[2] + t[3], (t[2] + t[3]) * 1000 / lines, t[1]
        printf "  CPU minutes per 1,000 lines: %.2f\n", (t[2] + t[3]) / 60 * 1000 / lines
        split(again, a, " ")
        while ((getline record < incremental_log) > 0) {
            split(record, f, " ")
            if (f[1] == "tests") { test_wall += f[3]; test_cpu += f[4] + f[5] }
            if (f[1] == "compile" || f[1] == "link") build_cpu += f[4] + f[5]
        }
        printf "Incremental rebuild after touching %s: %.1f s wall, %.1f CPU s compiling and linking\n",
               touched, a[1] - test_wall, build_cpu
    }' "$scratch/clean.log"

# Where the compile time goes: the costliest units, and the share of each module's folder.
echo "Costliest compiles (CPU s, tree, object):"
awk '$1 == "compile" { printf "%9.1f  %-9s %s\n", $4 + $5, $2, $6 }' "$scratch/clean.log" | sort -rn | sed -n 1,${TOP:-15}p
echo "Compile CPU s by target:"
awk '$1 == "compile" {
        target = $6; sub(/\.dir\/.*/, "", target); sub(/.*\//, "", target)
        cpu[$2 " " target] += $4 + $5
    }
    END { for (key in cpu) printf "%9.1f  %s\n", cpu[key], key }' "$scratch/clean.log" | sort -rn
