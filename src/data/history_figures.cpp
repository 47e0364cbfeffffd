#include "data/history_figures.h"

#include <QStringList>

#include <cmath>

namespace {

std::optional<qint64> wholeNumber(QString text, bool allowPointZero)
{
    if (allowPointZero && text.endsWith(QLatin1String(".0")))
        text.chop(2);
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toLongLong();
}

} // namespace

std::optional<HistoryFigures::Score> HistoryFigures::score(const QString &text)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return std::nullopt;
    const auto correct = wholeNumber(text.left(slash), true);
    const auto questions = wholeNumber(text.mid(slash + 1), false);
    if (!correct || !questions || *correct > *questions)
        return std::nullopt;
    return Score{*correct, *questions};
}

std::optional<qint64> HistoryFigures::seconds(const QString &timeTaken)
{
    const QStringList parts = timeTaken.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return std::nullopt;
    const auto hours = wholeNumber(parts.at(0), false);
    const auto minutes = wholeNumber(parts.at(1), false);
    const auto seconds = wholeNumber(parts.at(2), false);
    if (!hours || !minutes || !seconds || *minutes >= 60 || *seconds >= 60 ||
        *hours > 1'000'000'000)
        return std::nullopt;
    return *hours * 3600 + *minutes * 60 + *seconds;
}

QString HistoryFigures::percentText(double percent)
{
    const double tenths = std::round(percent * 10.0);
    if (std::fmod(tenths, 10.0) == 0.0)
        return QString::number(qint64(tenths / 10.0));
    return QString::number(tenths / 10.0, 'f', 1);
}
