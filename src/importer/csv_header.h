#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The header row of a spreadsheet bank: which column holds what, by a table of
// the names people give their columns (case, spaces and punctuation aside), or
// as `--columns` maps them.
namespace CsvHeader {

enum class Role {
    Question,
    Options, // several columns, or one cell of options split by ';' or '|'
    Correct, // the key: the right options by number, letter or text
    Explanation,
    Category,
    Quiz,
    Duration,
    Picture,
    Type,
};

// A layout given by hand: "question=Q,options=A|B|C,correct=Key".
using Mapping = QList<std::pair<Role, QStringList>>;

// Parses `--columns`; nothing, with the reason in `error`, when it is not one.
std::optional<Mapping> parseMapping(const QString &spec, QString *error);

struct Columns {
    qsizetype question = -1;
    qsizetype correct = -1; // the key column
    qsizetype explanation = -1;
    qsizetype category = -1;
    qsizetype quiz = -1;
    qsizetype duration = -1;
    qsizetype picture = -1;
    qsizetype type = -1;
    qsizetype optionCell = -1;  // one cell holding every option
    QList<qsizetype> options;   // one column an option, in option order
    qsizetype rightOption = -1; // in `options`: the one right by its column ("right_answer")
    QStringList warnings;       // "column \"X\" ignored: ..."
    QStringList found;          // every column's name as written
};

// The columns of a header row; `mapping` names those it maps by hand, the
// table the rest.
Columns columnsOf(const QStringList &header, const Mapping &mapping);

// What a header lacks to make questions ("no column gives the right
// answer"), with the columns it has and a `--columns` line that would map
// them; empty when it has what it needs.
QString missing(const Columns &columns);

// A header's name as the table compares it: letters and digits, lower case.
QString normalized(QStringView name);

} // namespace CsvHeader
