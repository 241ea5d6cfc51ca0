# The two set-up commands: `make run` and `make test`. Both install the packages that are missing
# first (scripts/setup.sh); the targets that run tests also ready what only the tests use (setup.sh
# --tests: the guest kernel and, as root, the system user kestrune-wayland).
JOBS ?= $(shell nproc)
# ON compiles in unity batches with precompiled headers: fewer compiler runs for a build that starts
# without a warm compile cache; OFF suits everyday work, where the cache shared between clones does
# more and one edited file recompiles alone (cmake/KestruneModule.cmake). Where UNITY is not given,
# a build tree configured for the first time batches (the default tree is then some 70 compiles,
# not 1,050), and a tree keeps what it was configured with after: `make test UNITY=OFF` switches it
# off. Where the environment variable CI is set non-empty, as CI services set it, UNITY is ON.
#
# A CI run compiles every batch once, from an empty cache: there a library's files go in batches of
# up to 192, cheaper than batches of 48, each target's batches of one size, so that they compile
# side by side. At a desk, where an edit recompiles its whole batch, a tree keeps 48.
#
# A CI run's trees carry no debug information (DEBUG_INFO=OFF): nobody steps through its binaries,
# and the line tables are a share of its compile time (docs/REFERENCE.md, "What the build's choices
# cost"). A failure there under the sanitizers names the functions without their lines; `make
# sanitize` at a desk names both.
ifneq ($(strip $(CI)),)
UNITY ?= ON
UNITY_BATCH ?= 192
DEBUG_INFO ?= OFF
endif
batching_flags = -DKESTRUNE_UNITY_BUILD=$(1) -DKESTRUNE_PRECOMPILED_HEADERS=$(1) $(if $(UNITY_BATCH),-DKESTRUNE_UNITY_BATCH_SIZE=$(UNITY_BATCH))
batching = $(if $(UNITY),$(call batching_flags,$(UNITY)),$(if $(wildcard build/$(1)/CMakeCache.txt),,$(call batching_flags,ON)))
# $(call tree_flags,PRESET): the flags that configure the tree of PRESET as said above.
tree_flags = $(call batching,$(1)) $(if $(DEBUG_INFO),-DKESTRUNE_DEBUG_INFO=$(DEBUG_INFO))
# Let ccache share results between clones in different folders.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: run test test-desktops build setup setup-tests sanitize sanitize-application bench format tidy clean snapshots install package fuzz soak release-test

setup:
	@bash scripts/setup.sh

setup-tests:
	@bash scripts/setup.sh --tests

# CTest shows a test's own output only once the test has ended: the long tests write how far they
# are to a file that this prints as it grows (scripts/follow-progress.sh).
follow_progress := bash scripts/follow-progress.sh build/progress.log

# Everything in the default tree: application, every test binary, benchmarks.
build: setup
	@cmake --preset default $(call tree_flags,default) >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: setup
	@cmake --preset default $(call tree_flags,default) >/dev/null
	@cmake --build --preset default -j $(JOBS) --target Kestrune
	@bash scripts/run.sh build/default/Sources/Kestrune/kestrune

# What an install holds: the application and its tools (the icons are built with the application).
installed_targets := Kestrune kestrune-keyboard-control kestrune-key-mapping
PREFIX ?= /usr/local

# Installs under PREFIX (DESTDIR, when set, is put before it).
install: setup
	@cmake --preset default $(call tree_flags,default) >/dev/null
	@cmake --build --preset default -j $(JOBS) --target $(installed_targets)
	@cmake --install build/default --prefix $(PREFIX)

# The Debian package: build/package/kestrune_<version>_<architecture>.deb, for `apt install`.
package: setup
	@cmake --preset default $(call tree_flags,default) >/dev/null
	@cmake --build --preset default -j $(JOBS) --target $(installed_targets)
	@cpack --config build/default/CPackConfig.cmake -B build/package

