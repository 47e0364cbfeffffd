/*
 * Tells which `<` of a text opens a tag and where it ends, takes a tag apart, and sorts element
 * names into groups. tagEnd first has opensTag match the name against a sorted table, then gives
 * the place of the next '>', which a CloseFinder remembers between calls. The text from `<` to
 * that '>' is what tagOf takes, and the name it gives can go to the three group tests. These share
 * one case-blind lookup with opensTag.
 */
#include "importer/html_tags.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace HtmlTags {

namespace {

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
// The lookup is a binary search, so an entry out of order could be missed; this stops the build
// instead.
static_assert(std::is_sorted(htmlElements.begin(), htmlElements.end()));

// A name added to this or the next two lists must be in htmlElements too, or tagEnd takes its `<`
// for text.
constexpr auto voidElements = std::to_array<std::string_view>({
    "area",
    "br",
    "col",
    "embed",
    "hr",
    "img",
    "input",
    "link",
    "meta",
    "param",
    "source",
    "wbr",
});
static_assert(std::is_sorted(voidElements.begin(), voidElements.end()));

constexpr auto lineElements = std::to_array<std::string_view>({
    "address", "article", "aside", "blockquote", "body", "br",         "caption", "center",
    "dd",      "details", "div",   "dl",         "dt",   "figcaption", "figure",  "footer",
    "form",    "h1",      "h2",    "h3",         "h4",   "h5",         "h6",      "header",
    "hr",      "li",      "main",  "nav",        "ol",   "p",          "pre",     "section",
    "summary", "table",   "td",    "th",         "tr",   "ul",
});
static_assert(std::is_sorted(lineElements.begin(), lineElements.end()));

constexpr auto hidingElements = std::to_array<std::string_view>({
    "head",
    "script",
    "style",
    "title",
});
static_assert(std::is_sorted(hidingElements.begin(), hidingElements.end()));

// Whether the name, without case, is in the sorted list.
template <std::size_t N> bool among(const std::array<std::string_view, N> &names, QStringView name)
{
    // Ten is the length of the longest entries ("blockquote", "figcaption"). A longer entry would
    // never be found unless this limit and the buffer below grow with it.
    if (name.isEmpty() || name.size() > 10)
        return false;
    std::array<char, 10> lower{};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).toLower().unicode();
        // Tested before the narrowing to char, which would cut U+0163 down to 'c'.
        if (c > 0x7F)
            return false;
        lower[std::size_t(i)] = char(c);
    }
    // The length is given because a name of ten letters leaves no terminating zero in the buffer.
    const std::string_view key(lower.data(), std::size_t(name.size()));
    return std::binary_search(names.begin(), names.end(), key);
}

bool isNameChar(QChar c)
{
    // Digits count for the sake of "h1" to "h6".
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Whether the `<` at `at` opens a tag (or a comment, or a declaration).
bool opensTag(QStringView html, qsizetype at, CloseFinder &closes)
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
    if (!among(htmlElements, html.mid(nameStart, i - nameStart)))
        return false;
    // The name must end at a space, '>' or '/': "<b>" and "<br/>" pass, "<b=3>" stays text.
    if (i < html.size() && !html.at(i).isSpace() && html.at(i) != QLatin1Char('>') &&
        html.at(i) != QLatin1Char('/'))
        return false;
    return closes.from(html, i) >= 0;
}

} // namespace

// A '>' found at 40 when asked from 5 answers for places 5 to 40; 41 or 4 starts a new search. A
// -1 answers for every later place. The text itself is not remembered, so one finder must not
// serve two texts.
qsizetype CloseFinder::from(QStringView text, qsizetype at)
{
    // No '>' lies between _lookedFrom and _found (or the end, for none).
    if (_found != -2 && at >= _lookedFrom && (_found >= at || _found == -1))
        return _found;
    _found = text.indexOf(QLatin1Char('>'), at);
    _lookedFrom = at;
    return _found;
}

qsizetype tagEnd(QStringView html, qsizetype at, CloseFinder &closes)
{
    // For `<!`, opensTag has not looked for a '>', so -1 can still come from this search.
    return opensTag(html, at, closes) ? closes.from(html, at) : -1;
}

qsizetype tagEnd(QStringView html, qsizetype at)
{
    CloseFinder closes;
    return tagEnd(html, at, closes);
}

// The name is a view into the given text, which must outlive it. "</p>" gives "p" with closing
// set.
Tag tagOf(QStringView tag)
{
    Tag read;
    qsizetype i = 1;
    if (i < tag.size() && tag.at(i) == QLatin1Char('!'))
        return read;
    if (i < tag.size() && tag.at(i) == QLatin1Char('/')) {
        read.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < tag.size() && isNameChar(tag.at(i)))
        ++i;
    read.name = tag.mid(nameStart, i - nameStart);
    read.selfClosing = tag.size() >= 2 && tag.at(tag.size() - 2) == QLatin1Char('/');
    return read;
}

// The empty name of a comment or declaration is in no group, so this and the two tests below give
// false for it.
bool isVoid(QStringView name)
{
    return among(voidElements, name);
}

bool endsLine(QStringView name)
{
    return among(lineElements, name);
}

bool hidesContent(QStringView name)
{
    return among(hidingElements, name);
}

} // namespace HtmlTags
