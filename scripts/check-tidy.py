#!/usr/bin/env python3
"""Fails, naming file and line, when clang-tidy finds anything with the checks of .clang-tidy.

    scripts/check-tidy.py [BUILD_TREE] [--jobs N]

Analyses the project's files as BUILD_TREE (default build/default) compiles them, from its compile
database; the tree must have been built, for the headers it generates. Most of clang-tidy's time
goes into the headers a file includes (the standard library's, Qt's), so files are analysed in
batches of one target's files, as a unity build compiles them, and those headers are parsed once a
batch: a tree configured with unity builds has its batches already, for another one they are made
here. Each finding is printed once, however many batches include its file.

A batch's findings are kept under BUILD_TREE/clang-tidy/, keyed by the batch's preprocessed text,
the clang-tidy used and .clang-tidy: a run after an edit analyses only the batches it changed.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

CLANG_TIDY = "clang-tidy-19"
# As many files a batch as the unity build puts together (KESTRUNE_UNITY_BATCH_SIZE).
BATCH_SIZE = 24
ROOT = Path(__file__).resolve().parent.parent
PROJECT_FOLDERS = ("Sources", "Tests", "Tools", "Fuzz", "Benchmarks")
UNITY_FILE = re.compile(r"/Unity/unity_\d+_cxx\.cxx$")
UNITY_MEMBER = re.compile(r'^#include "(.+)"$', re.MULTILINE)
TARGET_FOLDER = re.compile(r".*/CMakeFiles/([^/]+)\.dir/")
FINDING = re.compile(r"^/[^:\n]+:\d+:\d+: (?:warning|error): ")


@dataclass
class Batch:
    """One translation unit for clang-tidy: the project files it includes, compiled alike."""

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
    return source, folder, flags, target.group(1) if target else source


def batches_of(database, scratch):
    """Batches that cover every project file in the database once."""
    covered = set()
    batches = []
    unbatched = {}
    for entry in database:
        source, folder, flags, target = compile_of(entry)
        if UNITY_FILE.search(source):
            members = [file for file in UNITY_MEMBER.findall(Path(source).read_text()) if is_project_file(file)]
            if members and not covered.issuperset(members):
                covered.update(members)
                batches.append(Batch(source, folder, flags, members))
        elif source.endswith(".cpp") and is_project_file(source) and source not in covered:
            covered.add(source)
            unbatched.setdefault((target, folder, tuple(flags)), []).append(source)
    made = {}
    for (target, folder, flags), sources in unbatched.items():
        for start in range(0, len(sources), BATCH_SIZE):
            members = sources[start : start + BATCH_SIZE]
            made[target] = made.get(target, -1) + 1
            source = scratch / f"{target}-{made[target]}.cpp"
            text = "".join(f'#include "{member}"\n' for member in members)
            if not source.exists() or source.read_text() != text:
                source.write_text(text)
            batches.append(Batch(str(source), folder, list(flags), members))
    return batches


def analysis_flags(flags):
    """The compiler's flags as clang-tidy is to read them.

    A precompiled header is in the compiler's own format, which clang cannot read: its header is
    included as text instead. Compiler warnings are off: they are the compiler's to report.
    """
    adapted = []
    words = iter(flags)
    for word in words:
        if word == "-include":
            adapted += ["-Xclang", "-include", "-Xclang", next(words)]
        elif word != "-Winvalid-pch":
            adapted.append(word)
    return adapted + ["-w"]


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
        self.work = build_tree / "clang-tidy"
        self.cache = self.work / "findings"
        self.cache.mkdir(parents=True, exist_ok=True)
        version = subprocess.run([CLANG_TIDY, "--version"], capture_output=True, check=True).stdout
        self.settings = version + (ROOT / ".clang-tidy").read_bytes()

    def write_database(self, batches):
        entries = [
            {"directory": batch.folder, "file": batch.source, "arguments": analysis_flags(batch.arguments) + [batch.source]}
            for batch in batches
        ]
        (self.work / "compile_commands.json").write_text(json.dumps(entries, indent=1))

    def cache_file(self, batch):
        preprocessed = subprocess.run(
            batch.arguments + ["-E", batch.source], capture_output=True, check=True, cwd=batch.folder
        ).stdout
        digest = hashlib.sha256(self.settings)
        digest.update("\0".join(batch.arguments).encode())
        digest.update(preprocessed)
        return self.cache / digest.hexdigest()

    def findings(self, batch):
        cached = self.cache_file(batch)
        if cached.exists():
            return json.loads(cached.read_text())
        run = subprocess.run(
            [CLANG_TIDY, "--quiet", "-p", str(self.work), batch.source], capture_output=True, text=True
        )
        findings = findings_of(run.stdout)
        if run.returncode != 0 and not findings:
            raise RuntimeError(f"clang-tidy failed on {batch.source}:\n{run.stdout}{run.stderr}")
        cached.write_text(json.dumps(findings))
        return findings


def place(finding):
    """A finding's file, line and column, to list the findings in order."""
    file, line, column = finding.split(":")[:3]
    return file, int(line), int(column)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_tree", nargs="?", default=ROOT / "build" / "default", type=Path)
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    options = parser.parse_args()

    build_tree = options.build_tree.resolve()
    analysis = Analysis(build_tree)
    scratch = analysis.work / "batches"
    scratch.mkdir(exist_ok=True)
    batches = batches_of(json.loads((build_tree / "compile_commands.json").read_text()), scratch)
    analysis.write_database(batches)

    findings = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for batch_findings in pool.map(analysis.findings, batches):
            findings.update(batch_findings)

    files = sum(len(batch.members) for batch in batches)
    if not findings:
        print(f"clang-tidy: {files} files in {len(batches)} batches, no findings")
        return 0
    for first_line in sorted(findings, key=place):
        print(first_line.replace(f"{ROOT}/", "", 1))
        print("\n".join(findings[first_line]))
    print(f"clang-tidy: {len(findings)} findings in {files} files (make tidy runs it again)")
    return 1


if __name__ == "__main__":
    sys.exit(main())
