#include "importer/bank_text.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <algorithm>
#include <array>
#include <string_view>

namespace BankText {

namespace {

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

// The elements of HTML, sorted: a `<` followed by one of these names opens a
// tag, as it does in a browser; any other is text.
constexpr auto htmlElements = std::to_array<std::string_view>({
    "a",      "abbr",       "address",  "area",   "article",    "aside",   "audio",   "b",
    "big",    "blockquote", "body",     "br",     "button",     "caption", "center",  "cite",
    "code",   "col",        "colgroup", "dd",     "del",        "details", "dfn",     "div",
    "dl",     "dt",         "em",       "embed",  "figcaption", "figure",  "font",    "footer",
    "form",   "h1",         "h2",       "h3",     "h4",         "h5",      "h6",      "head",
    "header", "hr",         "html",     "i",      "iframe",     "img",     "input",   "ins",
    "kbd",    "label",      "li",       "link",   "main",       "map",     "mark",    "math",
    "meta",   "nav",        "nobr",     "object", "ol",         "p",       "param",   "picture",
    "pre",    "q",          "s",        "samp",   "script",     "section", "select",  "small",
    "source", "span",       "strike",   "strong", "style",      "sub",     "summary", "sup",
    "svg",    "table",      "tbody",    "td",     "textarea",   "tfoot",   "th",      "thead",
    "title",  "tr",         "tt",       "u",      "ul",         "var",     "video",   "wbr",
});
static_assert(std::is_sorted(htmlElements.begin(), htmlElements.end()));

bool isElement(QStringView name)
{
    if (name.isEmpty() || name.size() > 10)
        return false;
    std::array<char, 10> lower{};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).toLower().unicode();
        if (c > 0x7F)
            return false;
        lower[std::size_t(i)] = char(c);
    }
    const std::string_view key(lower.data(), std::size_t(name.size()));
    return std::binary_search(htmlElements.begin(), htmlElements.end(), key);
}

bool isNameChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Whether the `<` at `at` opens a tag (or a comment, or a declaration).
bool opensTag(QStringView html, qsizetype at)
{
    qsizetype i = at + 1;
    if (i >= html.size())
        return false;
    if (html.at(i) == QLatin1Char('!'))
        return html.mid(i).startsWith(u"!--") ||
               html.mid(i).startsWith(u"!doctype", Qt::CaseInsensitive);
    if (html.at(i) == QLatin1Char('/'))
        ++i;
    const qsizetype nameStart = i;
    while (i < html.size() && isNameChar(html.at(i)))
        ++i;
    if (!isElement(html.mid(nameStart, i - nameStart)))
        return false;
    if (i < html.size() && !html.at(i).isSpace() && html.at(i) != QLatin1Char('>') &&
        html.at(i) != QLatin1Char('/'))
        return false;
    return html.indexOf(QLatin1Char('>'), i) >= 0;
}

// The value of an attribute within one tag's text ("img src=x alt='y'"), or null.
QString attribute(QStringView tag, QLatin1String name)
{
    for (qsizetype i = 0; i + name.size() < tag.size(); ++i) {
        if (!tag.at(i).isSpace() ||
            !tag.mid(i + 1).startsWith(QStringView(QString(name)), Qt::CaseInsensitive))
            continue;
        qsizetype at = i + 1 + name.size();
        while (at < tag.size() && tag.at(at).isSpace())
            ++at;
        if (at >= tag.size() || tag.at(at) != QLatin1Char('='))
            continue;
        ++at;
        while (at < tag.size() && tag.at(at).isSpace())
            ++at;
        if (at >= tag.size())
            return QString();
        const QChar quote = tag.at(at);
        if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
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

// Entities in an attribute's value, read by Qt's HTML reader.
QString plainAttribute(const QString &value)
{
    if (!value.contains(QLatin1Char('&')))
        return value.simplified();
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setHtml(QStringLiteral("<span>%1</span>").arg(value));
    return document.toPlainText().simplified();
}

// The <img> tags of the HTML, in order.
QList<Picture> htmlPictures(const QString &html)
{
    QList<Picture> pictures;
    for (qsizetype at = html.indexOf(u"<img", 0, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(u"<img", at + 4, Qt::CaseInsensitive)) {
        if (!opensTag(html, at))
            continue;
        const qsizetype end = html.indexOf(QLatin1Char('>'), at);
        const QStringView tag = QStringView(html).mid(at, end - at);
        pictures.append({attribute(tag, QLatin1String("src")).trimmed(),
                         plainAttribute(attribute(tag, QLatin1String("alt")))});
    }
    return pictures;
}

QList<Picture> documentPictures(const QTextDocument &document)
{
    QList<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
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
    return lines.join(QLatin1Char('\n')).trimmed();
}

Converted fromHtml(const QString &given)
{
    const QString html = withLiteralBrackets(given);
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setHtml(html);
    return {trimmedLines(withoutObjects(document.toPlainText())),
            html.contains(u"<img", Qt::CaseInsensitive) ? htmlPictures(html) : QList<Picture>{}};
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

bool looksLikeHtml(QStringView text)
{
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0;
         at = text.indexOf(QLatin1Char('<'), at + 1))
        if (opensTag(text, at))
            return true;
    static const QRegularExpression entity(
        QStringLiteral("&(lt|gt|amp|quot|nbsp|#[0-9]+|#x[0-9a-fA-F]+);"));
    return text.contains(QLatin1Char('&')) && entity.match(text).hasMatch();
}

qsizetype tagEnd(QStringView html, qsizetype at)
{
    return opensTag(html, at) ? html.indexOf(QLatin1Char('>'), at) : -1;
}

QString withLiteralBrackets(const QString &html)
{
    QString text;
    qsizetype copied = 0;
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0;
         at = html.indexOf(QLatin1Char('<'), at + 1)) {
        if (opensTag(html, at))
            continue;
        if (text.isEmpty())
            text.reserve(html.size() + 16);
        text += QStringView(html).mid(copied, at - copied);
        text += QLatin1String("&lt;");
        copied = at + 1;
    }
    if (copied == 0)
        return html;
    text += QStringView(html).mid(copied);
    return text;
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
        return fromHtml(text.replace(QLatin1Char('\n'), QLatin1String("<br>")));
    case Format::Markdown: {
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        document.setMarkdown(text);
        return {withoutObjects(document.toPlainText()), documentPictures(document)};
    }
    }
    return {text, {}};
}

} // namespace BankText
