#!/usr/bin/env python3
"""Fails, naming file and line, when clang-tidy finds anything with the checks of .clang-tidy.

    scripts/check-tidy.py [BUILD_TREE] [--jobs N] [--shard K/N]

Analyses the project's files as BUILD_TREE (default build/default) compiles them, from its compile
database; the tree must have been built, for the headers it generates. Most of clang-tidy's time
goes into what a file shares with the other files of its target (the standard library's, Qt's and
our own headers, and the templates they instantiate), so each target's files are analysed together,
in as few translation units of one size as hold at most BATCH_SIZE files each, in the order its
build compiles them. Each finding is printed once, however many batches include its file.

A batch's findings are kept in the user's cache (KESTRUNE_TIDY_CACHE, else
$XDG_CACHE_HOME/kestrune/clang-tidy), keyed by the batch's preprocessed text, its flags, the
clang-tidy used and .clang-tidy, with the checkout's own folder left out of the key as ccache's base
folder leaves it out: a run after an edit, in this clone or a fresh one, analyses only the batches
the edit changed. Results no run has used for 30 days are removed. Analyses that run at once (the
test run's shards beside the early start of `make test`, two clones) analyse each batch once: each
first takes the batches no other is at, then waits for the others' results.

--shard K/N analyses every Nth batch from the Kth, largest first, alone, so that the test run can
spread the analysis evenly over tests of its own that run beside the others. As each batch is done,
a line says so in the file KESTRUNE_PROGRESS names, where there is one
(Tests/Support/TestProgress.hpp): CTest shows the analysis's own output only at its end.
"""

import argparse
import concurrent.futures
import fcntl
import hashlib
import json
import math
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

# From Debian 12's security archive. Over this project it takes some a third of version 19's
# processor time (940 s against 2,600 from an empty cache): it leaves the system headers' own
# declarations out of the matching.
CLANG_TIDY = "clang-tidy-22"
# Most of a batch's time goes into what its files share (the headers, and the templates they
# instantiate), so large batches cost less: the views' 216 files took 47 processor seconds in one
# batch, against 75 in batches of 96, 96 and 24. That one batch held 1.8 GB, though, and two of
# its size may run beside the build on a two-processor machine: at this limit the views make two
# batches of 108, of 1.4 GB at most, and every other target one.
BATCH_SIZE = 160
ROOT = Path(__file__).resolve().parent.parent
PROJECT_FOLDERS = ("Sources", "Tests", "Tools", "Fuzz", "Benchmarks")
UNITY_FILE = re.compile(r"/Unity/unity_\d+_cxx\.cxx$")
UNITY_MEMBER = re.compile(r'^#include "(.+)"$', re.MULTILINE)
TARGET_FOLDER = re.compile(r".*/CMakeFiles/([^/]+)\.dir/")
FINDING = re.compile(r"^[^\s:][^:\n]*:\d+:\d+: (?:warning|error): ")
UNUSED_FOR = 30 * 24 * 3600
COMPILE_ERROR = "[clang-diagnostic-error]"
CLASH_HINT = """\
A target's files are analysed as one translation unit: where one does not compile, two .cpp files
of a target may keep a name of the same spelling to themselves (CONTRIBUTING.md, "Names inside a
.cpp file")."""


def user_cache():
    if "KESTRUNE_TIDY_CACHE" in os.environ:
        return Path(os.environ["KESTRUNE_TIDY_CACHE"])
    return Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "kestrune" / "clang-tidy"


def without_checkout(data):
    """The text with this checkout's folder left out, so that clones share their results."""
    return data.replace(str(ROOT).encode(), b"")


def write_atomically(path, text):
    """Another analysis may be reading or writing the same result at the same time."""
    with tempfile.NamedTemporaryFile("w", dir=path.parent, delete=False) as file:
        file.write(text)
    os.replace(file.name, path)


@dataclass
class Batch:
    """One translation unit for clang-tidy: project files of one target, compiled alike."""

    source: str
    folder: str
    arguments: list
    members: list


def is_project_file(path):
    path = Path(path)
    return path.is_relative_to(ROOT) and path.relative_to(ROOT).parts[0] in PROJECT_FOLDERS


def compile_of(entry):
    """The source, the folder the compile runs in, and its flags (less output, source and -c)."""
    folder = entry["directory"]
    source = os.path.normpath(os.path.join(folder, entry["file"]))
    arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    flags = []
    output = ""
    words = iter(arguments)
    for word in words:
        if word == "-o":
            output = os.path.join(folder, next(words))
        elif word != "-c" and os.path.normpath(os.path.join(folder, word)) != source:
            flags.append(word)
    target = TARGET_FOLDER.match(output)
    return source, folder, flags, target.group(1) if target else Path(source).stem


