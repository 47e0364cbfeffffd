"""Checks the shipped quiz data: strict JSON types, the content rules the
app and its screens rely on, and that every picture the data names exists.

Usage: python3 art/check_data.py   (from anywhere; exits 1 on the first report)
"""
import json
import sys
from pathlib import Path

root = Path(__file__).resolve().parent.parent
problems = []


def report(where, what):
    problems.append(f"{where}: {what}")


def typed(obj, key, kind, where):
    """Reads obj[key] with the same strictness as the app: no bool for int,
    no float for int, no null."""
    if key not in obj or obj[key] is None:
        report(where, f'missing "{key}"')
        return None
    value = obj[key]
    ok = {
        "int": isinstance(value, int) and not isinstance(value, bool),
        "str": isinstance(value, str),
        "bool": isinstance(value, bool),
        "list": isinstance(value, list),
    }[kind]
    if not ok:
        report(where, f'"{key}" should be {kind}, found {value!r}')
        return None
    return value


def picture(path, where):
    if not path or path.startswith("/") or ".." in Path(path).parts:
        report(where, f"bad asset path {path!r}")
    elif not (root / path).is_file():
        report(where, f"missing picture {path}")


def load(name):
    # json reads 30.0 and 3e1 as floats, so typed() refuses them as integers
    return json.loads((root / "assets/data" / name).read_text(encoding="utf-8"))


categories = load("category.json")
quizzes = load("quiz.json")

category_ids = []
for i, c in enumerate(categories):
    where = f"category.json[{i}]"
    cid = typed(c, "id", "int", where)
    typed(c, "name", "str", where)
    picture(typed(c, "imagePath", "str", where), where)
    category_ids.append(cid)
if len(categories) < 4:
    report("category.json", "fewer than 4 categories")
if len(set(category_ids)) != len(category_ids):
    report("category.json", "duplicate ids")

per_category = {cid: [] for cid in category_ids}
quiz_ids = []
for i, qz in enumerate(quizzes):
    where = f"quiz.json[{i}]"
    qid = typed(qz, "id", "int", where)
    for key in ("title", "description"):
        typed(qz, key, "str", where)
    shuffle = typed(qz, "shuffleQuestions", "bool", where)
    picture(typed(qz, "imagePath", "str", where), where)
    cid = typed(qz, "categoryId", "int", where)
    quiz_ids.append(qid)
    if cid not in per_category:
        report(where, f"unknown category {cid}")
    else:
        per_category[cid].append((qid, shuffle))
    questions = typed(qz, "questions", "list", where) or []
    if not 5 <= len(questions) <= 10:
        report(where, f"{len(questions)} questions")
    for j, q in enumerate(questions):
        qw = f"{where}.questions[{j}]"
        typed(q, "text", "str", qw)
        picture(typed(q, "test", "str", qw), qw)
        duration = typed(q, "duration", "int", qw)
        if duration is not None and not 10 <= duration <= 30:
            report(qw, f"duration {duration}")
        typed(q, "shuffleOptions", "bool", qw)
        options = typed(q, "options", "list", qw) or []
        if not 3 <= len(options) <= 4:
            report(qw, f"{len(options)} options")
        correct = 0
        for k, o in enumerate(options):
            ow = f"{qw}.options[{k}]"
            typed(o, "text", "str", ow)
            correct += typed(o, "isCorrect", "bool", ow) is True
        if correct != 1:
            report(qw, f"{correct} correct options")
        texts = [o.get("text") for o in options]
        if len(set(texts)) != len(texts):
            report(qw, "repeated option text")

if len(set(quiz_ids)) != len(quiz_ids):
    report("quiz.json", "quiz ids are not unique")
for cid, entries in per_category.items():
    if len(entries) < 3:
        report(f"category {cid}", "fewer than 3 quizzes")
    if not any(shuffle for _, shuffle in entries):
        report(f"category {cid}", "no quiz with shuffled questions")

for p in problems:
    print(p)
if problems:
    sys.exit(1)
print(f"ok: {len(categories)} categories, {len(quizzes)} quizzes, "
      f"{sum(len(q['questions']) for q in quizzes)} questions")
