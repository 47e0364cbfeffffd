#include "importer/gift_reader.h"

#include "importer/bank_text.h"

#include <optional>

namespace {

constexpr QChar backslash = QLatin1Char('\\');

// The index of the first `c` at or after `from` that no backslash escapes, or -1.
qsizetype findUnescaped(QStringView text, QChar c, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) == backslash)
            ++i;
        else if (text.at(i) == c)
            return i;
    }
    return -1;
}

qsizetype findUnescaped(QStringView text, QStringView what, qsizetype from = 0)
{
    const QChar first = what.front();
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) == backslash)
            ++i;
        else if (text.at(i) == first && text.mid(i).startsWith(what))
            return i;
    }
    return -1;
}

QString unescape(QStringView text)
{
    if (!text.contains(backslash))
        return text.toString();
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
        else if (QStringView(u":~=#{}\\").contains(next))
            plain += next;
        else
            plain += text.mid(i - 1, 2); // not an escape: kept as written
    }
    return plain;
}

struct Answer {
    bool right = false; // '=' rather than '~'
    std::optional<double> weight;
    QStringView text; // still escaped, within the block being read
};

// The answers of a block such as "=Paris#Yes! ~London#No" (feedback dropped).
// An answer's text runs from its mark (and weight) to the next unescaped '#',
// '=' or '~', escapes kept as written.
QList<Answer> splitAnswers(QStringView block)
{
    QList<Answer> answers;
    qsizetype textStart = -1; // of the last answer's text, while it runs
    const auto endText = [&](qsizetype end) {
        if (textStart >= 0)
            answers.last().text = block.mid(textStart, end - textStart);
        textStart = -1;
    };
    for (qsizetype i = 0; i < block.size(); ++i) {
        const QChar c = block.at(i);
        if (c == backslash) {
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('~')) {
            endText(i);
            answers.append({c == QLatin1Char('='), std::nullopt, {}});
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
            textStart = i + 1;
        } else if (c == QLatin1Char('#')) {
            endText(i);
        }
    }
    endText(block.size());
    return answers;
}

class GiftReader {
public:
    explicit GiftReader(Bank &bank) : _bank(bank) {}

    // Reads one block of lines; keeps nothing that points into it.
    void block(QStringView given, qsizetype line)
    {
        QStringView text = given.trimmed();
        if (text.startsWith(u"$CATEGORY:")) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'));
            _category = text.mid(10, end < 0 ? -1 : end - 10).trimmed().toString();
            if (end < 0)
                return;
            text = text.mid(end + 1).trimmed();
            ++line;
        }
        question(text, line);
    }

private:
    void question(QStringView text, qsizetype line)
    {
        // "::name::" titles the question; the app has no place for it.
        if (text.startsWith(u"::")) {
            const qsizetype end = findUnescaped(text, u"::", 2);
            if (end < 0) {
                _bank.skip(line, QStringLiteral("the question name has no closing \"::\""));
                return;
            }
            text = text.mid(end + 2).trimmed();
        }
        BankText::Format format = BankText::Format::Moodle;
        if (text.startsWith(QLatin1Char('['))) {
            const qsizetype end = text.indexOf(QLatin1Char(']'));
            const QStringView name = end > 0 ? text.mid(1, end - 1) : QStringView();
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
        const QStringView before = text.left(open).trimmed();
        const QStringView after = text.mid(close + 1).trimmed();
        if (findUnescaped(after, QLatin1Char('{')) >= 0) {
            _bank.skipKind(line, QStringLiteral("cloze"));
            return;
        }
        // Text on both sides: the answer fills the gap ("missing word").
        const QStringView answers = text.mid(open + 1, close - open - 1).trimmed();

        BankQuestion question;
        question.line = line;
        question.text =
            after.isEmpty()
                ? convert(before, format)
                : convert(before.toString() + QStringLiteral(" _____ ") + after.toString(), format);
        if (!readAnswers(answers, format, line, question))
            return;
        _bank.category(_category).questions.append(std::move(question));
    }

    bool readAnswers(QStringView block, BankText::Format format, qsizetype line,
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
        const QStringView head = block.left(block.indexOf(QLatin1Char('#'))).trimmed();
        if (head == u"T" || head == u"TRUE" || head == u"F" || head == u"FALSE") {
            const bool isTrue = head.startsWith(QLatin1Char('T'));
            question.options = {Option::of(QStringLiteral("True"), isTrue),
                                Option::of(QStringLiteral("False"), !isTrue)};
            return true;
        }

        // "####" opens the general feedback, which runs to the end.
        const qsizetype general = findUnescaped(block, u"####");
        const QList<Answer> answers = splitAnswers(general < 0 ? block : block.left(general));
        if (answers.isEmpty()) {
            _bank.skip(line, QStringLiteral("no answers in braces"));
            return false;
        }
        bool anyWrong = false;
        int full = 0;
        int partial = 0;
        for (const Answer &answer : answers) {
            if (answer.right && findUnescaped(answer.text, u"->") >= 0) {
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
        question.options.reserve(answers.size());
        for (const Answer &answer : answers)
            question.options.append(
                Option::of(convert(answer.text, format),
                           answer.weight.value_or(answer.right ? 100 : 0) >= 100));
        return true;
    }

    static QString convert(QStringView escaped, BankText::Format format)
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
    if (text.contains(QLatin1Char('\r')))
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));

    GiftReader reader(bank);
    // One buffer for every block, reused.
    QString block;
    qsizetype blockLine = 0;
    qsizetype lineNumber = 0;
    const auto flush = [&] {
        if (!QStringView(block).trimmed().isEmpty())
            reader.block(block, blockLine);
        block.resize(0);
        blockLine = 0;
    };
    const QStringView all(text);
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = all.size();
        const QStringView line = all.mid(start, end - start);
        start = end + 1;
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
