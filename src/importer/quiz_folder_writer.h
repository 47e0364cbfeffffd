#pragma once

#include "data/asset_bundle.h"
#include "data/category.h"
#include "data/quiz.h"
#include "importer/bank.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>

struct ImportOptions {
    qint64 duration = 30; // seconds, for a question whose bank gives none
    qsizetype questionsPerQuiz =
        0; // split a category's quiz into quizzes of at most this; 0: never
    // Options the bank lets be shown in any order are written shuffled, each
    // question's the same way on every import; unless this is set.
    bool keepOptionOrder = false;
};

// The content of a quiz folder made from banks: each category gets one quiz of
// its questions in file order (per "Quiz" title for a spreadsheet), split when
// asked, described by where it came from ("From a.gift, category Space"). Ids depend only on the
// input, so the same input gives the same bytes: a category's id is a hash of its path (it stays
// when categories are added or reordered), a quiz's id its place in its category from 1.
struct QuizFolder {
    QList<Category> categories;
    QList<Quiz> quizzes;
    QList<BankPicture> pictures; // by their asset paths, "assets/images/name.png"
    QStringList warnings;        // the banks' own, in order
    // Where each question of the quizzes, in their order, stood among those kept from
    // the banks: the bank's place and the question's (BankQuestion::order).
    QList<std::pair<qsizetype, qsizetype>> fileOrder;
    // "FILE:LINE" when the reading of a bank stopped there: what was kept already
    // makes a quiz file larger than the app reads (ReadLimits), and the rest was
    // not read.
    QString stoppedAt;
    // The banks have more categories than a folder can number: those after were
    // left out.
    bool categoriesLeftOut = false;

    static QuizFolder assemble(const QList<Bank> &banks, const ImportOptions &options);

    // The two data files as the app reads them: one record a line.
    QByteArray categoryJson() const;
    QByteArray quizJson() const;

    // The sizes of the two data files, and how many questions, taken in the order
    // of their files, a folder of at most `limit` bytes a file would hold.
    struct Fit {
        qint64 quizBytes = 0;
        qint64 categoryBytes = 0;
        qsizetype questions = 0;
        qsizetype fitting = 0; // the first questions of the banks that fit
        bool fits() const { return fitting == questions; }
    };
    Fit fit(qint64 limit) const;

    // Writes `folder`/assets/data/category.json, quiz.json and the pictures
    // under `folder`/assets/images/. The folder appears whole or not at all:
    // all is written beside it first and renamed into place. An existing
    // folder is refused unless it is empty, or `replace` is set, when it is
    // replaced whole. A folder whose data files would be larger than `limit`
    // bytes each (the most the app and the checker read), or that lacks what a
    // bank stopped short of, is refused with how many questions fit. Throws
    // QuizFolderError.
    void write(const QString &folder, bool replace = false,
               qint64 limit = AssetBundle::maxFileSize) const;
};

// A quiz folder that cannot be written; the message names the place.
class QuizFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture's name from a bank, made safe to write: its last path part, only
// ASCII letters, digits, '.', '-' and '_' (others become '_'), no leading dot,
// at most 80 characters; "picture" when nothing is left.
QString safePictureName(const QString &untrusted);
