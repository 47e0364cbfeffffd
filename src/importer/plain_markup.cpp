/*
 * Scans HTML and Markdown by hand, without building a document. The two shape functions count
 * markup and nesting; the other two turn marked-up text into plain text and share referenceAt()
 * and append(), so a reference is read alike in both. htmlAsText() cuts the text at its tags and
 * feeds the runs between them to a Words, which holds the white space state from one run to the
 * next. HtmlTags decides what counts as a tag, and its CloseFinder is kept for a whole scan and
 * handed to each tagEnd() call.
 */
#include "importer/plain_markup.h"

#include "importer/html_entities.h"
#include "importer/html_tags.h"

#include <algorithm>
#include <optional>

namespace PlainMarkup {

namespace {

// The character reference that the '&' at `at` opens, and where it ends (after
// its ';'); nothing when it is no reference the reader knows.
struct Reference {
    char32_t codePoint = 0;
    qsizetype end = 0;
};

std::optional<Reference> referenceAt(QStringView text, qsizetype at)
{
    // The longest is "&#x10FFFF;" or a name of eight letters.
    const qsizetype semicolon = text.mid(at, 12).indexOf(QLatin1Char(';'));
    // Below 2 there is either no semicolon in the window or nothing between it and the '&', as in
    // "&;". This keeps body non-empty, which front() needs.
    if (semicolon < 2)
        return std::nullopt;
    const QStringView body = text.mid(at + 1, semicolon - 1);
    if (body.front() != QLatin1Char('#')) {
        const auto named = HtmlEntities::named(body);
        if (!named)
            return std::nullopt;
        return Reference{*named, at + semicolon + 1};
    }
    // For "&#xE9;" the body is "#xE9", so two characters are skipped and "E9" is read in base 16
    // as 233. A bare "&#;" leaves no digits, and toUInt() reports that through ok.
    const bool hex = body.size() > 1 && (body.at(1) == u'x' || body.at(1) == u'X');
    bool ok = false;
    const uint value = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    // Surrogate halves and values past 0x10FFFF are no characters of their own; refusing them here
    // means append() only gets code points it can encode.
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return Reference{char32_t(value), at + semicolon + 1};
}

void append(QString &out, char32_t codePoint)
{
    if (codePoint == 0xA0) // a no-break space reads as a space, as Qt's plain text has it
        codePoint = U' ';
    // QString holds UTF-16, so a code point above 0xFFFF takes two units: 0x1F600 becomes 0xD83D
    // 0xDE00.
    if (QChar::requiresSurrogates(codePoint)) {
        out += QChar(QChar::highSurrogate(codePoint));
        out += QChar(QChar::lowSurrogate(codePoint));
    } else {
        out += QChar(char16_t(codePoint));
    }
}

// Text between tags, its white space run together into one space.
class Words {
public:
    explicit Words(qsizetype size) { _out.reserve(size); }

    void text(QStringView run)
    {
        for (qsizetype i = 0; i < run.size(); ++i) {
            const QChar c = run.at(i);
            if (c.isSpace()) {
                // A space is only noted here and written once a further character comes. White
                // space at the very start or end of the text therefore leaves nothing, and a run
                // split by a tag, as in "a <b> b", still gives one space.
                _space = true;
                continue;
            }
            if (_space && !_out.isEmpty() && !_out.endsWith(QLatin1Char('\n')))
                _out += QLatin1Char(' ');
            _space = false;
            const auto reference =
                c == QLatin1Char('&') ? referenceAt(run, i) : std::optional<Reference>();
            if (!reference) {
                _out += c;
                continue;
            }
            // The decoded character goes straight to the output and is not looked at again, so
            // "&lt;b&gt;" ends as the words "<b>" and not as a tag. A space from "&nbsp;" likewise
            // escapes the merging done above.
            append(_out, reference->codePoint);
            // One short of the end, because the loop's ++i adds the last step.
            i = reference->end - 1;
        }
    }

    void lineBreak()
    {
        // A space waiting before the break is dropped, and breaks in a row or before any word add
        // nothing, so no empty lines arise.
        _space = false;
        if (!_out.isEmpty() && !_out.endsWith(QLatin1Char('\n')))
            _out += QLatin1Char('\n');
    }

