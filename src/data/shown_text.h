#pragma once

#include <QChar>
#include <QString>

// A text from a data file as the views show it: at most maxLength characters,
// the rest left out behind an ellipsis. Laying out a text takes time that grows
// with its length (a 1 MB description held the window for over a minute); the
// record keeps the whole text, and the history stores it whole.
namespace ShownText {

inline constexpr qsizetype maxLength = 2000;

inline QString capped(const QString &text)
{
    if (text.size() <= maxLength)
        return text;
    qsizetype end = maxLength - 1;
    // Never half of a character that takes two UTF-16 units.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

} // namespace ShownText
