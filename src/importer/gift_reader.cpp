#include "importer/gift_reader.h"

#include "importer/bank_pictures.h"
#include "importer/bank_text.h"
#include "importer/html_tags.h"

#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

constexpr QChar backslash = QLatin1Char('\\');

// The index of the first `c` at or after `from` that no backslash escapes, or -1.
qsizetype findUnescaped(QStringView text, QChar c, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        // Jumping over the character after a backslash also handles "\\" rightly: the second
        // backslash is consumed and cannot escape what follows it.
        if (text.at(i) == backslash)
            ++i;
        else if (text.at(i) == c)
            return i;
    }
    return -1;
}

qsizetype findUnescaped(QStringView text, QStringView what, qsizetype from = 0)
{
    // The searched string must not be empty, as its first character is used to find candidates
    // cheaply.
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
        // A backslash at the very end has nothing to escape and is kept.
        if (c != backslash || i + 1 == text.size()) {
            plain += c;
            continue;
        }
        const QChar next = text.at(++i);
        // "\n" written as two characters is a line break, and "\:" gives ":". A pair such as "\x"
        // keeps its backslash, so formulas and paths survive.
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
    QStringView text;     // still escaped, within the block being read
    QStringView feedback; // the same, after its '#'
};

// The answers of a block such as "=Paris#Yes! ~London#No". An answer's text
// runs from its mark (and weight) to the next unescaped '#', '=' or '~', its
// feedback from that '#' to the next mark; escapes kept as written. Past
// `most` answers the block is not read further: more than `most` come back.
QList<Answer> splitAnswers(QStringView block, qsizetype most)
{
    QList<Answer> answers;
    answers.reserve(8);
    qsizetype textStart = -1;     // of the last answer's text, while it runs
    qsizetype feedbackStart = -1; // of its feedback, while it runs
    HtmlTags::CloseFinder closes;
    const auto endText = [&](qsizetype end) {
        if (textStart >= 0)
            answers.last().text = block.mid(textStart, end - textStart);
        else if (feedbackStart >= 0)
            answers.last().feedback = block.mid(feedbackStart, end - feedbackStart);
        textStart = -1;
        feedbackStart = -1;
    };
    for (qsizetype i = 0; i < block.size(); ++i) {
        const QChar c = block.at(i);
        if (c == backslash) {
            ++i;
        } else if (c == QLatin1Char('<')) {
            // Within an HTML tag a mark is part of it (<img src="x">, <font color="#f00">),
            // though the format would have it escaped.
            if (const qsizetype end = HtmlTags::tagEnd(block, i, closes); end > 0)
                i = end;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('~')) {
            endText(i);
            if (answers.size() > most)
                return answers;
            answers.append({c == QLatin1Char('='), std::nullopt, {}, {}});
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
        } else if (c == QLatin1Char('#') && textStart >= 0) {
            endText(i);
            feedbackStart = i + 1;
        }
    }
    endText(block.size());
    return answers;
}

// A text format named at the start of a text, "[html]Text", taken off it.
std::optional<BankText::Format> takeFormat(QStringView &text)
{
    if (!text.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype end = text.indexOf(QLatin1Char(']'));
    const QStringView name = end > 0 ? text.mid(1, end - 1) : QStringView();
    if (name != u"html" && name != u"moodle" && name != u"plain" && name != u"markdown")
        return std::nullopt;
    text = text.mid(end + 1);
    return BankText::formatNamed(name);
}

// The index of the first unescaped '{' or '}' in the text, or -1.
qsizetype findBrace(QStringView text, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) == backslash)
            ++i;
        else if (text.at(i) == QLatin1Char('{') || text.at(i) == QLatin1Char('}'))
            return i;
    }
    return -1;
}

class GiftReader {
public:
    GiftReader(Bank &bank, QString folder, qint64 maxPicture)
        : _bank(bank), _folder(std::move(folder)), _maxPicture(maxPicture)
    {}

    // "$CATEGORY: name" names the category of the questions after it.
    void category(QStringView name) { _category = name.trimmed().toString(); }

