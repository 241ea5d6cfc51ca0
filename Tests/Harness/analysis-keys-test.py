#!/usr/bin/env python3
"""scripts/check-tidy.py's keys, as a later analysis of the same tree takes them from what the
first one remembered: a batch keeps its key while what it reads is unchanged, and an edit to a header
it includes or to the checks' settings gives it a new key, or none once the header is gone, so that
no result of the batch before the edit is reused."""

import importlib.util
import sys
import tempfile
from pathlib import Path

script = Path(sys.argv[1])
compiler = sys.argv[2]
spec = importlib.util.spec_from_file_location("check_tidy", script)
check_tidy = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_tidy)

failures = []
with tempfile.TemporaryDirectory() as scratch:
    folder = Path(scratch)
    header = folder / "Shown.hpp"
    batch_source = folder / "batch.cpp"
    batch_source.write_text('#include "Shown.hpp"\n')
    batch = check_tidy.Batch(str(batch_source), str(folder), [compiler, "-std=c++2b", "-I", str(folder)], [])

    def key_of_a_new_analysis(settings_added=b""):
        # Each analysis is a process of its own: nothing but what it remembered carries over.
        analysis = check_tidy.Analysis(folder / "tree")
        analysis.settings += settings_added
        return analysis.cache_file_of(batch)

    steps = [
        ("the first analysis", "int shown = 1;\n", None),
        ("nothing changed", "int shown = 1;\n", "same"),
        ("the header edited", "int shown = 2;\n", "new"),
    ]
    keys = []
    for what, text, expected in steps:
        header.write_text(text)
        keys.append(key_of_a_new_analysis())
        if expected == "same" and keys[-1] != keys[-2]:
            failures.append(f"{what}: the key changed")
        if expected == "new" and keys[-1] in keys[:-1]:
            failures.append(f"{what}: an earlier key was taken")
    if key_of_a_new_analysis(b"another check") in keys:
        failures.append("the settings changed: an earlier key was taken")
    header.unlink()
    try:
        key_of_a_new_analysis()
        failures.append("the header gone: a key was given for a batch that no longer compiles")
    except Exception:
        pass

for failure in failures:
    print(f"FAILED: {failure}", file=sys.stderr)
sys.exit(1 if failures else 0)
