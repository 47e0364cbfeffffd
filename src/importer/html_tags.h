#pragma once

#include <QStringView>

// The tags of HTML as bank texts hold them: a `<` followed by the name of an
// HTML element (`<b>`, `</p>`, `<img ...>`) or by `!--` or `!doctype` opens a
// tag, as in a browser; any other `<` ("2 < 3", "8 << 1") is text.
namespace HtmlTags {

// The first '>' at or after a place, for places asked in increasing order: a
// text of many `<` and no '>' is read through once, not once for each `<`.
class CloseFinder {
public:
    qsizetype from(QStringView text, qsizetype at);

private:
    qsizetype _found = -2; // -2: not looked for yet; -1: none at or after _lookedFrom
    qsizetype _lookedFrom = 0;
};

// Where the tag that the `<` at `at` opens ends (its '>'), or -1 when that `<`
// opens no tag. A reader that asks along one text in order passes one `closes`.
qsizetype tagEnd(QStringView html, qsizetype at, CloseFinder &closes);
qsizetype tagEnd(QStringView html, qsizetype at);

// One tag, given from its `<` to its '>', both included.
struct Tag {
    QStringView name;         // the element's, as written; empty for a comment or declaration
    bool closing = false;     // </name>
    bool selfClosing = false; // <name ... />
};
Tag tagOf(QStringView tag);

// Elements that never hold anything (<br>, <img>, <hr> ...): they open no level.
bool isVoid(QStringView name);
// Elements that Qt's reader ends a line at (paragraphs, lines, list items, table
// rows and cells, headings ...).
bool endsLine(QStringView name);
// Elements whose content is never text (<script>, <style>, <head>, <title>).
bool hidesContent(QStringView name);

} // namespace HtmlTags