    // Reads one question's lines; keeps nothing that points into them.
    void block(QStringView given, qsizetype line) { question(given.trimmed(), line); }

private:
    // A GIFT text as plain text. Most texts hold no escape, markup or line
    // break in the default formats: they are themselves, trimmed, copied once.
    BankText::Converted plainText(QStringView escaped, BankText::Format format, qsizetype line)
    {
        const QStringView text = escaped.trimmed();
        const bool asWritten =
            format == BankText::Format::Moodle || format == BankText::Format::Plain;
        const bool special = std::any_of(text.begin(), text.end(), [](QChar c) {
            return c == backslash || c == QLatin1Char('<') || c == QLatin1Char('&') ||
                   c == QLatin1Char('\n');
        });
        if (asWritten && !special)
            return {text.toString(), {}, {}, false};
        return _bank.plain(unescape(text), format, line);
    }

    void question(QStringView text, qsizetype line)
    {
        // "::name::" titles the question; the app shows it only for a text
        // that is nothing but a picture.
        QStringView name;
        if (text.startsWith(u"::")) {
            const qsizetype end = findUnescaped(text, u"::", 2);
            if (end < 0) {
                _bank.skip(line, QStringLiteral("the question name has no closing \"::\""));
                return;
            }
            name = text.mid(2, end - 2).trimmed();
            text = text.mid(end + 2).trimmed();
        }
        const BankText::Format format = takeFormat(text).value_or(BankText::Format::Moodle);

        const qsizetype open = findUnescaped(text, QLatin1Char('{'));
        if (open < 0) {
            _bank.skipKind(line, QStringLiteral("description"));
            return;
        }
        ++_bank.questionsMet;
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
        // Kinds told by their braces alone, before any text is read.
        if (answers.isEmpty()) {
            _bank.skipKind(line, QStringLiteral("essay"));
            return;
        }
        if (answers.startsWith(QLatin1Char('#'))) {
            _bank.skipKind(line, QStringLiteral("numerical"));
            return;
        }

        BankQuestion question;
        question.line = line;
        const BankText::Converted plainStem =
            after.isEmpty()
                ? plainText(before, format, line)
                : _bank.plain(unescape(before) + QStringLiteral(" _____ ") + unescape(after),
                              format, line);
        const bool pictured = !plainStem.pictures.isEmpty();
        const auto shown = BankPictures::shown(
            plainStem, pictured ? picturesBeside(line) : BankPictures::Resolve(),
            pictured ? unescape(name) : QString(), _bank, line,
            QStringLiteral("a question shows only the first picture of its text"));
        if (!shown || shown->text.isEmpty()) {
            _bank.skip(line, QStringLiteral("no question text"));
            return;
        }
        question.text = shown->text;
        question.picture = shown->picture;
        if (!readAnswers(answers, format, line, question))
            return;
        _bank.keep(_category, std::move(question));
    }

