/*
 * Turns a header row into column indexes, and explains what is wrong when the row does not name
 * enough. parseMapping reads a layout given by hand; columnsOf applies it first, then matches the
 * names left over by the table and then by the option patterns. Header names are compared as
 * normalized leaves them. An index of -1 stands for no column throughout. missing takes the result
 * of columnsOf and returns either an empty string or a message, with a guessed mapping in the
 * syntax parseMapping reads.
 */
#include "importer/csv_header.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <iterator>

namespace CsvHeader {

namespace {

// The most option columns read: the places between are kept, gaps and all.
constexpr int maxOptions = 64;

// Names must be written as normalized leaves them: an entry with a capital, a space or an
// underscore would match no header.
struct Named {
    const char *name; // normalized
    Role role;
};

// The names of the table, normalized. "Correct" and "Right" are the key, unless
// the other options stand in "Incorrect 1"... columns: then they hold the right
// option's text.
constexpr std::array<Named, 29> table{{
    {"question", Role::Question},
    {"questiontext", Role::Question},
    {"prompt", Role::Question},
    {"answers", Role::Options},
    {"options", Role::Options},
    {"choices", Role::Options},
    {"correct", Role::Correct},
    {"answer", Role::Correct},
    {"correctanswer", Role::Correct},
    {"key", Role::Correct},
    {"right", Role::Correct},
    {"answerkey", Role::Correct},
    {"explanation", Role::Explanation},
    {"feedback", Role::Explanation},
    {"generalfeedback", Role::Explanation},
    {"category", Role::Category},
    {"title", Role::Quiz},
    {"quiz", Role::Quiz},
    {"time", Role::Duration},
    {"seconds", Role::Duration},
    {"duration", Role::Duration},
    {"timelimit", Role::Duration},
    {"timelimitsec", Role::Duration},
    {"image", Role::Picture},
    {"picture", Role::Picture},
    {"type", Role::Type},
    {"questiontype", Role::Type},
    {"timelimitseconds", Role::Duration},
    {"quiztitle", Role::Quiz},
}};

// In the order of Role, because roleNamed casts the index to the enum: "duration" at index 6 is
// Role::Duration. A role added to one has to be added at the same place in the other.
constexpr std::array<const char *, 9> roleNames{
    "question", "options",  "correct", "explanation", "category",
    "quiz",     "duration", "picture", "type",
};

std::optional<Role> roleNamed(QStringView name)
{
    for (std::size_t i = 0; i < roleNames.size(); ++i)
        if (name == QLatin1String(roleNames[i]))
            return Role(i);
    return std::nullopt;
}

// "one" ... "ten" as numbers, for "wrong_one", "wrong_two"...
int wordNumber(QStringView word)
{
    static constexpr std::array<const char *, 10> words{"one", "two",   "three", "four", "five",
                                                        "six", "seven", "eight", "nine", "ten"};
    for (std::size_t i = 0; i < words.size(); ++i)
        if (word == QLatin1String(words[i]))
            return int(i) + 1;
    bool ok = false;
    const int number = word.toInt(&ok);
    return ok && number > 0 && number <= maxOptions ? number : 0;
}

// An option column's place among the options: "Option 2", "option2", "Answer 2",
// "Choice 2", "2" (2), "Option B" or "B" (2); 0 for none, or past maxOptions.
int optionNumber(const QString &n)
{
    // The prefix is optional but the digits are not: "2" and "answer2" match, while "answer" alone
    // is left to the table as the key.
    static const QRegularExpression numbered(QStringLiteral("^(option|answer|choice)?([0-9]+)$"));
    static const QRegularExpression lettered(QStringLiteral("^(option|choice)?([a-j])$"));
    if (const auto match = numbered.match(n); match.hasMatch()) {
        const int number = match.captured(2).toInt();
        return number <= maxOptions ? number : 0;
    }
    // "optionc" captures "c", and 'c' - 'a' + 1 is 3; the pattern stops at j, so letters give 1 to
    // 10.
    if (const auto match = lettered.match(n); match.hasMatch())
        return match.captured(2).at(0).unicode() - 'a' + 1;
    return 0;
}

// A wrong option's column: "wrong_one", "Wrong 2", "Incorrect 1", "Distractor 3"; 0 for none.
int wrongNumber(const QString &n)
{
    static const QRegularExpression wrong(
        QStringLiteral("^(wrong|incorrect|wronganswer|incorrectanswer|distractor)([a-z0-9]+)$"));
    const auto match = wrong.match(n);
    return match.hasMatch() ? wordNumber(match.captured(2)) : 0;
}

QString quotedNames(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    return quoted.join(QStringLiteral(", "));
}

} // namespace

QString normalized(QStringView name)
{
    QString n;
    n.reserve(name.size());
    // "Time limit (sec)" becomes "timelimitsec". Letters outside ASCII stay, and a name made of
    // punctuation alone becomes empty, which columnsOf passes over.
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            n += c.toLower();
    return n;
}

// Works part by part and gives up at the first bad one, so the message names that part and no half
// mapping is returned. `error` is written without a check and must point to a string; it is left
// alone on success.
std::optional<Mapping> parseMapping(const QString &spec, QString *error)
{
    Mapping mapping;
    for (const QString &part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        // Without a '=' the index is -1 and left(-1) returns the whole part, so "question" alone
        // does name a role; the test of `equals` below is what rejects it.
        const QString name = part.left(equals).trimmed().toLower();
        const auto role = roleNamed(name);
        if (equals < 0 || !role) {
            *error = QStringLiteral("\"%1\": expected ROLE=COLUMN, ROLE one of question, options, "
                                    "correct, explanation, category, quiz, duration, picture, type")
                         .arg(part.trimmed());
            return std::nullopt;
        }
        QStringList columns;
        for (const QString &column : part.mid(equals + 1).split(QLatin1Char('|')))
            if (!column.trimmed().isEmpty())
                columns.append(column.trimmed());
        if (columns.isEmpty() || (*role != Role::Options && columns.size() > 1)) {
            *error = QStringLiteral("\"%1\": %2")
                         .arg(part.trimmed(), columns.isEmpty()
                                                  ? QStringLiteral("names no column")
                                                  : QStringLiteral("only options names several "
                                                                   "columns"));
            return std::nullopt;
        }
        mapping.append({*role, columns});
    }
    if (mapping.isEmpty()) {
        *error = QStringLiteral("names no column");
        return std::nullopt;
    }
    return mapping;
}

// Works in three steps: the hand mapping, then the names it left, then the choice of where the
// options come from. The last has to wait for the whole header, because the meaning of a "Correct"
// column depends on which option columns stand beside it.
Columns columnsOf(const QStringList &header, const Mapping &mapping)
{
    Columns columns;
    QMap<int, qsizetype> numbered; // option number -> column
    QMap<int, qsizetype> wrong;    // wrong option number -> column
    qsizetype rightText = -1;      // "right_answer"
    // Gives the field of `columns` to fill for a role. Options leads to optionCell, as a single
    // column under that role holds the options in one cell; several columns are gathered in
    // mappedOptions instead.
    const auto slot = [&columns](Role role) -> qsizetype * {
        switch (role) {
        case Role::Question:
            return &columns.question;
        case Role::Correct:
            return &columns.correct;
        case Role::Explanation:
            return &columns.explanation;
        case Role::Category:
            return &columns.category;
        case Role::Quiz:
            return &columns.quiz;
        case Role::Duration:
            return &columns.duration;
        case Role::Picture:
            return &columns.picture;
        case Role::Type:
            return &columns.type;
        case Role::Options:
            return &columns.optionCell;
        }
        return nullptr;
    };
    // The first column to claim a field keeps it. As the mapping runs before the table, a column
    // mapped by hand wins over one the table knows: with question=Stem, a "Question" column gets
    // the warning.
    const auto take = [&](qsizetype *column, qsizetype i) {
        if (*column >= 0)
            columns.warnings.append(QStringLiteral("column \"%1\" given twice; the first is read")
                                        .arg(header.at(i).trimmed()));
        else
            *column = i;
    };

    QList<bool> mapped(header.size(), false);
    QList<qsizetype> mappedOptions;
    const QList<QString> names = [&] {
        QList<QString> list;
        for (const QString &name : header)
            list.append(normalized(name));
        return list;
    }();
    for (const auto &[role, wanted] : mapping) {
        for (const QString &want : wanted) {
            const qsizetype i = names.indexOf(normalized(want));
            if (i < 0) {
                columns.warnings.append(
                    QStringLiteral("--columns names \"%1\", which the header row lacks").arg(want));
                continue;
            }
            mapped[i] = true;
            // Several names keep the order of the mapping, not of the header: options=C|A puts
            // column C first, so place 1 of a key is column C.
            if (role == Role::Options && wanted.size() > 1)
                mappedOptions.append(i);
            else
                take(slot(role), i);
        }
    }

    for (qsizetype i = 0; i < header.size(); ++i) {
        // Added before any column is passed over, so that missing can look up names in `found` by
        // column index.
        columns.found.append(header.at(i).trimmed());
        const QString &n = names.at(i);
        if (mapped.at(i) || n.isEmpty())
            continue;
        const auto named = std::find_if(table.begin(), table.end(), [&n](const Named &entry) {
            return n == QLatin1String(entry.name);
        });
        // The table goes first, then option numbers, then wrong options. A number already taken
        // falls through: with "Option 2" and then "B", the second column ends in the ignored
        // warning.
        if (named != table.end()) {
            take(slot(named->role), i);
        } else if (const int number = optionNumber(n); number > 0 && !numbered.contains(number)) {
            numbered.insert(number, i);
        } else if (const int number = wrongNumber(n); number > 0 && !wrong.contains(number)) {
            wrong.insert(number, i);
        } else if (n == u"rightanswer" || n == u"correctanswertext") {
            take(&rightText, i);
        } else {
            columns.warnings.append(
                QStringLiteral("column \"%1\" ignored: not a column this importer reads")
                    .arg(header.at(i).trimmed()));
        }
    }

    // One source of options wins: the mapping, else the numbered columns, else the wrong options
    // with the right one put before them.
    if (!mappedOptions.isEmpty()) {
        columns.options = mappedOptions;
    } else if (!numbered.isEmpty()) {
        // Numbered or lettered, the numbers are the options' places, gaps and all.
        columns.options.fill(-1, numbered.lastKey());
        // Options 1, 2 and 4 in columns 3, 4 and 5 give {3, 4, -1, 5}, so place 4 of a key still
        // means "Option 4".
        for (auto it = numbered.cbegin(); it != numbered.cend(); ++it)
            columns.options[it.key() - 1] = it.value();
    } else if (!wrong.isEmpty()) {
        // The right option in a column of its own, then the wrong ones: "right_answer",
        // or "Correct" beside "Incorrect 1"...
        if (rightText < 0 && columns.correct >= 0) {
            rightText = columns.correct;
            // The column holds an option's text rather than a key, so it gives up its role as the
            // key. "Question", "Correct", "Incorrect 1", "Incorrect 2" ends as options {1, 2, 3}
            // with rightOption 0 and no key column.
            columns.correct = -1;
        }
        if (rightText >= 0) {
            columns.options.append(rightText);
            columns.rightOption = 0;
        }
        // QMap gives its values in key order, so the wrong options follow their numbers whatever
        // their order in the header; gaps close up here.
        columns.options += wrong.values();
    }
    // Leaving both set would make the row reader gather options from the cell and from the
    // columns.
    if (!columns.options.isEmpty() && columns.optionCell >= 0) {
        columns.warnings.append(QStringLiteral("column \"%1\" ignored: the options have columns "
                                               "of their own")
                                    .arg(header.at(columns.optionCell).trimmed()));
        columns.optionCell = -1;
    }
    return columns;
}

QString missing(const Columns &columns)
{
    QStringList lacks;
    if (columns.question < 0)
        lacks.append(QStringLiteral("no column holds the question (\"Question\")"));
    // Gaps stand in the list as -1 and do not count: a lone "Option 2" gives two entries but one
    // real column, too few for a question.
    const bool hasOptions =
        columns.optionCell >= 0 || std::count_if(columns.options.cbegin(), columns.options.cend(),
                                                 [](qsizetype column) { return column >= 0; }) >= 2;
    if (!hasOptions)
        lacks.append(QStringLiteral("no columns hold the options (\"Option 1\", \"Option 2\"...)"));
    if (columns.correct < 0 && columns.rightOption < 0)
        lacks.append(QStringLiteral("no column gives the right answer (\"Correct\")"));
    if (lacks.isEmpty())
        return {};

    // A line that would map the columns found, guessed. The columns already read
    // keep their roles; else the question is the first column left, the key the
    // one named like a key ("correct_option_ids", "Solution") or else the last
    // one left, and the options the columns between.
    const QStringList &found = columns.found;
    QString suggestion;
    if (found.size() >= 4) {
        // Filled just when the options found are enough. A lone option column is not kept, so it
        // goes back among the columns left and can be guessed anew.
        QList<qsizetype> options;
        if (columns.optionCell >= 0)
            options.append(columns.optionCell);
        else if (hasOptions)
            std::copy_if(columns.options.cbegin(), columns.options.cend(),
                         std::back_inserter(options), [](qsizetype column) { return column >= 0; });
        const auto other = [&columns, &options](qsizetype i) {
            return i == columns.question || i == columns.correct || i == columns.category ||
                   i == columns.quiz || i == columns.explanation || i == columns.duration ||
                   i == columns.picture || i == columns.type || options.contains(i);
        };
        QList<qsizetype> left;
        for (qsizetype i = 0; i < found.size(); ++i)
            if (!other(i))
                left.append(i);
        const qsizetype question =
            columns.question >= 0 ? columns.question : left.value(0, found.size() - 1);
        left.removeOne(question);
        qsizetype key = columns.correct;
        if (key < 0) {
            // The likeliest name first: "topic_key" is less a key than "correct_option_ids".
            static constexpr std::array<const char *, 5> keyWords{"correct", "answer", "solution",
                                                                  "right", "key"};
            // Words outside, columns inside: a better word in a later column beats a weaker word
            // in an earlier one. With Stem, Opt X, Opt Y, correct_option_ids the question is Stem,
            // the key is the last column and the options are the two between.
            for (const char *word : keyWords) {
                const auto named = std::find_if(left.cbegin(), left.cend(), [&](qsizetype i) {
                    return normalized(found.at(i)).contains(QLatin1String(word));
                });
                if (named != left.cend()) {
                    key = *named;
                    break;
                }
            }
            if (key < 0)
                key = left.value(left.size() - 1, found.size() - 1);
        }
        left.removeOne(key);
        if (options.isEmpty())
            options = left;
        QStringList optionNames;
        for (const qsizetype i : options)
            optionNames.append(found.at(i));
        suggestion =
            QStringLiteral("; map them with --columns \"question=%1,options=%2,correct=%3\"")
                .arg(found.at(question), optionNames.join(QLatin1Char('|')), found.at(key));
    }
    // One arg call fills the three places at once, so a column name that holds "%2" is not itself
    // replaced.
    return QStringLiteral("the header row names its columns in no way this importer knows: %1 "
                          "(found %2)%3")
        .arg(lacks.join(QStringLiteral(", ")), quotedNames(found), suggestion);
}

} // namespace CsvHeader
