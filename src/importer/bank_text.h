#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The texts of a bank as the app shows them: plain text. HTML and Markdown are
// read by Qt's own readers (QTextDocument); only what they leave out, a `<`
// that opens no tag and a picture's alt text, is looked at here.
namespace BankText {

enum class Format {
    Plain,    // as written
    Html,     // tags, entities; white space collapsed as a browser does
    Moodle,   // HTML where a line break in the text is a line break
    Markdown, // CommonMark with GitHub's extensions
};

// The format that a bank names: "html", "moodle_auto_format" or "moodle",
// "plain_text" or "plain", "markdown"; HTML for any other name.
Format formatNamed(QStringView name);

// A picture a text shows: <img src alt> in HTML, ![alt](src) in Markdown.
struct Picture {
    QString source; // as written
    QString alt;    // as plain text; empty when none is given
};

struct Converted {
    QString text;
    QList<Picture> pictures; // in the order the text shows them
};

// The text as plain text, trimmed; the pictures it shows leave no mark in it.
// A `<` that opens no HTML tag ("2 < 3", "8 << 1") is text, as a reader of the
// page would take it.
Converted toPlainText(const QString &text, Format format);

// Where the HTML tag that the `<` at `at` opens ends (its '>'), or -1 when
// that `<` opens no tag.
qsizetype tagEnd(QStringView html, qsizetype at);

// Whether a text of a format that says nothing of markup (a spreadsheet's
// cell) is HTML: it holds a tag, or one of the entities people type (&lt;
// &gt; &amp; &quot; &nbsp; &#...;).
bool looksLikeHtml(QStringView text);

// The HTML with each `<` that opens no tag written as "&lt;".
QString withLiteralBrackets(const QString &html);

} // namespace BankText
