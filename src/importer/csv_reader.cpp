#include "importer/csv_reader.h"

#include "importer/bank_pictures.h"

#include <QMap>

#include <optional>

namespace {

struct Row {
    qsizetype line = 0;
    QStringList fields;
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
        Row row{_line, {QString()}};
        while (_at < _text.size()) {
            const QChar c = _text.at(_at);
            if (c == QLatin1Char('"') && row.fields.last().isEmpty() && !_quotedField) {
                quoted(row, fileName);
            } else if (c == _separator) {
                row.fields.append(QString());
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
                row.fields.last() += c;
                ++_at;
            }
        }
        _quotedField = false;
        return row;
    }

private:
    void quoted(Row &row, const QString &fileName)
    {
        const qsizetype startLine = _line;
        ++_at;
        while (_at < _text.size()) {
            const QChar c = _text.at(_at++);
            if (c == QLatin1Char('"')) {
                if (_at < _text.size() && _text.at(_at) == QLatin1Char('"')) {
                    row.fields.last() += c;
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
            row.fields.last() += c;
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
    if (tabs > commas && tabs > semicolons)
        return QLatin1Char('\t');
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

struct Columns {
    qsizetype question = -1;
    qsizetype correct = -1;
    qsizetype duration = -1;
    qsizetype picture = -1;
    qsizetype category = -1;
    qsizetype quiz = -1;
    QList<qsizetype> options; // "Option 1" first
};

Columns columnsOf(const Row &header, Bank &bank)
{
    Columns columns;
    QMap<qsizetype, qsizetype> options; // option number -> column
    for (qsizetype i = 0; i < header.fields.size(); ++i) {
        const QString name = header.fields.at(i).simplified().toLower();
        const auto take = [&](qsizetype &column) {
            if (column >= 0)
                bank.warn(header.line,
                          QStringLiteral("column \"%1\" given twice; the first is read")
                              .arg(header.fields.at(i).trimmed()));
            else
                column = i;
        };
        bool isNumber = false;
        const int number =
            name.startsWith(QLatin1String("option ")) ? name.mid(7).toInt(&isNumber) : 0;
        if (name == u"question")
            take(columns.question);
        else if (name == u"correct")
            take(columns.correct);
        else if (name == u"time limit (sec)")
            take(columns.duration);
        else if (name == u"picture")
            take(columns.picture);
        else if (name == u"category")
            take(columns.category);
        else if (name == u"quiz")
            take(columns.quiz);
        else if (isNumber && number > 0 && !options.contains(number))
            options.insert(number, i);
        else if (!name.isEmpty())
            bank.warn(header.line, QStringLiteral("column \"%1\" ignored: not a column this "
                                                  "importer reads")
                                       .arg(header.fields.at(i).trimmed()));
    }
    columns.options = options.values();
    return columns;
}

class CsvReader {
public:
    CsvReader(Bank &bank, const Columns &columns, QString folder, qint64 maxPicture)
        : _bank(bank), _columns(columns), _folder(std::move(folder)), _maxPicture(maxPicture)
    {}

    void row(const Row &row)
    {
        const auto field = [&row](qsizetype column) {
            return column >= 0 && column < row.fields.size() ? row.fields.at(column).trimmed()
                                                             : QString();
        };
        bool blank = true;
        for (const QString &value : row.fields)
            blank = blank && value.trimmed().isEmpty();
        if (blank)
            return;
        ++_bank.questionsMet;

        BankQuestion question;
        question.line = row.line;
        question.text = field(_columns.question);
        if (question.text.isEmpty()) {
            _bank.skip(row.line, QStringLiteral("no question text"));
            return;
        }
        QList<int> numbers; // the option number of each option kept
        for (qsizetype i = 0; i < _columns.options.size(); ++i) {
            const QString option = field(_columns.options.at(i));
            if (!option.isEmpty()) {
                question.options.append(BankOption::of(option, false));
                numbers.append(int(i) + 1);
            }
        }
        if (question.options.size() < 2) {
            _bank.skip(row.line, QStringLiteral("fewer than two options"));
            return;
        }
        const QString correct = field(_columns.correct);
        qsizetype index = -1;
        bool isNumber = false;
        const int number = correct.toInt(&isNumber);
        if (isNumber)
            index = numbers.indexOf(number);
        for (qsizetype i = 0; index < 0 && i < question.options.size(); ++i)
            if (question.options.at(i).text == correct)
                index = i;
        if (index < 0) {
            _bank.skip(row.line,
                       correct.isEmpty()
                           ? QStringLiteral("no correct option given")
                           : QStringLiteral("correct answer \"%1\" names no option").arg(correct));
            return;
        }
        question.options[index].isCorrect = true;

        const QString duration = field(_columns.duration);
        if (!duration.isEmpty()) {
            bool ok = false;
            question.duration = duration.toLongLong(&ok);
            if (!ok || question.duration <= 0) {
                _bank.warn(row.line, QStringLiteral("time limit \"%1\" is not a whole number of "
                                                    "seconds; the default is used")
                                         .arg(duration));
                question.duration = 0;
            }
        }
        if (const QString picture = field(_columns.picture); !picture.isEmpty())
            question.picture = readPicture(picture, row.line);
        question.quiz = field(_columns.quiz);
        _bank.category(field(_columns.category)).questions.append(std::move(question));
    }

private:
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
    const Columns &_columns;
    QString _folder;
    qint64 _maxPicture;
};

} // namespace

Bank readCsv(const QByteArray &bytes, const QString &fileName, const QString &folder,
             qint64 maxPicture)
{
    Bank bank(fileName);
    const QString text = bank.decode(bytes);
    CsvRecords records(text, separatorOf(text));
    const std::optional<Row> header = records.next(fileName);
    if (!header)
        throw BankReadError(fileName, QStringLiteral("empty: no header row"));
    const Columns columns = columnsOf(*header, bank);
    const auto require = [&](qsizetype column, const char *name) {
        if (column < 0)
            throw BankReadError(
                fileName, 1, 0,
                QStringLiteral("the header row has no \"%1\" column").arg(QLatin1String(name)));
    };
    require(columns.question, "Question");
    require(columns.options.size() >= 2 ? 0 : -1, "Option 1\" and \"Option 2");
    require(columns.correct, "Correct");

    CsvReader reader(bank, columns, folder, maxPicture);
    while (const std::optional<Row> row = records.next(fileName))
        reader.row(*row);
    return bank;
}
