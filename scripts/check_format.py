#!/usr/bin/env python3
"""Fails on a C++ file that clang-format would change (the tree's .clang-format).

The formatter is pinned to one version: another version formats some constructs differently, and
the check must give the same answer on every machine.

Usage: check_format.py [--root DIR] [--fix]
"""

import argparse
import pathlib
import shutil
import subprocess
import sys

FORMATTER = "clang-format-14"
FOLDERS = ["app", "bench", "engine", "framework", "fuzz", "game", "render", "tests", "tools"]
SUFFIXES = {".cpp", ".h"}
BATCH = 100


def sources(root):
    found = []
    for folder in FOLDERS:
        base = root / folder
        if base.is_dir():
            found += [p for p in base.rglob("*") if p.suffix in SUFFIXES and p.is_file()]
    return sorted(found)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[1])
    parser.add_argument("--fix", action="store_true", help="format the files in place instead")
    args = parser.parse_args()
    formatter = shutil.which(FORMATTER)
    if formatter is None:
        print(f"check_format: {FORMATTER} not found (scripts/setup installs it)", file=sys.stderr)
        return 2
    files = sources(args.root.resolve())
    mode = ["-i"] if args.fix else ["--dry-run", "--Werror"]
    unformatted = set()
    for start in range(0, len(files), BATCH):
        batch = [str(p) for p in files[start:start + BATCH]]
        done = subprocess.run([formatter, "--style=file", *mode, *batch], capture_output=True, text=True)
        if done.returncode != 0:
            for line in done.stderr.splitlines():
                path = line.split(":", 1)[0]
                if path in batch:
                    unformatted.add(path)
            if not unformatted:  # the formatter itself failed
                print(done.stderr, file=sys.stderr)
                return 2
    if unformatted:
        for path in sorted(unformatted):
            print(f"not formatted: {pathlib.Path(path).relative_to(args.root.resolve())}", file=sys.stderr)
        print(f"check_format: {len(unformatted)} of {len(files)} files; "
              "python3 scripts/check_format.py --fix formats them", file=sys.stderr)
        return 1
    print(f"check_format: {len(files)} files formatted")
    return 0


if __name__ == "__main__":
    sys.exit(main())
