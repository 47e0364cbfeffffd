#pragma once

#include <QString>
#include <QStringView>

// Marked-up texts looked at without Qt's readers, in one pass each: how much
// markup they hold, and as a last resort their words as plain text.
namespace PlainMarkup {

struct HtmlShape {
    qsizetype tags = 0; // tags, comments and declarations
    int depth = 0;      // the most elements open within one another
};
// A `<` that opens no tag is text (HtmlTags::tagEnd).
HtmlShape htmlShape(QStringView html);

struct MarkdownShape {
    qsizetype marks = 0; // characters that may mark something up: * _ ` [ ] | ~ < >, and
                         // a -, + or # or "1." that opens a line or follows one that does
    qsizetype lines = 0;
};
MarkdownShape markdownShape(QStringView markdown);

// The words of the HTML, as Qt's reader would mostly give them: tags dropped, a
// line break where a paragraph, a line, a list item or a table cell ends, the
// content of <script>, <style>, <head> and <title> and of comments dropped,
// white space run together, character references read (&amp; &nbsp; &#233;
// &#xE9;; one of another name is left as written); a `<` that opens no tag is
// text. Not trimmed.
QString htmlAsText(QStringView html);

// The character references of a text read as htmlAsText() reads them, white
// space left as it is.
QString withEntitiesRead(QStringView text);

} // namespace PlainMarkup
