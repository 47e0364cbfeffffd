#!/usr/bin/env python3
"""layers.py [SRC_DIR]: every include and every QML type use points down.

Each folder of src/ may use only the folders listed for it below. A C++ include
("folder/x.h") or a QML type (a view's file name, or a C++ class registered with
QML_ELEMENT, QML_NAMED_ELEMENT, QML_SINGLETON or QML_VALUE_TYPE) that belongs to
a folder not listed is a finding, and so is any cycle between folders, whatever
the table says. Prints each finding and exits 1 when there is one.
"""
import pathlib
import re
import sys

# What each folder may use, besides itself. A folder missing here is a finding.
ALLOWED = {
    "data": set(),
    "importer": {"data"},
    "theme": {"data"},
    "navigation": {"data"},
    "services": {"data"},
    "controls": {"theme", "data"},
    "screens": {"controls", "services", "navigation", "theme", "data"},
    "shell": {"screens", "controls", "services", "navigation", "theme", "importer", "data"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.M)
REGISTERED = re.compile(
    r'QML_NAMED_ELEMENT\((\w+)\)|QML_VALUE_TYPE\((\w+)\)|class\s+(\w+)[^;{]*\{[^}]*?QML_(?:ELEMENT|SINGLETON)',
    re.S)
QML_IMPORT = re.compile(r'^\s*import\s+"([^"]+)"', re.M)
QML_WORD = re.compile(r'\b([A-Z][A-Za-z0-9_]*)\b')
QML_COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
QML_STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'')


def folder_of(src, path):
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 else None


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src").resolve()
    findings = []
    uses = {}  # folder -> {used folder: first place}

    def use(frm, to, where):
        if frm is None or to is None or frm == to:
            return
        if frm not in ALLOWED:
            findings.append(f"{where}: folder src/{frm} has no place in the layers")
            return
        if to not in ALLOWED[frm]:
            findings.append(f"{where}: src/{frm} uses src/{to}, which it must not")
        uses.setdefault(frm, {}).setdefault(to, where)

    # Which folder defines each QML type.
    types = {}
    for path in src.rglob("*"):
        folder = folder_of(src, path)
        if folder is None or not path.is_file():
            continue
        if path.suffix == ".qml":
            types[path.stem] = folder
        elif path.suffix == ".h":
            for match in REGISTERED.finditer(path.read_text(encoding="utf-8")):
                name = next(group for group in match.groups() if group)
                types[name] = folder

    for path in sorted(src.rglob("*")):
        folder = folder_of(src, path)
        if not path.is_file():
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        if path.suffix in (".h", ".cpp"):
            for match in INCLUDE.finditer(text):
                line = text.count("\n", 0, match.start()) + 1
                target = match.group(1)
                if (src / target).is_dir():
                    use(folder, target, f"{path.relative_to(src.parent)}:{line}")
        elif path.suffix == ".qml":
            for match in QML_IMPORT.finditer(text):
                line = text.count("\n", 0, match.start()) + 1
                target = (path.parent / match.group(1)).resolve()
                try:
                    use(folder, folder_of(src, target / "x"), f"{path.relative_to(src.parent)}:{line}")
                except ValueError:
                    findings.append(f"{path.relative_to(src.parent)}:{line}: imports outside src/")
            code = QML_STRING.sub('""', QML_COMMENT.sub("", text))
            for match in QML_WORD.finditer(code):
                name = match.group(1)
                if name in types:
                    line = code.count("\n", 0, match.start()) + 1
                    use(folder, types[name], f"{path.relative_to(src.parent)}:{line} ({name})")

    # Any cycle between folders, found by a depth-first walk of what each uses.
    state = {}

    def walk(node, trail):
        state[node] = "open"
        for nxt in sorted(uses.get(node, {})):
            if state.get(nxt) == "open":
                cycle = trail[trail.index(nxt):] + [nxt] if nxt in trail else [node, nxt]
                places = ", ".join(uses[a][b] for a, b in zip(cycle, cycle[1:]))
                findings.append("folder cycle " + " -> ".join(cycle) + f" ({places})")
            elif nxt not in state:
                walk(nxt, trail + [nxt])
        state[node] = "done"

    for node in sorted(uses):
        if node not in state:
            walk(node, [node])

    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
