#include "importer/aiken_reader.h"

#include <optional>

namespace {

struct Pending {
    qsizetype line = 0;
    QString text; // its lines, joined
    QList<QChar> letters;
    QList<BankOption> options;
    bool tooMany = false; // more options than BankQuestion::maxOptions

    bool started() const { return line > 0; }
};

// "A. text" or "A) text": the letter, or nothing. Written without the space
// ("A)text", "B.text") it is an option only where its letter is the one due
// next (`due`), so that a question line such as "U.S. history" stays text.
std::optional<QChar> optionLetter(QStringView line, QChar due)
{
    if (line.size() < 3 || line.at(0) < QLatin1Char('A') || line.at(0) > QLatin1Char('Z'))
        return std::nullopt;
    if (line.at(1) != QLatin1Char('.') && line.at(1) != QLatin1Char(')'))
        return std::nullopt;
    if (!line.at(2).isSpace() && line.at(0) != due)
        return std::nullopt;
    return line.at(0);
}

class AikenReader {
public:
    explicit AikenReader(Bank &bank) : _bank(bank) {}

    void line(QStringView given, qsizetype number)
    {
        const QStringView line = given.trimmed();
        if (line.isEmpty())
            return;
        if (line.startsWith(u"ANSWER:", Qt::CaseInsensitive)) {
            if (!_pending.started()) {
                _bank.skip(number, QStringLiteral("an ANSWER: line without a question"));
                return;
            }
            answer(line.mid(7).trimmed());
            _pending = {};
            return;
        }
        const QChar due = _pending.letters.isEmpty() ? QLatin1Char('A')
                                                     : QChar(_pending.letters.last().unicode() + 1);
        if (const auto letter = optionLetter(line, due); letter && _pending.started()) {
            // Past the most a question has, options are counted, not kept.
            if (_pending.options.size() < BankQuestion::maxOptions) {
                _pending.letters.append(*letter);
                _pending.options.append(BankOption::of(line.mid(2).trimmed().toString(), false));
            } else {
                _pending.tooMany = true;
            }
            return;
        }
        if (!_pending.options.isEmpty()) {
            // A new question begins where an answer line was due.
            missingAnswer();
            _pending = {};
        }
        if (!_pending.started())
            _pending.line = number;
        if (!_pending.text.isEmpty())
            _pending.text += QLatin1Char('\n');
        _pending.text += line;
    }

    void end()
    {
        if (_pending.started())
            missingAnswer();
    }

private:
    void missingAnswer()
    {
        if (!_pending.options.isEmpty())
            ++_bank.questionsMet;
        _bank.skip(_pending.line, QStringLiteral("no ANSWER: line"));
    }

    void answer(QStringView letter)
    {
        ++_bank.questionsMet;
        if (_pending.tooMany) {
            _bank.skip(_pending.line,
                       QStringLiteral("more than %1 options").arg(BankQuestion::maxOptions));
            return;
        }
        if (_pending.options.size() < 2) {
            _bank.skip(_pending.line, QStringLiteral("fewer than two options"));
            return;
        }
        const qsizetype index =
            letter.size() == 1 ? _pending.letters.indexOf(letter.at(0).toUpper()) : -1;
        if (index < 0) {
            // "ANSWER: D names no option", or for a blank one "ANSWER: names no option".
            const QString given = letter.isEmpty() ? QString() : letter.toString() + u' ';
            _bank.skip(_pending.line, QStringLiteral("ANSWER: %1names no option").arg(given));
            return;
        }
        BankQuestion question;
        question.line = _pending.line;
        question.text = _pending.text;
        question.options = _pending.options;
        question.options[index].isCorrect = true;
        _bank.keep(QString(), std::move(question));
    }

    Bank &_bank;
    Pending _pending;
};

} // namespace

Bank readAiken(const QByteArray &bytes, const QString &fileName, const ReadLimits &limits)
{
    Bank bank(fileName, limits);
    const QString text = bank.decode(bytes);
    AikenReader reader(bank);
    qsizetype number = 0;
    const QStringView all(text);
    for (qsizetype start = 0; start <= all.size() && !bank.stopped();) {
        bank.reached(start, all.size());
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = all.size();
        reader.line(all.mid(start, end - start), ++number);
        start = end + 1;
    }
    if (!bank.stopped())
        reader.end();
    return bank;
}
