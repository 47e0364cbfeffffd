/*
 * Turns the texts of a bank into plain text, giving HTML and Markdown to QTextDocument only when
 * that is affordable. Each marked-up text is measured first, held against the fixed bounds, and
 * then charged by estimate to the budget that the caller passes along from text to text. When a
 * bound or the budget refuses, a simpler reading takes over and the result says why. Without a
 * budget the fixed bounds still hold.
 */
#include "importer/bank_text.h"

#include "importer/html_tags.h"
#include "importer/plain_markup.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace BankText {

namespace {

// A cheap test that may say yes too often, as for "2 < 3", but misses no tag or entity.
bool hasMarkup(const QString &text)
{
    return text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('&'));
}

// Images stand in the plain text as an object replacement character.
QString withoutObjects(QString text)
{
    text.remove(QChar::ObjectReplacementCharacter);
    return text.trimmed();
}

// The value of an attribute within one tag's text ("img src=x alt='y'"), or null.
QString attribute(QStringView tag, QLatin1String name)
{
    const QString wanted(name);
    // The name must follow white space, so "data-src" is not read as "src". The bound leaves room
    // for that space and the whole name.
    for (qsizetype i = 0; i + name.size() < tag.size(); ++i) {
        if (!tag.at(i).isSpace() || !tag.mid(i + 1).startsWith(wanted, Qt::CaseInsensitive))
            continue;
        qsizetype at = i + 1 + name.size();
        while (at < tag.size() && tag.at(at).isSpace())
            ++at;
        // A longer name that merely starts alike, such as "srcset" for "src", fails here and the
        // search goes on.
        if (at >= tag.size() || tag.at(at) != QLatin1Char('='))
            continue;
        ++at;
        while (at < tag.size() && tag.at(at).isSpace())
            ++at;
        if (at >= tag.size())
            return QString();
        const QChar quote = tag.at(at);
        if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
            // Without a closing quote the value runs to the end of the tag.
            const qsizetype end = tag.indexOf(quote, at + 1);
            return tag.mid(at + 1, end < 0 ? -1 : end - at - 1).toString();
        }
        qsizetype end = at;
        while (end < tag.size() && !tag.at(end).isSpace() && tag.at(end) != QLatin1Char('>'))
            ++end;
        return tag.mid(at, end - at).toString();
    }
    return QString();
}

// What Qt's readers take for a small text, in microseconds, measured.
constexpr qint64 documentMicroseconds = 5;

// Entities in an attribute's value, read by Qt's HTML reader while the budget lasts.
QString plainAttribute(const QString &value, Budget *budget)
{
    if (!value.contains(QLatin1Char('&')))
        return value.simplified();
    // Even an alt text draws on the budget: 300 characters cost 5 + 3 = 8 microseconds. Once that
    // is refused, the entities are read without a document.
    if (budget && !budget->take(documentMicroseconds + value.size() / 100))
        return PlainMarkup::withEntitiesRead(value).simplified();
    // The document is thrown away after one reading, so it keeps no undo history.
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setHtml(QStringLiteral("<span>%1</span>").arg(value));
    return document.toPlainText().simplified();
}

// The <img> tags of the HTML, in order.
QList<Picture> htmlPictures(const QString &html, Budget *budget)
{
    QList<Picture> pictures;
    HtmlTags::CloseFinder closes;
    for (qsizetype at = html.indexOf(u"<img", 0, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(u"<img", at + 4, Qt::CaseInsensitive)) {
        const qsizetype end = HtmlTags::tagEnd(html, at, closes);
        // A "<img" that opens no complete tag is text and names no picture.
        if (end < 0)
            continue;
        const QStringView tag = QStringView(html).mid(at, end - at);
        pictures.append({attribute(tag, QLatin1String("src")).trimmed(),
                         plainAttribute(attribute(tag, QLatin1String("alt")), budget)});
    }
    return pictures;
}

QList<Picture> documentPictures(const QTextDocument &document)
{
    QList<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // The alt text stays empty here, so a picture from Markdown has none to stand in for a
            // blank text.
            if (format.isImageFormat())
                pictures.append({format.toImageFormat().name(), QString()});
        }
    return pictures;
}

