#!/usr/bin/env python3
"""catalogues.py --lupdate LUPDATE --sources LIST SRC_DIR CATALOGUE...: every visible text
of the app is in every catalogue, translated.

LIST names the files lupdate reads (one a line, relative to SRC_DIR; the build writes it
as translated_sources.txt beside src/). lupdate runs over them into copies of the
catalogues in a temporary folder, so the catalogues themselves are never touched; then:
  - a text of the sources missing from a catalogue is a finding (a new text);
  - an entry of a catalogue no longer in the sources is a finding (a text that changed or
    went: its entry is stale);
  - an entry left unfinished, empty, obsolete or vanished is a finding;
  - in the Arabic catalogue a translation of a text with letters must have Arabic letters,
    in the English one none (a text copied over, untranslated);
  - a view's visible property (text, label, title, Accessible.name, ...) given a bare
    string literal with letters is a finding: only qsTr() texts reach the catalogues.
Prints each finding with where it is, then how to fix them, and exits 1 when there is one.
"""
import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# Literals a view may show as they are, in every language: names.
NAMES = {"Brainhop", "Velmora "}

# The properties of a view whose strings are seen or heard.
VISIBLE = re.compile(
    r'^\s*(?:property\s+string\s+\w+|(?:[\w.]+\.)?(?:text|label|title|note|placeholderText'
    r'|emptyText|Accessible\.name|Accessible\.description|ToolTip\.text|\w+Text))\s*:\s*(.*)$')
# A binding that goes on on the next line.
GOES_ON = re.compile(r'^\s*(?:\?|:|\+|&&|\|\|)')
TRANSLATED = re.compile(r'\bqsTr(?:anslate)?\s*\((?:\s*"(?:[^"\\]|\\.)*"\s*,)?\s*"(?:[^"\\]|\\.)*"')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"|\'((?:[^\'\\]|\\.)*)\'')
ARABIC = re.compile('[\u0600-\u06ff\u0750-\u077f\ufb50-\ufdff\ufe70-\ufeff]')


def letters(text):
    return any(c.isalpha() for c in text)


def fix_hint(catalogues):
    names = " and ".join(str(c) for c in catalogues)
    return f"""
How to fix:
  1. cmake --build build --target update_translations
     (adds each new text to {names} as <translation type="unfinished">, drops the
     stale entries, and leaves the finished ones as they are);
  2. in each catalogue, write the text's translation in the catalogue's language into its
     <translation> (English in brainhop_en.ts, Arabic in brainhop_ar.ts; for a text with
     %n, every <numerusform>) and delete type="unfinished";
  3. run this check again: ctest -R catalogues --output-on-failure (in build/).
A text in a view reaches the catalogues only through qsTr("..."), one in C++ through tr()
or QCoreApplication::translate()."""


def read_catalogue(path):
    """(context, source, comment) -> (numerus, [translations], type) of each entry."""
    entries = {}
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            key = (name, message.findtext("source", ""), message.findtext("comment", ""))
            translation = message.find("translation")
            if translation is None:
                forms, kind = [], "unfinished"
            else:
                forms = [f.text or "" for f in translation.iter("numerusform")]
                if message.get("numerus") != "yes":
                    forms = [translation.text or ""]
                kind = translation.get("type", "")
            locations = [f"{l.get('filename')}:{l.get('line')}" for l in message.iter("location")]
            entries[key] = (message.get("numerus") == "yes", forms, kind, locations)
    return root.get("language", ""), entries


def where(key, locations):
    context, source, comment = key
    said = f'"{source}"' + (f' ({comment})' if comment else '')
    return f"{said} in {context}" + (f" ({', '.join(locations)})" if locations else "")


