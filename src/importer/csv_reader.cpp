/*
 * Reads a CSV text into a Bank, one record at a time. readCsv decodes the bytes, picks the
 * separator from the header row and reads that row first, since the columns it names are needed to
 * read the others. CsvRecords cuts out the records, and CsvReader makes a question of each or
 * leaves it out. The bank is shared: CsvReader fills it, while readCsv tells it how far the
 * reading has come and asks whether to stop. A header that lacks columns or an unclosed quote
 * throws, while a bad row costs that row alone.
 */
#include "importer/csv_reader.h"

#include "importer/bank_pictures.h"
#include "importer/bank_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

// The most fields a record is read with; those after are passed over.
constexpr qsizetype maxFields = 1024;

// `line` is where the record starts, counted from 1. A blank line comes as one empty field, so
// `fields` is not empty in a record that CsvRecords returns.
struct Row {
    qsizetype line = 0;
    QStringList fields;
    bool tooWide = false; // it had more than maxFields
};

// RFC 4180 records; a line break may be CRLF or LF, also inside quotes.
class CsvRecords {
public:
    CsvRecords(const QString &text, QChar separator) : _text(text), _separator(separator) {}

    // The next record, or nothing at the end; throws on an unclosed quote.
    std::optional<Row> next(const QString &fileName)
    {
        if (_at >= _text.size())
            return std::nullopt;
        Row row{_line, {QString()}, false};
        // Where the characters go: the last field, or nowhere past maxFields.
        QString passedOver;
        QString *field = &row.fields.last();
        while (_at < _text.size()) {
            const QChar c = _text.at(_at);
            // A quote opens a quoted part just at the start of a field; later it is plain text, as
            // in 5" pipe. Text after the closing quote is added too: "ab"c reads as abc.
            if (c == QLatin1Char('"') && field->isEmpty() && !_quotedField) {
                quoted(*field, fileName);
            } else if (c == _separator) {
                if (row.fields.size() < maxFields) {
                    row.fields.append(QString());
                    // append may move the list's storage, so the pointer has to be taken again.
                    field = &row.fields.last();
                } else {
                    row.tooWide = true;
                    // Fields past the limit are still scanned, because their quotes may hide
                    // separators and line breaks. Emptying the buffer lets a quote at the start of
                    // the next one be seen as an opening quote.
                    passedOver.clear();
                    field = &passedOver;
                }
                _quotedField = false;
                ++_at;
            } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                _at += (c == QLatin1Char('\r') && _at + 1 < _text.size() &&
                        _text.at(_at + 1) == QLatin1Char('\n'))
                           ? 2
                           : 1;
                ++_line;
                break;
            } else {
                *field += c;
                ++_at;
            }
        }
        // A record's last field ends without a separator, so the flag is cleared here before the
        // next record.
        _quotedField = false;
        return row;
    }

    // Where the next record starts.
    qsizetype position() const { return _at; }

private:
    // Starts on the opening quote and leaves `_at` just after the closing one. A doubled quote
    // stands for one: "a ""b""" adds a "b" to the field.
    void quoted(QString &field, const QString &fileName)
    {
        // Without a closing quote the scan runs to the end of the text, so the error names the
        // line where the field opened.
        const qsizetype startLine = _line;
        ++_at;
        while (_at < _text.size()) {
            const QChar c = _text.at(_at++);
            if (c == QLatin1Char('"')) {
                if (_at < _text.size() && _text.at(_at) == QLatin1Char('"')) {
                    field += c;
                    ++_at;
                    continue;
                }
                _quotedField = true;
                return;
            }
            if (c == QLatin1Char('\n'))
                ++_line;
            if (c == QLatin1Char('\r') && _at < _text.size() && _text.at(_at) == QLatin1Char('\n'))
                continue; // CRLF inside quotes is one line break
            field += c;
        }
        throw BankReadError(fileName, startLine, 0, QStringLiteral("a quoted field never closes"));
    }

    const QString &_text;
    QChar _separator;
    qsizetype _at = 0;
    qsizetype _line = 1;
    bool _quotedField = false;
};