// Each line trimmed, blank lines at either end dropped.
QString trimmedLines(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text.trimmed();
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.trimmed();
    // Blank lines between others survive: " a \n\n b " becomes "a\n\nb".
    return lines.join(QLatin1Char('\n')).trimmed();
}

// Why an HTML text is not given to Qt's reader; empty when it may be.
QString htmlBeyondBounds(qsizetype length, const PlainMarkup::HtmlShape &shape)
{
    // Only the first bound exceeded is named, with the depth before the tags and the length.
    if (shape.depth > Bounds::maxDepth)
        return QStringLiteral("HTML nested %1 levels deep, deeper than %2")
            .arg(shape.depth)
            .arg(Bounds::maxDepth);
    if (shape.tags > Bounds::maxTags)
        return QStringLiteral("HTML of %1 tags, more than %2").arg(shape.tags).arg(Bounds::maxTags);
    if (length > Bounds::maxLength)
        return QStringLiteral("HTML of %1 characters, more than %2")
            .arg(length)
            .arg(Bounds::maxLength);
    return {};
}

QString markdownBeyondBounds(qsizetype length, const PlainMarkup::MarkdownShape &shape)
{
    if (shape.marks > Bounds::maxMarks)
        return QStringLiteral("Markdown of %1 marks (* _ ` [ ] | ~ < >, and - + # 1. opening "
                              "a line), more than %2")
            .arg(shape.marks)
            .arg(Bounds::maxMarks);
    if (shape.lines > Bounds::maxLines)
        return QStringLiteral("Markdown of %1 lines, more than %2")
            .arg(shape.lines)
            .arg(Bounds::maxLines);
    if (length > Bounds::maxLength)
        return QStringLiteral("Markdown of %1 characters, more than %2")
            .arg(length)
            .arg(Bounds::maxLength);
    return {};
}

QString budgetReason(const Budget &budget)
{
    // The total is in microseconds: the default 3,000,000 reads as 3 s.
    return QStringLiteral("the bank's HTML and Markdown texts would keep Qt's readers busy for "
                          "more than %1 s")
        .arg(double(budget.total()) / 1e6);
}

const QString asPlainText = QStringLiteral(": read as plain text");

// A `<` that opens no tag is text to the shape, the pictures and the importer's own
// reading alike; only Qt's reader is given it written as "&lt;".
Converted fromHtml(const QString &given, Budget *budget)
{
    // Taken from the source rather than from the document, so that alt texts are found and a text
    // refused below keeps its pictures. Their alt texts are charged before the text itself.
    QList<Picture> pictures = given.contains(u"<img", Qt::CaseInsensitive)
                                  ? htmlPictures(given, budget)
                                  : QList<Picture>{};
    const PlainMarkup::HtmlShape shape = PlainMarkup::htmlShape(given);
    QString bounded = htmlBeyondBounds(given.size(), shape);
    bool overBudget = false;
    // A text beyond a bound is not charged, since Qt never reads it. One with 100 tags and 5,000
    // characters costs 5 + 200 + 50 = 255 microseconds.
    if (bounded.isEmpty() && budget &&
        !budget->take(documentMicroseconds + 2 * shape.tags + given.size() / 100)) {
        overBudget = true;
        bounded = budgetReason(*budget);
    }
    if (!bounded.isEmpty())
        return {trimmedLines(withoutObjects(PlainMarkup::htmlAsText(given))), std::move(pictures),
                bounded + asPlainText + QStringLiteral(", its tags dropped"), overBudget};
    // Done only now, after the measuring, because the other steps take the brackets as given.
    const QString html = withLiteralBrackets(given);
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setHtml(html);
    return {trimmedLines(withoutObjects(document.toPlainText())), std::move(pictures), {}, false};
}

