#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The texts of a bank as the app shows them: plain text. HTML and Markdown are
// read by Qt's own readers (QTextDocument); only what they leave out, a `<`
// that opens no tag and a picture's alt text, is looked at here, and what
// would cost them too much.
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
    // Why the text was read as plain text here rather than by Qt's reader ("HTML nested
    // 40000 levels deep, deeper than 64"); empty when Qt's reader read it.
    QString bounded;
    // It was read here because `budget` was spent, not for markup of its own.
    bool overBudget = false;
};

// What Qt's readers are given. Their time grows with the square of the nesting
// (HTML elements, Markdown lists and emphasis) and of the marks in a Markdown
// paragraph, and their memory with the tags (about 1.5 KB each): a text beyond
// one of these bounds is read as plain text here, in one pass. The app shows
// 2,000 characters of a text at most.
namespace Bounds {
inline constexpr int maxDepth = 64;                            // HTML elements within one another
inline constexpr qsizetype maxTags = 10000;                    // HTML tags in one text
inline constexpr qsizetype maxMarks = 2000;                    // Markdown marks in one text
inline constexpr qsizetype maxLines = 10000;                   // Markdown lines in one text
inline constexpr qsizetype maxLength = qsizetype{1024} * 1024; // characters of one marked-up text
inline constexpr qint64 bankMicroseconds = 3000000; // Qt's reading of one bank, estimated
} // namespace Bounds

// The time Qt's readers may still take over the texts of one bank, in estimated
// microseconds; once spent, the bank's further marked-up texts are read as plain
// text here.
class Budget {
public:
    explicit Budget(qint64 microseconds = Bounds::bankMicroseconds)
        : _total(microseconds), _left(microseconds)
    {}
    // Takes `microseconds` if that many are left; once it could not, it takes none.
    bool take(qint64 microseconds);
    bool spent() const { return _spent; }
    qint64 total() const { return _total; }

private:
    qint64 _total;
    qint64 _left;
    bool _spent = false;
};

// The text as plain text, trimmed; the pictures it shows leave no mark in it.
// A `<` that opens no HTML tag ("2 < 3", "8 << 1") is text, as a reader of the
// page would take it. Markup beyond the bounds, or beyond what `budget` has
// left, is read here as plain text: HTML with its tags dropped (a line break
// for a paragraph, a line, a list item or a table row) and the entities people
// type read (&lt; &amp; &nbsp; &#...; and the like), Markdown as written; the
// result says why in `bounded`.
Converted toPlainText(const QString &text, Format format, Budget *budget = nullptr);

// Whether a text of a format that says nothing of markup (a spreadsheet's
// cell) is HTML: it holds a tag, or one of the entities people type (&lt;
// &gt; &amp; &quot; &nbsp; &#...;).
bool looksLikeHtml(QStringView text);

// The HTML with each `<` that opens no tag written as "&lt;".
QString withLiteralBrackets(const QString &html);

} // namespace BankText
