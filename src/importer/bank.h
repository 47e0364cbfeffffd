#pragma once

#include "data/asset_bundle.h"
#include "data/option.h"
#include "importer/bank_progress.h"
#include "importer/bank_text.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>

// A picture as a bank carries it. The name comes from the bank and is not to
// be trusted: it may hold any path.
struct BankPicture {
    QString name;
    QByteArray data;
};

// One option of a question as a bank gives it.
struct BankOption {
    QString text;
    bool isCorrect = false;
    std::optional<BankPicture> picture; // shown in the option; its text is the caption
    QString explanation;                // feedback for choosing it

    static BankOption of(QString text, bool isCorrect,
                         std::optional<BankPicture> picture = std::nullopt)
    {
        BankOption option;
        option.text = std::move(text);
        option.isCorrect = isCorrect;
        option.picture = std::move(picture);
        return option;
    }
};

// One question read from a bank: multiple choice or true/false, the kinds the
// app plays.
struct BankQuestion {
    // The most options a question is read with: a question of more is skipped, and
    // its options are not all held in memory.
    static constexpr qsizetype maxOptions = 64;

    qsizetype line = 0; // where it starts in its file, from 1
    QString text;
    QList<BankOption> options;
    qint64 duration = 0; // seconds; 0 takes the import's default
    std::optional<BankPicture> picture;
    QString quiz;                 // the quiz it goes in, by title; empty for its category's quiz
    bool multipleAnswers = false; // "select all that apply"
    QString explanation;          // why the right answer is right
    // The bank's authors let its options be shown in any order (most write the
    // right one first).
    bool shuffleOptions = false;
    qsizetype order = 0; // among the questions kept from its file, from 0
};

// What whoever reads a bank asks of the reading.
struct ReadLimits {
    // Where the reading has come, and whether it is to stop; none when nobody asks.
    BankProgress *progress = nullptr;
    // The reading stops once the questions kept would surely make a quiz file of
    // more bytes than this: the folder could not be read, and the rest of the bank
    // would only be held in memory to no end.
    qint64 quizFileBytes = AssetBundle::maxFileSize;
    // What Qt's HTML and Markdown readers may spend on the bank's texts.
    qint64 textMicroseconds = BankText::Bounds::bankMicroseconds;
};

// The questions of one category of a bank, in file order.
struct BankCategory {
    QString path; // as the bank names it ("$course$/top/Science"); empty for the file's own
    QString name; // shown: the last part of the path
    QList<BankQuestion> questions;
};

// What one file held: its categories in order of first use, and what was
// skipped or dropped on the way, one line each ("FILE:LINE: skipped: ...").
struct Bank {
    // The most warnings listed; the others are counted.
    static constexpr qsizetype maxWarnings = 100000;

    QString file; // as named to the importer
    QList<BankCategory> categories;
    QStringList warnings;
    qsizetype unlistedWarnings = 0; // beyond maxWarnings
    // What Qt's HTML and Markdown readers may still spend on the bank's texts.
    BankText::Budget textBudget;
    // Questions of the format met, kept or skipped: none means the file is no
    // question bank at all.
    qsizetype questionsMet = 0;
    // Where the first byte that is not UTF-8 stands, when the text had any.
    qsizetype badByteLine = 0;
    qsizetype badByteColumn = 0;
    // Categories by path, for banks of many.
    QHash<QString, qsizetype> categoryIndex;
    ReadLimits limits;
    // The fewest bytes the questions kept make in the quiz file, and the records of
    // the quizzes their categories make (one each at least; a category of the same
    // path in another bank is the same one).
    qint64 questionsFloor = 0;
    qint64 quizzesFloor = 0;
    qsizetype kept = 0;
    // Where the reading stopped, its question the last kept, because the questions
    // kept already make more than limits.quizFileBytes; 0 when it read to the end.
    qsizetype stoppedAtLine = 0;

    explicit Bank(QString fileName, const ReadLimits &limits = {});

    // Keeps the question in the category of that path, and stops the reading when
    // the questions kept would surely make more than limits.quizFileBytes.
    void keep(const QString &categoryPath, BankQuestion &&question);
    bool stopped() const { return stoppedAtLine > 0; }
    // The reader is at `position` of `size` of its file: tells limits.progress,
    // and throws BankReadCancelled once the reading is cancelled.
    void reached(qint64 position, qint64 size) const
    {
        if (limits.progress)
            limits.progress->at(position, size);
    }

    // The category of that path, made on first use; an empty path is the
    // category named after the file.
    BankCategory &category(const QString &path);
    void warn(qsizetype line, const QString &what);
    // A warning line as it is, "FILE:LINE:COLUMN: ...".
    void note(const QString &line);
    // A text of the bank as plain text (BankText::toPlainText within textBudget), with a
    // warning at `line` when its markup was beyond the bounds, and once when the budget
    // ran out.
    BankText::Converted plain(const QString &text, BankText::Format format, qsizetype line);
    // The warnings, with a last line for those not listed.
    QStringList allWarnings() const;
    // "skipped: <reason>"
    void skip(qsizetype line, const QString &reason);
    // "skipped: <kind> is not multiple choice or true/false"
    void skipKind(qsizetype line, const QString &kind);

    // The bytes of a text file (GIFT, Aiken, CSV) as text: UTF-16 when they
    // open with its byte-order mark, else UTF-8. Byte-order marks go wherever
    // they stand (files joined into one keep theirs inside), as they are never
    // part of a question. Bytes that are not UTF-8 become U+FFFD, with one
    // warning at the first that has any, by line and column.
    QString decode(const QByteArray &bytes);
};

// The last part of a category path; "//" stands for a slash within a name.
QString categoryName(const QString &path);

// A file that cannot be read at all; the message says where and what
// ("bank.xml:12:5: ...").
class BankReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // "FILE:LINE:COLUMN: reason", or "FILE:LINE: reason" when column is 0.
    BankReadError(const QString &file, qsizetype line, qsizetype column, const QString &reason);
    BankReadError(const QString &file, const QString &reason);
};
