#pragma once

#include <QHashFunctions>
#include <QString>

// Which question an answer was given to, the same across edits of its quiz file for as long
// as the question stays in its quiz and keeps its text: its category, its quiz, and a hash
// of its text as read (textHash). A question whose text is edited is another question from
// then on, with no past; its options, picture and place in the file may change freely.
struct QuestionIdentity {
    qint64 categoryId = 0;
    qint64 quizId = 0;
    QString textHash;

    // The text normalised (Unicode composed form, case folded, every run of white space one
    // space, none at either end) and hashed: SHA-256, its first 16 hexadecimal digits.
    static QString hashOf(const QString &text);

    friend bool operator==(const QuestionIdentity &, const QuestionIdentity &) = default;
};

inline size_t qHash(const QuestionIdentity &question, size_t seed = 0)
{
    return qHashMulti(seed, question.categoryId, question.quizId, question.textHash);
}
