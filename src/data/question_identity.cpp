#include "data/question_identity.h"

#include <QCryptographicHash>

QString QuestionIdentity::hashOf(const QString &text)
{
    // What a reader does not see as a change: the same letters composed otherwise, their
    // case, and the white space between words.
    const QString normal =
        text.normalized(QString::NormalizationForm_C).toCaseFolded().simplified();
    return QString::fromLatin1(
        QCryptographicHash::hash(normal.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}