# Each test is built and run once: the Qt-free modules' tests under the sanitizers (build/sanitize),
# the application and the Qt tests in the default tree. One CTest run over both trees, so that its
# closing line counts every test.
#
# What only the tests use beyond packages (scripts/ready-tests.sh: the guest kernel, the root of
# Debian 13's shells) is readied beside the build, which needs none of it, and waited for before
# the tests start: from empty caches the root takes two minutes, most of them waiting on the
# archive. It stays in the recipe's session, so that sudo, which it makes the root through, has the
# terminal to ask for a password on and its earlier answer for it. When the build fails it is
# waited for, so that the next run finds it done; an interrupted run leaves it to finish alone.
#
# The analysis needs only the default tree (its compile database and the headers it generates), so
# it starts as soon as that is built, at the lowest priority: it takes the time the sanitizer tree's
# build and the tests leave a processor idle (the tests that wait on a desktop or a virtual machine),
# and the test run's analysis shards, which start after every other test, read what it has done from
# the cache, wait for the batches it is at and do the rest. Two batches at a time, a gigabyte and a
# half each, beside the build. It is stopped when the recipe ends, whatever the outcome. A session of
# its own makes it a group to stop; on a kernel with the scheduler's autogroups that session also
# shares the processors evenly with the rest of the run whatever its nice value, so the session's
# own nice value is raised too.
test: setup
	@cmake --preset default $(call tree_flags,default) >/dev/null
	@cmake --preset sanitize $(call tree_flags,sanitize) >/dev/null
	@nice -n 10 bash scripts/ready-tests.sh & ready=$$!; ahead=; interrupted=; \
	trap 'interrupted=1; exit 130' INT TERM HUP; \
	trap '[ -z "$$ahead" ] || kill -- -$$ahead 2>/dev/null; [ -n "$$interrupted" ] || wait $$ready 2>/dev/null' EXIT; \
	cmake --build --preset default -j $(JOBS) --target KestruneTestPrograms && \
	{ setsid sh -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null; exec nice -n 19 python3 scripts/check-tidy.py build/default --jobs 2' >build/analysis-ahead.log 2>&1 & \
	ahead=$$!; } && \
	cmake --build --preset sanitize -j $(JOBS) --target KestruneTestPrograms && \
	{ wait $$ready || { echo "error: what the tests use could not be readied (above)" >&2; exit 1; }; } && \
	printf 'subdirs("default")\nsubdirs("sanitize")\n' >build/CTestTestfile.cmake && \
	$(follow_progress) ctest --test-dir build --label-exclude 'plain|rolling' -j $(JOBS) --output-on-failure --no-tests=error --no-label-summary

# The desktop add-ons' tests in the shells of Debian testing and unstable (GNOME Shell 50 and 51,
# KWin 6.7 and later), each from a root of its own: not in `make test`, since a rolling release may
# break on a given day.
test-desktops: setup-tests
	@bash scripts/debian-root.sh shells testing
	@bash scripts/debian-root.sh shells unstable
	@cmake --preset sanitize $(call tree_flags,sanitize) >/dev/null
	@cmake --build --preset sanitize -j $(JOBS) --target VeskContextTests VeskEngineTests
	@ctest --test-dir build/sanitize --label-regex rolling -j $(JOBS) --output-on-failure --no-tests=error

# The README's `make test` on a fresh root of another Debian release (RELEASE: bookworm, trixie,
# testing), this checkout's commit cloned into it, as root or (AS=user) as a user with sudo
# (scripts/release-test.sh). It needs root, debootstrap and bubblewrap; the base system is made once
# and kept in ~/.cache/kestrune/release-bases.
RELEASE ?= trixie
# make itself gives AS a value (the assembler), so `?=` would never take.
ifeq ($(origin AS),default)
AS := root
endif
release-test:
	@bash scripts/release-test.sh $(RELEASE) $(JOBS) $(AS)

# The Qt-free modules' tests alone, under the sanitizers.
sanitize: setup-tests
	@cmake --preset sanitize $(call tree_flags,sanitize) >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

# The application, its tools and the Qt tests under the sanitizers (build/sanitize-application): the
# end-to-end tests and the soak's short form run the sanitized application, and the snapshot tool
# renders every screen once.
sanitize-application: setup-tests
	@cmake --preset sanitize-application $(call tree_flags,sanitize-application) >/dev/null
	@cmake --build --preset sanitize-application -j $(JOBS) --target KestruneTestPrograms vesk-snapshots
	@$(follow_progress) ctest --test-dir build/sanitize-application --label-regex qt --exclude-regex KestruneInstall -j $(JOBS) --output-on-failure --no-tests=error
	@build/sanitize-application/vesk-snapshots build/sanitize-application/snapshots >/dev/null

# Both suites run even when the first fails, so that every figure that can be had is printed; a
# benchmark that reports an error or leaves a figure out fails the target at the end. BENCH_CPUS
# (`make bench BENCH_CPUS=13,14`) pins both to those processors, away from a busy machine's others.
bench_pinning = $(if $(BENCH_CPUS),taskset -c $(BENCH_CPUS))
bench: setup
	@cmake --preset default $(call tree_flags,default) >/dev/null
	@cmake --build --preset default -j $(JOBS) --target KestruneBenchmarks KernelBenchmarks
	@failed=; $(bench_pinning) build/default/Benchmarks/KestruneBenchmarks || failed=1; \
	KESTRUNE_GUEST_TIMEOUT=1200 $(bench_pinning) bash Tests/KernelTests/boot-guest.sh build/default/Benchmarks/KernelBenchmarks packaging/udev/70-kestrune.rules || failed=1; \
	if [ -n "$$failed" ]; then echo "make bench: a benchmark gave no figure (named above)" >&2; exit 1; fi

# Every fuzz target for FUZZ_SECONDS each (default 60), FUZZ_JOBS at a time; findings under
# build/fuzz/ (scripts/fuzz.sh).
FUZZ_JOBS ?= 4
fuzz: setup
	@JOBS=$(FUZZ_JOBS) bash scripts/fuzz.sh

# The application killed during its saves KILLS times (default 1,000), nothing lost (scripts/soak.sh).
soak: setup
	@bash scripts/soak.sh

format: setup
	@bash scripts/check-format.sh --fix

# The checks of .clang-tidy over every file as the default tree compiles it; it fails, naming file
# and line, on any finding (scripts/check-tidy.py), and says as each batch of files is done.
tidy: setup
	@cmake --preset default $(call tree_flags,default) >/dev/null
	@cmake --build --preset default -j $(JOBS) --target KestruneTestPrograms
	@$(follow_progress) python3 scripts/check-tidy.py build/default --jobs $(JOBS)

clean:
	@rm -rf build

# Every design screen in every look: build/snapshots/<look>/<name>.png.
snapshots: setup
	@cmake --preset default $(call tree_flags,default) >/dev/null
	@cmake --build --preset default -j $(JOBS) --target vesk-snapshots
	@build/default/vesk-snapshots build/snapshots