// Commas, semicolons or tabs: whichever the header row has most of, outside
// quotes; commas when even.
QChar separatorOf(const QString &text)
{
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    qsizetype tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
        else if (!quoted && c == QLatin1Char('\t'))
            ++tabs;
    }
    // Tabs have to beat both others outright, and semicolons have to beat commas: 2 commas and 2
    // semicolons give a comma.
    if (tabs > commas && tabs > semicolons)
        return QLatin1Char('\t');
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

// The kinds a "Type" column may name.
enum class Kind { Choice, TrueFalse, Multiple };

// No value means an unknown type. An empty one counts as Choice, so a sheet without a "Type"
// column works. "Multiple choice" is Choice, while "Multiple" alone means several right answers.
std::optional<Kind> kindNamed(const QString &type)
{
    const QString n = CsvHeader::normalized(type);
    // "mc14": one of four, as some sheets name it.
    static const QRegularExpression choice(QStringLiteral("^mc[0-9]*$"));
    if (n.isEmpty() || choice.match(n).hasMatch() || n == u"multichoice" ||
        n == u"multiplechoice" || n == u"single" || n == u"singlechoice")
        return Kind::Choice;
    if (n == u"tf" || n == u"truefalse" || n == u"trueorfalse" || n == u"boolean")
        return Kind::TrueFalse;
    if (n == u"multiple" || n == u"multipleresponse" || n == u"multipleanswer" ||
        n == u"multipleanswers" || n == u"checkbox" || n == u"checkboxes")
        return Kind::Multiple;
    return std::nullopt;
}

// Makes questions of rows, one call of `row` for each, and keeps no state of its own between
// calls. The bank and the columns are held by reference and have to outlive it.
class CsvReader {
public:
    CsvReader(Bank &bank, const CsvHeader::Columns &columns, QString folder, qint64 maxPicture)
        : _bank(bank), _columns(columns), _folder(std::move(folder)), _maxPicture(maxPicture)
    {}

