#include "importer/gift_reader.h"

#include "importer/bank_text.h"

#include <optional>

namespace {

constexpr QChar backslash = QLatin1Char('\\');

// The index of the first `c` at or after `from` that no backslash escapes, or -1.
qsizetype findUnescaped(const QString &text, QChar c, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) == backslash)
            ++i;
        else if (text.at(i) == c)
            return i;
    }
    return -1;
}

qsizetype findUnescaped(const QString &text, QLatin1String what, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) == backslash)
            ++i;
        else if (QStringView(text).mid(i).startsWith(what))
            return i;
    }
    return -1;
}

QString unescape(const QString &text)
{
    if (!text.contains(backslash))
        return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != backslash || i + 1 == text.size()) {
            plain += c;
            continue;
        }
        const QChar next = text.at(++i);
        if (next == QLatin1Char('n'))
            plain += QLatin1Char('\n');
        else if (QStringLiteral(":~=#{}\\").contains(next))
            plain += next;
        else
            plain += QStringView(text).mid(i - 1, 2); // not an escape: kept as written
    }
    return plain;
}

struct Answer {
    bool right = false; // '=' rather than '~'
    std::optional<double> weight;
    QString text; // still escaped
};

// The answers of a block such as "=Paris#Yes! ~London#No" (feedback dropped).
QList<Answer> splitAnswers(const QString &block)
{
    QList<Answer> answers;
    bool inFeedback = false;
    for (qsizetype i = 0; i < block.size(); ++i) {
        const QChar c = block.at(i);
        if (c == backslash) {
            if (!answers.isEmpty() && !inFeedback)
                answers.last().text += block.mid(i, 2);
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('~')) {
            answers.append({c == QLatin1Char('='), std::nullopt, {}});
            inFeedback = false;
            // An optional weight, "%50%" or "%-33.3%".
            if (i + 1 < block.size() && block.at(i + 1) == QLatin1Char('%')) {
                const qsizetype close = block.indexOf(QLatin1Char('%'), i + 2);
                if (close > 0) {
                    bool ok = false;
                    const double weight = block.mid(i + 2, close - i - 2).trimmed().toDouble(&ok);
                    if (ok) {
                        answers.last().weight = weight;
                        i = close;
                    }
                }
            }
        } else if (c == QLatin1Char('#')) {
            inFeedback = true;
        } else if (!answers.isEmpty() && !inFeedback) {
            answers.last().text += c;
        }
    }
    return answers;
}

class GiftReader {
public:
    explicit GiftReader(Bank &bank) : _bank(bank) {}

    void block(const QString &given, qsizetype line)
    {
        QString text = given.trimmed();
        if (text.startsWith(QLatin1String("$CATEGORY:"))) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'));
            _category = text.mid(10, end < 0 ? -1 : end - 10).trimmed();
            if (end < 0)
                return;
            text = text.mid(end + 1).trimmed();
            ++line;
        }
        question(text, line);
    }

