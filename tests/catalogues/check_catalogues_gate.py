#!/usr/bin/env python3
"""check_catalogues_gate.py SRC TRANSLATIONS -- CHECK...: each fault planted into copies of
SRC and TRANSLATIONS makes the catalogue check CHECK fail with a finding that names it,
where it is and how to fix it."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

src, translations = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
check = sys.argv[sys.argv.index("--") + 1:]
HINT = "cmake --build build --target update_translations"


def edit(path, old, new):
    text = path.read_text(encoding="utf-8")
    if old not in text:
        sys.exit(f"FAIL: the plant needs {old!r} in {path}")
    path.write_text(text.replace(old, new, 1), encoding="utf-8")


def plant(what, change, expected):
    with tempfile.TemporaryDirectory() as temp:
        tree, catalogues = pathlib.Path(temp) / "src", pathlib.Path(temp) / "translations"
        shutil.copytree(src, tree)
        shutil.copytree(translations, catalogues)
        change(tree, catalogues)
        done = subprocess.run(check + [str(tree), str(catalogues / "brainhop_en.ts"),
                                       str(catalogues / "brainhop_ar.ts")],
                              capture_output=True, text=True)
        out = done.stdout + done.stderr
        for text in expected + [HINT]:
            if done.returncode != 1 or text not in out:
                sys.exit(f"FAIL ({what}): expected exit 1 and {text!r}, got "
                         f"{done.returncode}:\n{out}")
        print(f"{what}: fails, naming it")


def new_view_text(tree, _):
    edit(tree / "screens" / "ErrorPage.qml", 'qsTr("Error")', 'qsTr("Planted error")')


def new_code_text(tree, _):
    path = tree / "screens" / "settings_screen_state.cpp"
    path.write_text(path.read_text(encoding="utf-8") + 'QString planted()\n{\n    return '
                    'QCoreApplication::translate("SettingsScreenState", "Planted never");\n}\n',
                    encoding="utf-8")


def bare_text(tree, _):
    edit(tree / "screens" / "ErrorPage.qml", 'qsTr("Error")', '"Planted bare"')


def bare_text_in_a_choice(tree, _):
    edit(tree / "screens" / "ErrorPage.qml", 'qsTr("Error")', 'true ? qsTr("Error") : "Bare"')


def unfinished(_, catalogues):
    edit(catalogues / "brainhop_ar.ts", "<translation>خطأ</translation>",
         '<translation type="unfinished">خطأ</translation>')


def empty(_, catalogues):
    edit(catalogues / "brainhop_en.ts", "<translation>Error</translation>",
         "<translation></translation>")


def english_in_arabic(_, catalogues):
    edit(catalogues / "brainhop_ar.ts", "<translation>خطأ</translation>",
         "<translation>Error</translation>")


def stale(_, catalogues):
    edit(catalogues / "brainhop_en.ts", "<source>Error</source>", "<source>Errors</source>")


plant("a new text in a view", new_view_text, [
    'brainhop_en.ts: new text "Planted error" in ErrorPage (src/screens/ErrorPage.qml:',
    'brainhop_ar.ts: new text "Planted error" in ErrorPage'])
plant("a new text in C++", new_code_text, [
    'brainhop_ar.ts: new text "Planted never" in SettingsScreenState '
    '(src/screens/settings_screen_state.cpp:'])
plant("a bare text in a view", bare_text, [
    'src/screens/ErrorPage.qml:', 'the text "Planted bare" is shown without qsTr()'])
plant("a bare text beside a translated one", bare_text_in_a_choice,
      ['the text "Bare" is shown without qsTr()'])
plant("an unfinished translation", unfinished, ['brainhop_ar.ts: "Error" in ErrorPage',
                                                "is unfinished"])
plant("an empty translation", empty, ['brainhop_en.ts: "Error" in ErrorPage',
                                      "has an empty translation"])
plant("English left in the Arabic catalogue", english_in_arabic,
      ['brainhop_ar.ts: "Error" in ErrorPage', "is not translated into Arabic"])
plant("an entry whose text went", stale, ['brainhop_en.ts: stale entry "Errors" in ErrorPage',
                                          'brainhop_en.ts: new text "Error" in ErrorPage'])
print("catalogue gate: every planted fault fails the check")