def files_by_target(database):
    """Every project file in the database once, with the files of its target compiled alike, in the
    order the target compiles them (a unity tree's batches in turn)."""
    covered = set()
    files = {}
    for entry in database:
        source, folder, flags, target = compile_of(entry)
        if UNITY_FILE.search(source):
            members = [file for file in UNITY_MEMBER.findall(Path(source).read_text()) if is_project_file(file)]
        elif source.endswith(".cpp") and is_project_file(source):
            members = [source]
        else:
            continue
        fresh = [member for member in members if member not in covered]
        covered.update(fresh)
        if fresh:
            files.setdefault((target, folder, tuple(flags)), []).extend(fresh)
    return files


def batches_of(database, scratch):
    """Each target's files in the fewest batches of one size that hold BATCH_SIZE files at most (so
    that no small batch is left over to read the target's headers again), each batch a source that
    includes its files."""
    batches = []
    made = {}
    for (target, folder, flags), sources in files_by_target(database).items():
        size = math.ceil(len(sources) / math.ceil(len(sources) / BATCH_SIZE))
        for start in range(0, len(sources), size):
            members = sources[start : start + size]
            text = "".join(f'#include "{member}"\n' for member in members)
            made[target] = made.get(target, -1) + 1
            source = scratch / f"{target}-{made[target]}.cpp"
            if not source.exists() or source.read_text() != text:
                write_atomically(source, text)
            batches.append(Batch(str(source), folder, without_precompiled_header(flags), members))
    return batches


def without_precompiled_header(arguments):
    """The compile's arguments less the precompiled header: the analysis, and the preprocessed text
    its results are kept under, read the header it was made of as text (which the compile names
    after it), so that a change to what the header includes is seen."""
    kept = []
    words = iter(arguments)
    for word in words:
        if word != "-Xclang":
            kept.append(word)
            continue
        # Clang's own options come in pairs: -Xclang -include-pch -Xclang <file>.
        option = next(words)
        if option == "-include-pch":
            next(words)
            next(words)
        else:
            kept += [word, option]
    return kept


def files_read(dependencies, folder):
    """The files a Make-style dependency list names (its target left out), as absolute paths."""
    text = dependencies.read_text().replace("\\\n", " ")
    words = re.split(r"(?<!\\)\s+", text.split(": ", 1)[1].strip())
    return [os.path.normpath(os.path.join(folder, word.replace("\\ ", " "))) for word in words if word]


def content_digest(file):
    return hashlib.sha256(Path(file).read_bytes()).hexdigest()


# clang 22, clang-tidy-22's front end, no longer takes {fmt} 10's compile-time check of a format
# string (FMT_STRING, which spdlog's loggers use) for a constant expression, and fails every unit
# that logs. The analysis reads format strings unchecked, as {fmt} does for a compiler without
# consteval; the compiler of the build has checked them. {fmt} 11 sets it regardless.
ANALYSIS_DEFINES = ["-DFMT_CONSTEVAL="]


def analysis_flags(flags):
    """The compiler's flags as clang-tidy is to read them: its warnings are the compiler's to report."""
    return flags + ["-w", *ANALYSIS_DEFINES]


def findings_of(output):
    """clang-tidy's findings, each its text (notes and code after the first line), by first line."""
    findings = {}
    current = None
    for line in output.splitlines():
        if FINDING.match(line):
            current = line
            findings.setdefault(current, [])
        elif current is not None:
            findings[current].append(line)
    return findings