    void row(const Row &row)
    {
        // A column of -1 and a row too short both read as an empty cell, so the code below need
        // not tell them apart.
        const auto field = [&row](qsizetype column) {
            return column >= 0 && column < row.fields.size() ? row.fields.at(column).trimmed()
                                                             : QString();
        };
        // A text cell as the app shows it: HTML where it holds any, as some sheets do.
        const auto text = [this, &field, &row](qsizetype column) {
            QString cell = field(column);
            if ((cell.contains(QLatin1Char('<')) || cell.contains(QLatin1Char('&'))) &&
                BankText::looksLikeHtml(cell))
                cell = _bank.plain(cell, BankText::Format::Html, row.line).text;
            return cell;
        };
        if (row.tooWide)
            _bank.warn(
                row.line,
                QStringLiteral("more than %1 fields; those after are not read").arg(maxFields));
        // A blank row, such as an empty line at the end, is passed over without a skip and does
        // not count as a question met.
        bool blank = true;
        for (const QString &value : row.fields)
            blank = blank && value.trimmed().isEmpty();
        if (blank)
            return;
        ++_bank.questionsMet;

        const QString type = field(_columns.type);
        const std::optional<Kind> kind = kindNamed(type);
        if (!kind) {
            _bank.skip(row.line, QStringLiteral("type \"%1\" is not one the app plays (mc, tf, "
                                                "multiple)")
                                     .arg(type));
            return;
        }
        BankQuestion question;
        question.line = row.line;
        question.text = text(_columns.question);
        if (question.text.isEmpty()) {
            _bank.skip(row.line, QStringLiteral("no question text"));
            return;
        }
        // The place of each option kept among the option columns (gaps and
        // all), from 1, as a key names it by number or letter.
        QList<int> places;
        if (_columns.optionCell >= 0) {
            const QString cell = text(_columns.optionCell);
            // A '|' anywhere makes it the separator, so options may hold semicolons then: "a;b|c"
            // gives "a;b" and "c".
            const QChar separator =
                cell.contains(QLatin1Char('|')) ? QLatin1Char('|') : QLatin1Char(';');
            // Empty pieces are dropped but still counted: "Red;;Blue" keeps two options with
            // places 1 and 3, so the key C or 3 finds Blue.
            int place = 0;
            for (const QString &option : cell.split(separator)) {
                ++place;
                if (!option.trimmed().isEmpty()) {
                    question.options.append(BankOption::of(option.trimmed(), false));
                    places.append(place);
                }
            }
        }
        // A gap column (-1) or an empty cell adds no option, but `i` goes on, so places follow the
        // columns. rightOption is -1 when a key is used, and then no option is marked here.
        for (qsizetype i = 0; i < _columns.options.size(); ++i) {
            const QString option = text(_columns.options.at(i));
            if (!option.isEmpty()) {
                question.options.append(BankOption::of(option, i == _columns.rightOption));
                places.append(int(i) + 1);
            }
        }
        if (*kind == Kind::TrueFalse && question.options.isEmpty()) {
            // True comes first, to agree with the indexes 0 and 1 that markCorrect gives for its
            // words for true and false.
            question.options = {BankOption::of(QStringLiteral("True"), false),
                                BankOption::of(QStringLiteral("False"), false)};
            places = {1, 2};
        }
        if (question.options.size() < 2) {
            _bank.skip(row.line, QStringLiteral("fewer than two options"));
            return;
        }
        if (_columns.rightOption < 0 && !markCorrect(question, places, field(_columns.correct),
                                                     *kind == Kind::TrueFalse, row.line))
            return;
        const auto correct = std::count_if(question.options.cbegin(), question.options.cend(),
                                           [](const BankOption &o) { return o.isCorrect; });
        // Happens just with a right-option column: its empty cell made no option, while a key that
        // was accepted has marked at least one.
        if (correct == 0) {
            _bank.skip(row.line, QStringLiteral("the right option's cell is empty"));
            return;
        }
        question.multipleAnswers = *kind == Kind::Multiple || correct > 1;

        const QString duration = field(_columns.duration);
        if (!duration.isEmpty()) {
            bool ok = false;
            question.duration = duration.toLongLong(&ok);
            // "90s" and "1.5" fail to parse, 0 and -5 fail the range; each gives a warning and a
            // duration of 0, and the question is kept.
            if (!ok || question.duration <= 0) {
                _bank.warn(row.line, QStringLiteral("time limit \"%1\" is not a whole number of "
                                                    "seconds; the default is used")
                                         .arg(duration));
                question.duration = 0;
            }
        }
        if (const QString picture = field(_columns.picture); !picture.isEmpty())
            question.picture = readPicture(picture, row.line);
        question.explanation = text(_columns.explanation);
        question.quiz = field(_columns.quiz);
        _bank.keep(field(_columns.category), std::move(question));
    }

private:
    // The key: the whole cell as an option's text, else one or more numbers,
    // letters or texts split at ',' or ';', else capital letters run together.
    // False, with a warning, when it names no option.
    bool markCorrect(BankQuestion &question, const QList<int> &places, const QString &key,
                     bool trueFalse, qsizetype line)
    {
        if (key.isEmpty()) {
            _bank.skip(line, QStringLiteral("no correct option given"));
            return false;
        }
        // Returns an index into the options, or -1. Texts are tried before numbers: with options
        // 3, 5, 2 the key 2 means the third option, not the second.
        const auto find = [&](const QString &part) -> qsizetype {
            for (qsizetype i = 0; i < question.options.size(); ++i)
                if (question.options.at(i).text.compare(part, Qt::CaseInsensitive) == 0)
                    return i;
            // Has to come before the letter rule, which would look up "f" as place 6.
            if (trueFalse) {
                const QString n = part.toLower();
                const bool isTrue = n == u"t" || n == u"yes" || n == u"y" || n == u"verdadero" ||
                                    n == u"vrai" || n == u"wahr";
                const bool isFalse = n == u"f" || n == u"no" || n == u"n" || n == u"falso" ||
                                     n == u"faux" || n == u"falsch";
                if (isTrue || isFalse)
                    return isTrue ? 0 : 1;
            }
            bool isNumber = false;
            const int number = part.toInt(&isNumber);
            if (isNumber)
                return places.indexOf(number);
            const QChar letter = part.size() == 1 ? part.at(0).toLower() : QChar();
            if (letter >= u'a' && letter <= u'z')
                return places.indexOf(letter.unicode() - 'a' + 1);
            return -1;
        };
        QList<qsizetype> right;
        // The whole cell goes first because an option's text may hold a comma itself, as in
        // "Paris, France".
        if (const qsizetype whole = find(key); whole >= 0) {
            right.append(whole);
        } else {
            static const QRegularExpression separators(QStringLiteral("[,;]"));
            for (const QString &part : key.split(separators, Qt::SkipEmptyParts)) {
                const qsizetype index = find(part.trimmed());
                if (index < 0) {
                    // One part that names nothing voids this reading of the key, so a question is
                    // not kept with some of its right answers missing.
                    right.clear();
                    break;
                }
                right.append(index);
            }
        }
        // Several letters run together ("AC"), as spreadsheets made for other quiz tools
        // write several right options: capitals A to J, each once, each naming an option.
        if (right.isEmpty() && key.size() > 1 && key.size() <= 10) {
            // "AC" with places 1, 2, 3 marks the first and third options. Lower case, a repeated
            // letter or a letter without an option voids the run, which keeps out a word like
            // "ABBA".
            for (const QChar letter : key) {
                const qsizetype index = letter >= u'A' && letter <= u'J'
                                            ? places.indexOf(letter.unicode() - 'A' + 1)
                                            : -1;
                if (index < 0 || right.contains(index)) {
                    right.clear();
                    break;
                }
                right.append(index);
            }
        }
        if (right.isEmpty()) {
            _bank.skip(line, QStringLiteral("correct answer \"%1\" names no option").arg(key));
            return false;
        }
        for (const qsizetype index : right)
            question.options[index].isCorrect = true;
        return true;
    }

