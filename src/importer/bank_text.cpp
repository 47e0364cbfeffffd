/*
 * Reduces bank texts in four notations to plain text, together with the sources of their pictures.
 * toPlainText() first unifies line breaks, then picks a route by format: plain text is only
 * trimmed, while markup goes through a QTextDocument. HTML and Moodle texts without markup take a
 * short cut that has to give what the document would.
 */
#include "importer/bank_text.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace BankText {

namespace {

bool hasMarkup(const QString &text)
{
    // A tag needs '<' and an entity needs '&', so a text with neither has nothing for the HTML
    // reader to interpret. A stray "a < b" merely takes the slower route.
    return text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('&'));
}

// Images stand in the plain text as an object replacement character.
QString withoutObjects(QString text)
{
    text.remove(QChar::ObjectReplacementCharacter);
    return text.trimmed();
}

QStringList imagesOf(const QTextDocument &document)
{
    // An image is a fragment whose character format is an image format, so walking the fragments
    // of each block gives the sources in document order.
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names.append(format.toImageFormat().name());
        }
    return names;
}

Converted fromHtml(const QString &html)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setHtml(html);
    return {withoutObjects(document.toPlainText()), imagesOf(document)};
}

// Each line trimmed, blank lines at either end dropped.
QString trimmedLines(const QString &text)
{
    // Example: "  a \n b \n\n" becomes "a\nb". Blank lines between others stay.
    if (!text.contains(QLatin1Char('\n')))
        return text.trimmed();
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.trimmed();
    return lines.join(QLatin1Char('\n')).trimmed();
}

} // namespace

Format formatNamed(QStringView name)
{
    if (name == u"plain_text" || name == u"plain")
        return Format::Plain;
    if (name == u"moodle_auto_format" || name == u"moodle")
        return Format::Moodle;
    if (name == u"markdown")
        return Format::Markdown;
    return Format::Html;
}

Converted toPlainText(const QString &given, Format format)
{
    QString text = given;
    if (text.contains(QLatin1Char('\r')))
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    switch (format) {
    case Format::Plain:
        return {trimmedLines(text), {}};
    case Format::Html:
        // Text without tags or entities reads as itself with white space
        // collapsed; Qt's reader costs some 70 microseconds a text.
        if (!hasMarkup(text))
            return {text.simplified(), {}};
        return fromHtml(text);
    case Format::Moodle:
        if (!hasMarkup(text))
            return {trimmedLines(text), {}};
        // HTML folds a line break into a space, so each one is made a tag before the document sees
        // it.
        return fromHtml(text.replace(QLatin1Char('\n'), QLatin1String("<br>")));
    case Format::Markdown: {
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        document.setMarkdown(text);
        return {withoutObjects(document.toPlainText()), imagesOf(document)};
    }
    }
    return {text, {}};
}

} // namespace BankText
