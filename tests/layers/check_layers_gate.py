#!/usr/bin/env python3
"""check_layers_gate.py LAYERS_PY SRC: the gate is clean on SRC, and each planted
fault in a copy of SRC makes it fail with a finding that names the fault."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

gate, src = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])


def run(tree):
    done = subprocess.run([sys.executable, str(gate), str(tree)], capture_output=True, text=True)
    return done.returncode, done.stdout


def plant(edit, expected):
    with tempfile.TemporaryDirectory() as temp:
        tree = pathlib.Path(temp) / "src"
        shutil.copytree(src, tree)
        edit(tree)
        status, out = run(tree)
        for text in expected:
            if status != 1 or text not in out:
                sys.exit(f"FAIL: expected exit 1 and {text!r}, got {status}:\n{out}")


def include_upward(tree):
    # The data library including the theme closes a cycle: theme uses data.
    path = tree / "data" / "quiz.cpp"
    path.write_text(path.read_text() + '\n#include "theme/theme_helper.h"\n')


def qml_upward(tree):
    # A control using a screen's view points up.
    path = tree / "controls" / "FocusRing.qml"
    text = path.read_text()
    path.write_text(text.rstrip().rstrip("}") + "\n    ErrorPage {}\n}\n")


status, out = run(src)
if status != 0:
    sys.exit(f"FAIL: the real tree has findings:\n{out}")
plant(include_upward, ["src/data uses src/theme", "folder cycle "])
plant(qml_upward, ["(ErrorPage): src/controls uses src/screens", "folder cycle"])
print("layers gate: clean tree passes, planted cycle and upward QML use fail")