    // Moves the text out, so the object is not to be used afterwards.
    QString take() { return std::move(_out); }

private:
    QString _out;
    bool _space = false;
};

} // namespace

HtmlShape htmlShape(QStringView html)
{
    HtmlShape shape;
    int depth = 0;
    HtmlTags::CloseFinder closes;
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0;
         at = html.indexOf(QLatin1Char('<'), at + 1)) {
        const qsizetype end = HtmlTags::tagEnd(html, at, closes);
        if (end < 0)
            continue;
        ++shape.tags;
        const HtmlTags::Tag tag = HtmlTags::tagOf(html.mid(at, end - at + 1));
        // True for closing tags too: it says that the element counts as a level at all. Void and
        // self-closing ones have no end tag to bring the depth down again.
        const bool opensLevel =
            !tag.name.isEmpty() && !tag.selfClosing && !HtmlTags::isVoid(tag.name);
        if (opensLevel && tag.closing)
            depth = std::max(0, depth - 1);
        else if (opensLevel)
            shape.depth = std::max(shape.depth, ++depth);
        at = end;
    }
    return shape;
}

MarkdownShape markdownShape(QStringView markdown)
{
    MarkdownShape shape;
    // Only white space and the marks that open a block (a quote, a list item, a
    // heading) stand before here on this line: "- - - x" is three lists deep.
    bool lineStart = true;
    for (qsizetype i = 0; i < markdown.size(); ++i) {
        const char16_t c = markdown.at(i).unicode();
        switch (c) {
        case u'\n':
            // Counts line ends, so "a\nb" has one line here.
            ++shape.lines;
            lineStart = true;
            continue;
        case u' ':
        case u'\t':
            continue;
        case u'*':
        case u'>':
            ++shape.marks;
            // Skips the reset of lineStart below, so in "> - x" the '-' still counts as opening a
            // block.
            continue; // a list item or a quote at the start of a line, or emphasis
        case u'_':
        case u'`':
        case u'[':
        case u']':
        case u'|':
        case u'~':
        case u'<':
            ++shape.marks;
            break;
        case u'-':
        case u'+':
        case u'#':
            if (lineStart) {
                ++shape.marks;
                continue;
            }
            break;
        default:
            // "1." or "1)" opens an item of a numbered list.
            if (lineStart && c >= u'0' && c <= u'9') {
                // For "12. x" the scan stops at the '.', one mark is added and the loop goes on
                // behind it with lineStart still set. In "12 x" the digits are ordinary text, and
                // clearing lineStart keeps the rest of them from being scanned again.
                qsizetype end = i;
                while (end < markdown.size() && markdown.at(end).isDigit())
                    ++end;
                if (end < markdown.size() && (markdown.at(end) == QLatin1Char('.') ||
                                              markdown.at(end) == QLatin1Char(')'))) {
                    ++shape.marks;
                    i = end;
                    continue;
                }
            }
            break;
        }
        lineStart = false;
    }
    return shape;
}

QString htmlAsText(QStringView html)
{
    Words words(html.size());
    HtmlTags::CloseFinder closes;
    qsizetype copied = 0;
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0;) {
        qsizetype end = HtmlTags::tagEnd(html, at, closes);
        if (end < 0) {
            // The copied position stays put, so this '<' goes out with the next run of text.
            at = html.indexOf(QLatin1Char('<'), at + 1);
            continue;
        }
        words.text(html.mid(copied, at - copied));
        if (html.mid(at).startsWith(u"<!--")) {
            const qsizetype close = html.indexOf(u"-->", at + 4);
            // A comment runs to its "-->" whatever tags or '>' stand inside it; close + 2 is the
            // index of that '>'. An unclosed one swallows the rest: end becomes the last index, so
            // nothing is left to copy or search.
            end = close < 0 ? html.size() - 1 : close + 2;
        } else {
            const HtmlTags::Tag tag = HtmlTags::tagOf(html.mid(at, end - at + 1));
            if (HtmlTags::endsLine(tag.name))
                words.lineBreak();
            if (!tag.closing && !tag.selfClosing && HtmlTags::hidesContent(tag.name)) {
                // To its end tag, or to the end of the text.
                const QString endTag = QStringLiteral("</") + tag.name.toString();
                // Markup inside hidden content is jumped over unread, so a '<' in a script cannot
                // open a tag.
                const qsizetype close = html.indexOf(endTag, end + 1, Qt::CaseInsensitive);
                const qsizetype closeEnd =
                    close < 0 ? -1 : html.indexOf(QLatin1Char('>'), close + endTag.size());
                end = closeEnd < 0 ? html.size() - 1 : closeEnd;
            }
        }
        copied = end + 1;
        at = html.indexOf(QLatin1Char('<'), copied);
    }
    words.text(html.mid(copied));
    return words.take();
}

QString withEntitiesRead(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0;
         at = text.indexOf(QLatin1Char('&'), at + 1)) {
        const auto reference = referenceAt(text, at);
        if (!reference)
            continue;
        out += text.mid(copied, at - copied);
        append(out, reference->codePoint);
        copied = reference->end;
        // The search resumes right behind the reference, so each is read once: "&amp;lt;" becomes
        // "&lt;" and not "<".
        at = copied - 1;
    }
    out += text.mid(copied);
    return out;
}

} // namespace PlainMarkup