    bool readAnswers(QStringView block, BankText::Format format, qsizetype line,
                     BankQuestion &question)
    {
        // "####" opens the general feedback, which runs to the end.
        const qsizetype general = findUnescaped(block, u"####");
        if (general >= 0)
            question.explanation = feedback(block.mid(general + 4), format, line);
        const QStringView answerBlock = general < 0 ? block : block.left(general);

        const qsizetype firstHash = findUnescaped(answerBlock, QLatin1Char('#'));
        const QStringView head = answerBlock.left(firstHash).trimmed();
        if (head == u"T" || head == u"TRUE" || head == u"F" || head == u"FALSE") {
            // {T#shown for a wrong answer#shown for the right one}
            const bool isTrue = head.startsWith(QLatin1Char('T'));
            const QStringView feedbacks =
                firstHash < 0 ? QStringView() : answerBlock.mid(firstHash + 1);
            const qsizetype second = findUnescaped(feedbacks, QLatin1Char('#'));
            const QString wrong = feedback(feedbacks.left(second), format, line);
            const QString right =
                second < 0 ? QString() : feedback(feedbacks.mid(second + 1), format, line);
            question.options = {BankOption::of(QStringLiteral("True"), isTrue),
                                BankOption::of(QStringLiteral("False"), !isTrue)};
            question.options[0].explanation = isTrue ? right : wrong;
            question.options[1].explanation = isTrue ? wrong : right;
            return true;
        }

        QList<Answer> answers = splitAnswers(answerBlock, BankQuestion::maxOptions);
        // An answer with no text at all ("{~=right ~wrong}") is none, as the
        // format's owner reads it.
        answers.removeIf([](const Answer &answer) { return answer.text.trimmed().isEmpty(); });
        if (answers.size() > BankQuestion::maxOptions) {
            _bank.skip(line, QStringLiteral("more than %1 answers").arg(BankQuestion::maxOptions));
            return false;
        }
        if (answers.isEmpty()) {
            _bank.skip(line, QStringLiteral("no answers in braces"));
            return false;
        }
        bool anyRight = false; // an '=' answer: one choice, the best one
        bool anyWrong = false;
        double best = 0;
        int positive = 0;
        for (const Answer &answer : answers) {
            if (answer.right && findUnescaped(answer.text, u"->") >= 0) {
                _bank.skipKind(line, QStringLiteral("matching"));
                return false;
            }
            anyRight = anyRight || answer.right;
            anyWrong = anyWrong || !answer.right;
            const double weight = weightOf(answer);
            best = std::max(best, weight);
            positive += weight > 0 ? 1 : 0;
        }
        if (!anyWrong) {
            _bank.skipKind(line, QStringLiteral("short answer"));
            return false;
        }
        if (positive == 0) {
            _bank.skip(line, QStringLiteral("no answer is right"));
            return false;
        }
        if (answers.size() < 2) {
            _bank.skip(line, QStringLiteral("fewer than two options"));
            return false;
        }
        // Without an '=' the format's owner lets several be chosen: each
        // answer of positive weight is one to choose. With one, the answer of
        // the best weight is the right one. Partial credit is all or nothing.
        question.multipleAnswers = !anyRight && positive > 1;
        const auto isCorrect = [&](const Answer &answer) {
            return question.multipleAnswers ? weightOf(answer) > 0 : weightOf(answer) >= best;
        };
        if (!question.multipleAnswers &&
            std::count_if(answers.cbegin(), answers.cend(), isCorrect) > 1) {
            _bank.skip(line, QStringLiteral("several answers are each fully right (any one "
                                            "counts)"));
            return false;
        }
        question.shuffleOptions = true; // as the format's owner shows them
        question.options.reserve(answers.size());
        int untitled = 0;
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const Answer &answer = answers.at(i);
            QStringView text = answer.text.trimmed();
            const BankText::Format answerFormat = takeFormat(text).value_or(format);
            const BankText::Converted plain = plainText(text, answerFormat, line);
            // Most options are words alone: no picture to look up, no title to make.
            const bool pictured = !plain.pictures.isEmpty();
            const auto shown = BankPictures::shown(
                plain, pictured ? picturesBeside(line) : BankPictures::Resolve(),
                pictured ? QStringLiteral("Picture %1").arg(untitled + 1) : QString(), _bank, line,
                QStringLiteral("an option shows only its first picture"));
            if (!shown) {
                _bank.skip(line, plain.pictures.isEmpty()
                                     ? QStringLiteral("option %1 has no text").arg(i + 1)
                                     : QStringLiteral("option %1 is only a picture that cannot "
                                                      "be kept")
                                           .arg(i + 1));
                return false;
            }
            if (shown->untitled)
                ++untitled;
            BankOption option = BankOption::of(shown->text, isCorrect(answer), shown->picture);
            option.explanation = feedback(answer.feedback, answerFormat, line);
            question.options.append(std::move(option));
        }
        return true;
    }

    static double weightOf(const Answer &answer)
    {
        return answer.weight.value_or(answer.right ? 100 : 0);
    }

    // Feedback as the texts are read; its pictures are not shown.
    QString feedback(QStringView escaped, BankText::Format format, qsizetype line)
    {
        QStringView text = escaped.trimmed();
        if (text.isEmpty())
            return {};
        const BankText::Format own = takeFormat(text).value_or(format);
        return plainText(text, own, line).text;
    }

    // Pictures of a GIFT text: files beside the bank (the platform's export
    // names them @@PLUGINFILE@@/name) or data URLs; pictures on the web are
    // not fetched.
    BankPictures::Resolve picturesBeside(qsizetype line)
    {
        return [this, line](const QString &source) -> std::optional<BankPicture> {
            QString why;
            std::optional<BankPicture> picture;
            const QString name = QUrl::fromPercentEncoding(
                source.startsWith(QLatin1String("@@PLUGINFILE@@/")) ? source.mid(15).toUtf8()
                                                                    : source.toUtf8());
            const qsizetype colon = source.indexOf(QLatin1Char(':'));
            if (BankPictures::isDataUrl(source))
                picture = BankPictures::fromDataUrl(source, _maxPicture, &why);
            else if (colon > 1 && !source.left(colon).contains(QLatin1Char('/')))
                why = QStringLiteral("pictures on the web are not fetched; save it beside the "
                                     "GIFT file and name it there");
            else
                picture = BankPictures::fromFolder(name, _folder, QStringLiteral("GIFT file"),
                                                   _maxPicture, &why);
            if (!picture)
                _bank.warn(line, QStringLiteral("picture \"%1\" dropped: %2")
                                     .arg(BankPictures::nameOf(source), why));
            return picture;
        };
    }

    Bank &_bank;
    QString _folder;
    qint64 _maxPicture;
    QString _category;
};