Converted fromMarkdown(const QString &text, Budget *budget)
{
    const PlainMarkup::MarkdownShape shape = PlainMarkup::markdownShape(text);
    QString bounded = markdownBeyondBounds(text.size(), shape);
    bool overBudget = false;
    // Qt's Markdown reader takes time that grows with the square of the marks in a
    // paragraph: 3 s for 5,000 emphasised words in a row.
    if (bounded.isEmpty() && budget &&
        !budget->take(documentMicroseconds + 5 * shape.lines + shape.marks * shape.marks / 32 +
                      text.size() / 100)) {
        // The marks weigh most in the refused charge: 2,000 of them, the most that the bound lets
        // through, cost 2,000 * 2,000 / 32 = 125,000 microseconds, so the default budget covers no
        // more than 23 such texts.
        overBudget = true;
        bounded = budgetReason(*budget);
    }
    // No picture is listed for a text read this way: its "![alt](src)" stays visible in the text.
    if (!bounded.isEmpty())
        return {trimmedLines(text),
                {},
                bounded + asPlainText + QStringLiteral(", as written"),
                overBudget};
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setMarkdown(text);
    // Only the ends are trimmed here, unlike HTML, so the indentation within the text stays.
    return {withoutObjects(document.toPlainText()), documentPictures(document), {}, false};
}

} // namespace

bool Budget::take(qint64 microseconds)
{
    // The first refusal is final. With 10 left, a request for 20 fails, and so does a later one
    // for 5, so a bank does not switch back to Qt's readers after its budget ran out. A request
    // for exactly what is left succeeds.
    if (_spent || microseconds > _left) {
        _spent = true;
        return false;
    }
    _left -= microseconds;
    return true;
}

// Names are compared exactly, case included: "Markdown" with a capital falls through to HTML.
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

bool looksLikeHtml(QStringView text)
{
    HtmlTags::CloseFinder closes;
    // Goes on after a bracket that opens no tag, so "2 < 3 <b>x</b>" is still found to be HTML.
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0;
         at = text.indexOf(QLatin1Char('<'), at + 1))
        if (HtmlTags::tagEnd(text, at, closes) >= 0)
            return true;
    // The closing semicolon is required, so "Q&A" stays plain text. Being static, the expression
    // is built once, on first use.
    static const QRegularExpression entity(
        QStringLiteral("&(lt|gt|amp|quot|nbsp|#[0-9]+|#x[0-9a-fA-F]+);"));
    return text.contains(QLatin1Char('&')) && entity.match(text).hasMatch();
}

QString withLiteralBrackets(const QString &html)
{
    QString text;
    // Everything before this offset is already in `text`. For "2 < 3" the bracket at 2 makes
    // `text` "2 &lt;" and sets this to 3; the rest, " 3", is added after the loop.
    qsizetype copied = 0;
    HtmlTags::CloseFinder closes;
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0;
         at = html.indexOf(QLatin1Char('<'), at + 1)) {
        if (HtmlTags::tagEnd(html, at, closes) >= 0)
            continue;
        if (text.isEmpty())
            text.reserve(html.size() + 16);
        text += QStringView(html).mid(copied, at - copied);
        text += QLatin1String("&lt;");
        copied = at + 1;
    }
    // A replacement sets the offset to 1 at least, so 0 means that none was made and the input can
    // be returned as it is.
    if (copied == 0)
        return html;
    text += QStringView(html).mid(copied);
    return text;
}

Converted toPlainText(const QString &given, Format format, Budget *budget)
{
    QString text = given;
    // Must come before the Moodle case, where a leftover carriage return would stand before each
    // "<br>". A carriage return on its own is kept.
    if (text.contains(QLatin1Char('\r')))
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    switch (format) {
    case Format::Plain:
        return {trimmedLines(text), {}, {}, false};
    case Format::Html:
        // Text without tags or entities reads as itself with white space
        // collapsed, without Qt's reader.
        if (!hasMarkup(text))
            return {text.simplified(), {}, {}, false};
        return fromHtml(text, budget);
    case Format::Moodle:
        // Without markup the line breaks are kept directly, where the HTML case above would fold
        // them into spaces; neither touches the budget.
        if (!hasMarkup(text))
            return {trimmedLines(text), {}, {}, false};
        // HTML would collapse the line breaks into spaces, so they become tags before the text is
        // measured and read.
        return fromHtml(text.replace(QLatin1Char('\n'), QLatin1String("<br>")), budget);
    case Format::Markdown:
        // No shortcut for text without `<` or `&`: Markdown has other marks, so even a plain
        // sentence is measured and charged.
        return fromMarkdown(text, budget);
    }
    return {text, {}, {}, false};
}

} // namespace BankText
