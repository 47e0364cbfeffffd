#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The texts of a bank as the app shows them: plain text. HTML and Markdown are
// read by Qt's own readers (QTextDocument), never by hand.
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

struct Converted {
    QString text;
    // The pictures the text shows, by their sources as written (HTML <img src>).
    QStringList pictures;
};

// The text as plain text, trimmed; the pictures it shows leave no mark in it.
Converted toPlainText(const QString &text, Format format);

} // namespace BankText
