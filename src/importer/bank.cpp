#include "importer/bank.h"

#include "importer/bank_bytes.h"

#include <QFileInfo>

#include <utility>

Bank::Bank(QString fileName, const ReadLimits &readLimits)
    : file(std::move(fileName)), textBudget(readLimits.textMicroseconds), limits(readLimits)
{}

namespace {

// The units of a text that stay in the data files, each one byte of UTF-8 at least.
qint64 unitsKept(const QString &text)
{
    return text.size() -
           (text.contains(QChar::ByteOrderMark) ? text.count(QChar::ByteOrderMark) : 0);
}

// The fewest bytes a question makes in the quiz file, as DataFileText writes it:
// {"text":"","test":"","duration":0,"shuffleOptions":true,"options":[]} and a comma
// (70 bytes) with a picture path of 15 bytes at least ("assets/images/x"), each
// option {"text":"","isCorrect":true} (28) and each explanation ,"explanation":""
// (17), with their texts. A quiz's first question has no comma before it, but the
// quiz's own members make up for it.
qint64 floorOf(const BankQuestion &question)
{
    qint64 bytes = 70 + 15 + unitsKept(question.text);
    if (!question.explanation.isEmpty())
        bytes += 17 + unitsKept(question.explanation);
    for (const BankOption &option : question.options) {
        bytes += 28 + unitsKept(option.text);
        if (!option.explanation.isEmpty())
            bytes += 17 + unitsKept(option.explanation);
    }
    return bytes;
}

} // namespace

void Bank::keep(const QString &categoryPath, BankQuestion &&question)
{
    questionsFloor += floorOf(question);
    question.order = kept++;
    const qsizetype line = question.line;
    category(categoryPath).questions.append(std::move(question));
    if (questionsFloor + quizzesFloor > limits.quizFileBytes && stoppedAtLine == 0)
        stoppedAtLine = line;
}

BankCategory &Bank::category(const QString &path)
{
    // Questions come in runs of one category.
    if (!categories.isEmpty() && categories.last().path == path)
        return categories.last();
    if (const auto found = categoryIndex.constFind(path); found != categoryIndex.cend())
        return categories[*found];
    categoryIndex.insert(path, categories.size());
    QString name = path.isEmpty() ? QFileInfo(file).completeBaseName() : categoryName(path);
    if (name.isEmpty())
        name = path.isEmpty() ? file : path;
    // {"id":1,"title":"","description":"From x","shuffleQuestions":true,"imagePath":
    // "assets/images/x","categoryId":1,"questions":[]}: 126 bytes.
    quizzesFloor += 120;
    categories.append({path, name, {}});
    return categories.last();
}

void Bank::warn(qsizetype line, const QString &what)
{
    if (warnings.size() < maxWarnings)
        warnings.append(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what));
    else
        ++unlistedWarnings;
}

void Bank::note(const QString &line)
{
    if (warnings.size() < maxWarnings)
        warnings.append(line);
    else
        ++unlistedWarnings;
}

BankText::Converted Bank::plain(const QString &text, BankText::Format format, qsizetype line)
{
    const bool wasSpent = textBudget.spent();
    BankText::Converted converted = BankText::toPlainText(text, format, &textBudget);
    if (converted.bounded.isEmpty())
        return converted;
    if (!converted.overBudget)
        warn(line, converted.bounded);
    else if (!wasSpent)
        warn(line,
             QStringLiteral("%1, and so is every marked-up text after it").arg(converted.bounded));
    return converted;
}

QStringList Bank::allWarnings() const
{
    if (unlistedWarnings == 0)
        return warnings;
    return warnings +
           QStringList{
               QStringLiteral("%1: %2 more warnings, not listed").arg(file).arg(unlistedWarnings)};
}

void Bank::skip(qsizetype line, const QString &reason)
{
    warn(line, QStringLiteral("skipped: ") + reason);
}

void Bank::skipKind(qsizetype line, const QString &kind)
{
    skip(line, kind + QStringLiteral(" is not multiple choice or true/false"));
}

QString Bank::decode(const QByteArray &bytes)
{
    const BankBytes::Encoding encoding = BankBytes::encodingOf(bytes);
    bool hadErrors = false;
    QString text = BankBytes::decoded(bytes, encoding, &hadErrors);
    text.remove(QChar::ByteOrderMark);
    if (!hadErrors)
        return text;
    if (encoding != BankBytes::Encoding::Utf8) {
        // An odd byte at the end, or a lone half of a surrogate pair.
        warn(1, QStringLiteral("the UTF-16 text is cut or broken; what does not read shows as "
                               "\"\uFFFD\""));
        return text;
    }
    // Only on a file that is not UTF-8 (a spreadsheet saved in a legacy code page):
    // where the first bad byte is, and how many lines have any.
    const qsizetype offset = BankBytes::firstBadUtf8(bytes);
    const BankBytes::Place place = BankBytes::placeOf(bytes, offset < 0 ? 0 : offset);
    badByteLine = place.line;
    badByteColumn = place.column;
    qsizetype lines = 0;
    for (const QByteArray &line : bytes.split('\n'))
        if (BankBytes::firstBadUtf8(line) >= 0)
            ++lines;
    const QString where = QStringLiteral("%1:%2:%3: ").arg(file).arg(place.line).arg(place.column);
    note(where + (lines > 1 ? QStringLiteral("bytes that are not UTF-8 show as "
                                             "\"\uFFFD\" (on this line and %1 more): "
                                             "save the file as UTF-8")
                                  .arg(lines - 1)
                            : QStringLiteral("bytes that are not UTF-8 show as "
                                             "\"\uFFFD\": save the file as UTF-8")));
    return text;
}

QString categoryName(const QString &path)
{
    // Split at single slashes; a doubled one is part of a name.
    QStringList parts{QString()};
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path.at(i) != QLatin1Char('/')) {
            parts.last() += path.at(i);
        } else if (i + 1 < path.size() && path.at(i + 1) == QLatin1Char('/')) {
            parts.last() += QLatin1Char('/');
            ++i;
        } else {
            parts.append(QString());
        }
    }
    while (!parts.isEmpty() && parts.last().trimmed().isEmpty())
        parts.removeLast();
    return parts.isEmpty() ? QString() : parts.last().trimmed();
}

BankReadError::BankReadError(const QString &file, qsizetype line, qsizetype column,
                             const QString &reason)
    : std::runtime_error(
          (column > 0 ? QStringLiteral("%1:%2:%3: %4").arg(file).arg(line).arg(column).arg(reason)
                      : QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(reason))
              .toStdString())
{}

BankReadError::BankReadError(const QString &file, const QString &reason)
    : std::runtime_error(QStringLiteral("%1: %2").arg(file, reason).toStdString())
{}
