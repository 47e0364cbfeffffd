#pragma once

#include "data/category.h"
#include "data/quiz.h"
#include "importer/bank.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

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

    static QuizFolder assemble(const QList<Bank> &banks, const ImportOptions &options);

    // The two data files as the app reads them: one record a line.
    QByteArray categoryJson() const;
    QByteArray quizJson() const;

    // Writes `folder`/assets/data/category.json, quiz.json and the pictures
    // under `folder`/assets/images/. The folder appears whole or not at all:
    // all is written beside it first and renamed into place. An existing
    // folder is refused unless it is empty, or `replace` is set, when it is
    // replaced whole. Throws QuizFolderError.
    void write(const QString &folder, bool replace = false) const;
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