bool isComment(QStringView line)
{
    return line.trimmed().startsWith(u"//");
}

bool isCategory(QStringView line)
{
    return line.trimmed().startsWith(u"$CATEGORY:");
}

} // namespace

Bank readGift(const QByteArray &bytes, const QString &fileName, const QString &folder,
              qint64 maxPicture, const ReadLimits &limits)
{
    Bank bank(fileName, limits);
    QString text = bank.decode(bytes);
    if (text.contains(QLatin1Char('\r')))
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));

    GiftReader reader(bank, folder, maxPicture);
    // One buffer for every block, reused.
    QString block;
    qsizetype blockLine = 0;
    qsizetype lineNumber = 0;
    // Whether the block so far has an opening brace that is not closed, known for
    // the block of that size: blank lines in a row ask of the same block.
    qsizetype openAsked = -1;
    bool openFound = false;
    const auto flush = [&] {
        if (!QStringView(block).trimmed().isEmpty())
            reader.block(block, blockLine);
        block.resize(0);
        blockLine = 0;
        openAsked = -1;
    };
    // Most blocks end with their closing brace, unescaped: no need to read them through.
    const auto open = [&] {
        if (openAsked == block.size())
            return openFound;
        const QStringView view(block);
        const qsizetype lastOpen = view.lastIndexOf(QLatin1Char('{'));
        const qsizetype lastClose = view.lastIndexOf(QLatin1Char('}'));
        openAsked = block.size();
        openFound = false;
        if (lastOpen < 0 || (lastClose > lastOpen && view.at(lastClose - 1) != backslash))
            return openFound;
        for (qsizetype at = findBrace(view); at >= 0; at = findBrace(view, at + 1))
            openFound = view.at(at) == QLatin1Char('{');
        return openFound;
    };
    const QStringView all(text);
    // Whether a question left open at a blank line goes on after it: its closing
    // brace comes before any opening one. Authors leave blank lines between
    // answers; a question that truly lacks its brace is followed by another that
    // opens one. The first brace at or after `braceFrom` is kept for the blank
    // lines in a row that ask.
    qsizetype braceFrom = -1;
    qsizetype braceAt = -1;
    const auto closesNext = [&](qsizetype from) {
        if (braceFrom < 0 || from < braceFrom || (braceAt >= 0 && braceAt < from)) {
            braceFrom = from;
            braceAt = findBrace(all, from);
        }
        return braceAt >= 0 && all.at(braceAt) == QLatin1Char('}');
    };
    for (qsizetype start = 0; start <= all.size();) {
        bank.reached(start, all.size());
        if (bank.stopped())
            return bank;
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = all.size();
        const QStringView line = all.mid(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.trimmed().isEmpty()) {
            if (!block.isEmpty() && start < all.size() && open() && closesNext(start))
                continue;
            flush();
            continue;
        }
        if (isComment(line))
            continue;
        // A category line ends the question before it, if any, and names the
        // category of those after it; of several in a row the last holds.
        if (isCategory(line)) {
            flush();
            reader.category(line.trimmed().mid(10));
            continue;
        }
        // A question's name right after a question whose braces have closed starts the
        // next question: banks written without blank lines between their questions.
        if (!block.isEmpty() && line.trimmed().startsWith(u"::") &&
            findBrace(QStringView(block)) >= 0 && !open())
            flush();
        if (blockLine == 0)
            blockLine = lineNumber;
        if (!block.isEmpty())
            block += QLatin1Char('\n');
        block += line;
    }
    flush();
    bank.reached(all.size(), all.size());
    return bank;
}
