#!/usr/bin/env python3
"""changed_units.py BUILD_DIR: a regular expression matching the translation units of
BUILD_DIR/compile_commands.json that a change touches, for run-clang-tidy; empty when
the change touches none.

A unit is touched when its source, or a header it includes as the last build recorded
(`ninja -t deps`, so headers included through other headers count), differs from the
base: the merge-base of HEAD with main, or, on main itself, HEAD's first parent (the last
commit; for a merge, all that it brought). The work tree counts as it is, uncommitted
edits included. A unit the build has no record of counts as touched.

Exits 2 when there is no base or no record of the build: the caller then checks every
unit."""

import json
import os
import re
import subprocess
import sys

CXX = (".cpp", ".h", ".hpp")


def git(*args):
    return subprocess.run(["git", *args], check=True, capture_output=True, text=True).stdout


def base():
    head = git("rev-parse", "HEAD").strip()
    fork = git("merge-base", "HEAD", "main").strip()
    return fork if fork != head else git("rev-parse", "HEAD^").strip()


def changed(root, since):
    names = git("diff", "--name-only", "--diff-filter=d", since, "--").splitlines()
    return {os.path.join(root, name) for name in names if name.endswith(CXX)}


def dependencies(build):
    """Object file (as ninja names it) -> the files it was built from."""
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True,
                         capture_output=True, text=True).stdout
    deps, target = {}, None
    for line in out.splitlines():
        if line and not line[0].isspace():
            target = line.split(":", 1)[0]
            deps[target] = set()
        elif line.strip() and target is not None:
            deps[target].add(os.path.normpath(os.path.join(build, line.strip())))
    return deps


def main():
    build = os.path.abspath(sys.argv[1])
    root = os.getcwd()
    try:
        touched = changed(root, base())
        deps = dependencies(build)
        with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
            units = json.load(f)
    except (subprocess.CalledProcessError, OSError, ValueError) as error:
        print(f"changed_units: {error}", file=sys.stderr)
        return 2

    own = re.compile(re.escape(root) + r"/(src|tools|tests)/")
    chosen = set()
    for unit in units:
        source = os.path.normpath(os.path.join(unit["directory"], unit["file"]))
        if not own.match(source):
            continue
        output = unit.get("output")
        recorded = deps.get(output) if output else None
        if source in touched or recorded is None or recorded & touched:
            chosen.add(source)
    if chosen:
        print("^(" + "|".join(re.escape(path) for path in sorted(chosen)) + ")$")
    return 0


if __name__ == "__main__":
    sys.exit(main())