def check_catalogue(path, extracted):
    """The findings of one catalogue against what lupdate extracted into its copy."""
    findings = []
    language, have = read_catalogue(path)
    _, want = extracted
    for key, (_, forms, _, locations) in want.items():
        if key not in have:
            findings.append(f"{path.name}: new text {where(key, locations)} has no entry")
    for key, (numerus, forms, kind, _) in have.items():
        if key not in want:
            findings.append(f"{path.name}: stale entry {where(key, [])}: no source has this "
                            "text any more")
            continue
        wanted_forms = len(want[key][1])
        locations = want[key][3]
        if kind in ("unfinished", "obsolete", "vanished"):
            findings.append(f"{path.name}: {where(key, locations)} is {kind}")
        elif not all(f.strip() for f in forms) or (numerus and len(forms) != wanted_forms):
            findings.append(f"{path.name}: {where(key, locations)} has an empty translation"
                            + (f" ({wanted_forms} plural forms wanted)" if numerus else ""))
        elif letters(key[1]) and language.startswith("ar") and not all(
                ARABIC.search(f) for f in forms):
            findings.append(f"{path.name}: {where(key, locations)} is not translated into "
                            f"Arabic: {forms}")
        elif language.startswith("en") and any(ARABIC.search(f) for f in forms):
            findings.append(f"{path.name}: {where(key, locations)} is not translated into "
                            f"English: {forms}")
    return findings


def extract(lupdate, src, sources, catalogues, temp):
    """lupdate over the sources into copies of the catalogues; the copies' entries."""
    copies = []
    for catalogue in catalogues:
        copy = pathlib.Path(temp) / catalogue.name
        shutil.copyfile(catalogue, copy)
        copies.append(copy)
    listed = pathlib.Path(temp) / "sources.lst"
    listed.write_text("".join(f"{src / name}\n" for name in sources))
    done = subprocess.run(
        [lupdate, "-silent", "-no-obsolete", "-locations", "absolute", "-I", str(src),
         f"@{listed}", "-ts", *map(str, copies)],
        capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"catalogues: lupdate failed ({done.returncode}):\n{done.stdout}{done.stderr}")
    extracted = {}
    for copy in copies:
        language, entries = read_catalogue(copy)
        # Locations are relative to the copy; said from the source folder's parent.
        for key, (numerus, forms, kind, locations) in entries.items():
            entries[key] = (numerus, forms, kind,
                            [os.path.relpath(os.path.normpath(copy.parent / l), src.parent)
                             for l in locations])
        extracted[copy.name] = (language, entries)
    return extracted


def without_comment(line):
    """The line up to a // that is not inside a string."""
    quote, at = None, 0
    while at < len(line):
        char = line[at]
        if quote and char == "\\":
            at += 1  # the escaped character
        elif quote:
            quote = None if char == quote else quote
        elif char in "\"'":
            quote = char
        elif line.startswith("//", at):
            return line[:at]
        at += 1
    return line


def unmarked(src, sources):
    """Bare string literals with letters given to a view's visible properties."""
    findings = []
    for name in sources:
        if not name.endswith(".qml"):
            continue
        path = src / name
        binding = False
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            code = without_comment(line)
            match = VISIBLE.match(code)
            if match:
                rest, binding = match.group(1), True
            elif binding and GOES_ON.match(code):
                rest = code
            else:
                binding = False
                continue
            for literal in LITERAL.finditer(TRANSLATED.sub("", rest)):
                text = literal.group(1) if literal.group(1) is not None else literal.group(2)
                if letters(re.sub(r"\\.", "", text)) and text not in NAMES:
                    findings.append(f"{src.name}/{name}:{number}: the text \"{text}\" is shown "
                                    "without qsTr(), so no catalogue has it")
    return findings


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--sources", required=True, type=pathlib.Path)
    parser.add_argument("src", type=pathlib.Path)
    parser.add_argument("catalogues", nargs="+", type=pathlib.Path)
    args = parser.parse_args()
    src = args.src.resolve()
    sources = [line.strip() for line in args.sources.read_text().splitlines() if line.strip()]

    findings = unmarked(src, sources)
    with tempfile.TemporaryDirectory(prefix="brainhop-catalogues-") as temp:
        extracted = extract(args.lupdate, src, sources, args.catalogues, temp)
        for catalogue in args.catalogues:
            findings += check_catalogue(catalogue, extracted[catalogue.name])
    if findings:
        print(f"catalogues: {len(findings)} finding(s):")
        for finding in findings:
            print("  " + finding)
        print(fix_hint(args.catalogues))
        return 1
    count = len(next(iter(extracted.values()))[1])
    print(f"catalogues: the {count} texts of {len(sources)} sources are translated in "
          + ", ".join(c.name for c in args.catalogues))
    return 0


if __name__ == "__main__":
    sys.exit(main())