class Analysis:
    def __init__(self, build_tree):
        self.scratch = build_tree / "clang-tidy" / "batches"
        self.scratch.mkdir(parents=True, exist_ok=True)
        self.cache = user_cache()
        self.cache.mkdir(parents=True, exist_ok=True)
        version = subprocess.run([CLANG_TIDY, "--version"], capture_output=True, check=True).stdout
        self.settings = version + (ROOT / ".clang-tidy").read_bytes() + "\0".join(ANALYSIS_DEFINES).encode()
        self.cache_files = {}

    def cache_file(self, batch):
        """Where the batch's result is kept: worked out once a run, since it preprocesses the batch,
        and a batch another analysis was at is asked for again after the others."""
        if batch.source not in self.cache_files:
            self.cache_files[batch.source] = self.cache_file_of(batch)
        return self.cache_files[batch.source]

    def cache_file_of(self, batch):
        """The batch's key: clang-tidy and its settings, with what the batch reads. What it reads is
        its preprocessed text, whose digest is remembered beside the batch with the files the
        preprocessor read and what each held: while none of them changed, the next analysis of this
        tree (a shard after the early start of `make test`, a run after an edit) takes the digest
        without preprocessing the batch again, which cost some 0.7 s a batch."""
        digest = hashlib.sha256(self.settings)
        digest.update(self.text_digest(batch).encode())
        return self.cache / digest.hexdigest()

    def text_digest(self, batch):
        remembered = Path(batch.source + ".text")
        try:
            kept = json.loads(remembered.read_text())
            if kept["arguments"] == batch.arguments and all(
                content_digest(file) == digest for file, digest in kept["inputs"]
            ):
                return kept["digest"]
        except (OSError, ValueError, KeyError):
            pass
        # A folder of this run's own: another analysis may be preprocessing the same batch. A
        # folder, not a file, since the compiler removes the dependency list of a failed compile.
        with tempfile.TemporaryDirectory(dir=self.scratch) as folder:
            dependencies = Path(folder) / "batch.d"
            # Without the compiler's warnings, as the analysis reads the batch: they are the
            # compile's to report, and under -Werror one would stop the analysis with no finding.
            run = subprocess.run(
                batch.arguments + ["-w", "-E", "-MD", "-MF", dependencies, batch.source],
                capture_output=True,
                cwd=batch.folder,
            )
            if run.returncode != 0:
                failure = run.stderr.decode(errors="replace")
                raise RuntimeError(f"the compiler could not preprocess {batch.source}:\n{failure}")
            preprocessed = run.stdout
            inputs = [[file, content_digest(file)] for file in files_read(dependencies, batch.folder)]
        digest = hashlib.sha256(without_checkout("\0".join(batch.arguments).encode()))
        digest.update(without_checkout(preprocessed))
        write_atomically(
            remembered, json.dumps({"arguments": batch.arguments, "digest": digest.hexdigest(), "inputs": inputs})
        )
        return digest.hexdigest()

    def findings(self, batch, wait=True):
        """The batch's findings, their files named from the checkout's root; where another analysis
        is at the batch, its result once it has one, or None at once if `wait` is false."""
        cached = self.cache_file(batch)
        with open(cached.with_name(cached.name + ".lock"), "a") as lock:
            try:
                fcntl.flock(lock, fcntl.LOCK_EX if wait else fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                return None
            return self.findings_held(batch, cached)

    def findings_held(self, batch, cached):
        try:
            findings = json.loads(cached.read_text())
            os.utime(cached)
            return findings
        except FileNotFoundError:
            pass
        # The compiler's flags after "--", less the compiler itself, stand in for a compile database.
        run = subprocess.run(
            [CLANG_TIDY, "--quiet", batch.source, "--", *analysis_flags(batch.arguments[1:])],
            capture_output=True,
            text=True,
            cwd=batch.folder,
        )
        findings = findings_of(run.stdout.replace(f"{ROOT}/", ""))
        if run.returncode != 0 and not findings:
            raise RuntimeError(f"clang-tidy failed on {batch.source}:\n{run.stdout}{run.stderr}")
        write_atomically(cached, json.dumps(findings))
        return findings

    def remove_unused(self):
        oldest = time.time() - UNUSED_FOR
        for result in self.cache.iterdir():
            try:
                if result.stat().st_mtime < oldest:
                    result.unlink()
            except FileNotFoundError:
                pass


def report_progress(name, line):
    """A line for the person watching the run, in the file KESTRUNE_PROGRESS names, if any."""
    progress = os.environ.get("KESTRUNE_PROGRESS")
    if progress:
        with open(progress, "a") as file:
            file.write(f"{name}: {line}\n")


def place(finding):
    """A finding's file, line and column, to list the findings in order."""
    file, line, column = finding.split(":")[:3]
    return file, int(line), int(column)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_tree", nargs="?", default=ROOT / "build" / "default", type=Path)
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--shard", default="1/1", help="K/N: every Nth batch from the Kth")
    options = parser.parse_args()
    shard, shards = (int(part) for part in options.shard.split("/"))

    build_tree = options.build_tree.resolve()
    analysis = Analysis(build_tree)
    batches = batches_of(json.loads((build_tree / "compile_commands.json").read_text()), analysis.scratch)
    # Dealt out largest first, so that the shards' shares come out even and each ends on small ones.
    batches = sorted(batches, key=lambda batch: len(batch.members), reverse=True)[shard - 1 :: shards]

    # Named as the test run names the shard.
    name = f"Analysis.{shard}of{shards}" if shards > 1 else "clang-tidy"
    # The batches another analysis is at are left to the end, then waited for.
    results = {}
    for wait in (False, True):
        left = [batch for batch in batches if batch.source not in results]
        with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
            pending = {pool.submit(analysis.findings, batch, wait): batch for batch in left}
            for finished in concurrent.futures.as_completed(pending):
                try:
                    result = finished.result()
                except RuntimeError as failure:
                    # A batch the tools cannot read: said as they said it, the batches not begun
                    # left undone.
                    pool.shutdown(cancel_futures=True)
                    print(failure, file=sys.stderr)
                    return 1
                if result is None:
                    continue
                source = pending[finished].source
                results[source] = result
                report_progress(name, f"batch {len(results)} of {len(batches)} analysed ({Path(source).stem})")
    findings = {}
    for batch_findings in results.values():
        findings.update(batch_findings)
    analysis.remove_unused()

    files = sum(len(batch.members) for batch in batches)
    if not findings:
        print(f"clang-tidy: {files} files in {len(batches)} batches, no findings")
        return 0
    for first_line in sorted(findings, key=place):
        print(first_line)
        print("\n".join(findings[first_line]))
    if any(COMPILE_ERROR in first_line for first_line in findings):
        print(CLASH_HINT)
    print(f"clang-tidy: {len(findings)} findings in {files} files (make tidy runs it again)")
    return 1


if __name__ == "__main__":
    sys.exit(main())