    // A picture that cannot be had costs a warning with its reason, and the question stays without
    // it.
    std::optional<BankPicture> readPicture(const QString &name, qsizetype line)
    {
        QString why;
        auto picture =
            BankPictures::fromFolder(name, _folder, QStringLiteral("CSV file"), _maxPicture, &why);
        if (!picture)
            _bank.warn(line, QStringLiteral("picture \"%1\" dropped: %2").arg(name, why));
        return picture;
    }

    Bank &_bank;
    const CsvHeader::Columns &_columns;
    QString _folder;
    qint64 _maxPicture;
};

} // namespace

Bank readCsv(const QByteArray &bytes, const QString &fileName, const QString &folder,
             qint64 maxPicture, const CsvHeader::Mapping &mapping, const ReadLimits &limits)
{
    Bank bank(fileName, limits);
    const QString text = bank.decode(bytes);
    CsvRecords records(text, separatorOf(text));
    const std::optional<Row> header = records.next(fileName);
    if (!header)
        throw BankReadError(fileName, QStringLiteral("empty: no header row"));
    if (header->tooWide)
        bank.warn(header->line,
                  QStringLiteral("more than %1 columns; those after are not read").arg(maxFields));
    const CsvHeader::Columns columns = CsvHeader::columnsOf(header->fields, mapping);
    for (const QString &warning : columns.warnings)
        bank.warn(header->line, warning);
    if (const QString lacks = CsvHeader::missing(columns); !lacks.isEmpty())
        throw BankReadError(fileName, 1, 0, lacks);

    CsvReader reader(bank, columns, folder, maxPicture);
    // An unclosed quote throws from `next` in mid-loop, and the bank built so far is lost with it.
    while (const std::optional<Row> row = records.next(fileName)) {
        reader.row(*row);
        // Position and size both count characters of the decoded text, not bytes of the file.
        bank.reached(records.position(), text.size());
        if (bank.stopped())
            break;
    }
    return bank;
}