private:
    void question(QString text, qsizetype line)
    {
        // "::name::" titles the question; the app has no place for it.
        if (text.startsWith(QLatin1String("::"))) {
            const qsizetype end = findUnescaped(text, QLatin1String("::"), 2);
            if (end < 0) {
                _bank.skip(line, QStringLiteral("the question name has no closing \"::\""));
                return;
            }
            text = text.mid(end + 2).trimmed();
        }
        BankText::Format format = BankText::Format::Moodle;
        if (text.startsWith(QLatin1Char('['))) {
            const qsizetype end = text.indexOf(QLatin1Char(']'));
            const QString name = end > 0 ? text.mid(1, end - 1) : QString();
            if (name == u"html" || name == u"moodle" || name == u"plain" || name == u"markdown") {
                format = BankText::formatNamed(name);
                text = text.mid(end + 1);
            }
        }

        const qsizetype open = findUnescaped(text, QLatin1Char('{'));
        if (open < 0) {
            _bank.skipKind(line, QStringLiteral("description"));
            return;
        }
        const qsizetype close = findUnescaped(text, QLatin1Char('}'), open + 1);
        if (close < 0) {
            _bank.skip(line, QStringLiteral("unclosed brace"));
            return;
        }
        const QString before = text.left(open).trimmed();
        const QString after = text.mid(close + 1).trimmed();
        if (findUnescaped(after, QLatin1Char('{')) >= 0) {
            _bank.skipKind(line, QStringLiteral("cloze"));
            return;
        }
        // Text on both sides: the answer fills the gap ("missing word").
        const QString stem = after.isEmpty() ? before : before + QStringLiteral(" _____ ") + after;
        const QString answers = text.mid(open + 1, close - open - 1).trimmed();

        BankQuestion question;
        question.line = line;
        question.text = convert(stem, format);
        if (!readAnswers(answers, format, line, question))
            return;
        _bank.category(_category).questions.append(std::move(question));
    }

    bool readAnswers(const QString &block, BankText::Format format, qsizetype line,
                     BankQuestion &question)
    {
        if (block.isEmpty()) {
            _bank.skipKind(line, QStringLiteral("essay"));
            return false;
        }
        if (block.startsWith(QLatin1Char('#'))) {
            _bank.skipKind(line, QStringLiteral("numerical"));
            return false;
        }
        const QString head = block.section(QLatin1Char('#'), 0, 0).trimmed();
        if (head == u"T" || head == u"TRUE" || head == u"F" || head == u"FALSE") {
            const bool isTrue = head.startsWith(QLatin1Char('T'));
            question.options = {{QStringLiteral("True"), isTrue},
                                {QStringLiteral("False"), !isTrue}};
            return true;
        }

        // "####" opens the general feedback, which runs to the end.
        const qsizetype general = findUnescaped(block, QLatin1String("####"));
        const QList<Answer> answers = splitAnswers(general < 0 ? block : block.left(general));
        if (answers.isEmpty()) {
            _bank.skip(line, QStringLiteral("no answers in braces"));
            return false;
        }
        bool anyWrong = false;
        int full = 0;
        int partial = 0;
        for (const Answer &answer : answers) {
            if (answer.right && findUnescaped(answer.text, QLatin1String("->")) >= 0) {
                _bank.skipKind(line, QStringLiteral("matching"));
                return false;
            }
            anyWrong = anyWrong || !answer.right;
            const double weight = answer.weight.value_or(answer.right ? 100 : 0);
            if (weight >= 100)
                ++full;
            else if (weight > 0)
                ++partial;
        }
        if (!anyWrong) {
            _bank.skipKind(line, QStringLiteral("short answer"));
            return false;
        }
        if (full + partial > 1) {
            _bank.skipKind(line, QStringLiteral("multiple response"));
            return false;
        }
        if (partial > 0) {
            _bank.skipKind(line, QStringLiteral("partial credit"));
            return false;
        }
        if (full == 0) {
            _bank.skip(line, QStringLiteral("no answer is fully correct"));
            return false;
        }
        if (answers.size() < 2) {
            _bank.skip(line, QStringLiteral("fewer than two options"));
            return false;
        }
        for (const Answer &answer : answers)
            question.options.append({convert(answer.text, format),
                                     answer.weight.value_or(answer.right ? 100 : 0) >= 100});
        return true;
    }

    static QString convert(const QString &escaped, BankText::Format format)
    {
        return BankText::toPlainText(unescape(escaped.trimmed()), format).text;
    }

    Bank &_bank;
    QString _category;
};

bool isComment(QStringView line)
{
    return line.trimmed().startsWith(u"//");
}

} // namespace

Bank readGift(const QByteArray &bytes, const QString &fileName)
{
    Bank bank(fileName);
    QString text = bank.decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));

    GiftReader reader(bank);
    QString block;
    qsizetype blockLine = 0;
    qsizetype lineNumber = 0;
    const auto flush = [&] {
        if (!block.trimmed().isEmpty())
            reader.block(block, blockLine);
        block.clear();
        blockLine = 0;
    };
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        ++lineNumber;
        if (line.trimmed().isEmpty()) {
            flush();
            continue;
        }
        if (isComment(line))
            continue;
        if (blockLine == 0)
            blockLine = lineNumber;
        if (!block.isEmpty())
            block += QLatin1Char('\n');
        block += line;
    }
    flush();
    return bank;
}
