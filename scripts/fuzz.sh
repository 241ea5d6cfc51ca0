#!/usr/bin/env bash
# `make fuzz`: runs every fuzz target (Fuzz/) for FUZZ_SECONDS each (default 60), under
# AddressSanitizer and UndefinedBehaviorSanitizer, JOBS targets at a time (default 4).
#
# With AFL++ installed (scripts/setup.sh installs it), the targets are built in a tree of their own
# (build/fuzz/afl) with GCC's coverage instrumentation (-fsanitize-coverage=trace-pc, counted into
# AFL++'s edge map by Fuzz/Afl/AflEdges.cpp) and AFL++'s runtime, and run coverage-guided by
# afl-fuzz in persistent mode: the fork server starts after the program's start-up, and each forked
# copy takes thousands of inputs from shared memory. Each target runs in build/fuzz/<target>
# (crashes and hangs under default/crashes and default/hangs). Debian 12's AFL++ GCC plugin refuses
# the GCC it was built for ("incompatible versions"), and its clang 14 cannot compile our C++23.
# Without AFL++, our own seeded mutation driver runs them from the sanitizer tree and keeps its
# findings in build/fuzz/findings, with no coverage figure. Prints each target's executions per
# second, coverage (of the whole map) and findings, and exits non-zero when any target found
# something. FUZZ_TARGETS="preset json" runs some targets alone.
#
# Memory: afl-fuzz's own bound (-m) is on the address space, which AddressSanitizer's shadow takes at
# start-up, so it stays off (-m none); kestrune-fuzz bounds the heap it holds itself (Fuzz/HeapBound.hpp,
# --heap-mb), in every forked copy, and an input that takes more ends as a crash with the stack of the
# allocation that crossed the bound.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-4}
targets=(${FUZZ_TARGETS:-$(ls Fuzz/Corpus)})
out=build/fuzz
mkdir -p "$out"
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1

afl_runtime=/usr/lib/afl/afl-compiler-rt.o
if command -v afl-fuzz >/dev/null && [ -f "$afl_runtime" ]; then
    engine=afl
    # Optimised (-O1) for the executions per second; the sanitizer tree itself stays at -O0. No other
    # tree shares its flags, so the compile cache has nothing for it: it is compiled in batches with
    # precompiled headers, as CI compiles, some 25 compiler runs instead of 300.
    cmake -S . -B "$out/afl" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
        -DCMAKE_PROJECT_INCLUDE="$PWD/Fuzz/Afl/AflInstrumentation.cmake" -DKESTRUNE_SANITIZE=ON \
        -DKESTRUNE_BENCHMARKS=OFF -DKESTRUNE_FUZZ_AFL=ON -DKESTRUNE_AFL_RUNTIME="$afl_runtime" \
        -DKESTRUNE_UNITY_BUILD=ON -DKESTRUNE_PRECOMPILED_HEADERS=ON >/dev/null
    cmake --build "$out/afl" -j "$jobs" --target kestrune-fuzz
    program=$out/afl/Fuzz/kestrune-fuzz
else
    engine=own
    echo "AFL++ is not installed: the targets run under our own mutation driver, without coverage."
    cmake --preset sanitize >/dev/null
    cmake --build --preset sanitize -j "$jobs" --target kestrune-fuzz
    program=build/sanitize/Fuzz/kestrune-fuzz
fi

run_target() {
    local target=$1
    if [ "$engine" = afl ]; then
        rm -rf "${out:?}/$target"
        AFL_NO_UI=1 AFL_SKIP_CPUFREQ=1 AFL_NO_AFFINITY=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
            ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0 \
            UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=0 \
            afl-fuzz -V "$seconds" -m none -t 2000 -i "Fuzz/Corpus/$target" -o "$out/$target" \
            -- "$program" "$target" >"$out/$target.log" 2>&1 || true
    else
        "$program" "$target" "Fuzz/Corpus/$target" --seconds "$seconds" --findings "$out/findings" \
            >"$out/$target.log" 2>&1 || true
    fi
}

running=0
for target in "${targets[@]}"; do
    run_target "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

stat() { sed -n "s/^$2 *: *//p" "$1" | head -n 1; }
found=0
printf '%-20s %12s %12s %10s %s\n' target executions per-second coverage findings
for target in "${targets[@]}"; do
    if [ "$engine" = afl ]; then
        stats=$out/$target/default/fuzzer_stats
        if [ ! -f "$stats" ]; then
            printf '%-20s did not run: see %s\n' "$target" "$out/$target.log"
            found=1
            continue
        fi
        crashes=$(stat "$stats" saved_crashes)
        hangs=$(stat "$stats" saved_hangs)
        printf '%-20s %12s %12s %10s %s crashes, %s hangs\n' "$target" "$(stat "$stats" execs_done)" \
            "$(stat "$stats" execs_per_sec)" "$(stat "$stats" bitmap_cvg)" "${crashes:-0}" "${hangs:-0}"
        if [ "${crashes:-0}" != 0 ] || [ "${hangs:-0}" != 0 ]; then
            found=1
            ls "$out/$target/default/crashes" "$out/$target/default/hangs" 2>/dev/null | grep -v README || true
        fi
    else
        line=$(grep "^$target:" "$out/$target.log" || true)
        if [ -z "$line" ]; then
            printf '%-20s found something: see %s\n' "$target" "$out/$target.log"
            found=1
            continue
        fi
        executions=$(sed -n 's/^[^:]*: \([0-9]*\) inputs.*/\1/p' <<<"$line")
        rate=$(sed -n 's/.* \([0-9]*\) per second.*/\1/p' <<<"$line")
        printf '%-20s %12s %12s %10s none\n' "$target" "$executions" "$rate" "n/a"
    fi
done
exit "$found"
