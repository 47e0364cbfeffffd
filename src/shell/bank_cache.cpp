/*
 * Turns a loaded question bank into a quiz folder under the user's cache directory and words a
 * short report on the result. import() takes its destination from folderFor(), and note() formats
 * the value that import() returns. Nothing is remembered between calls except the folder on disk.
 */
#include "shell/bank_cache.h"

#include "importer/quiz_folder_writer.h"

#include <QCryptographicHash>
#include <QStandardPaths>

namespace BankCache {

QString folderFor(const QString &realPath)
{
    // The digest has 64 hex digits and the first 32 name the folder, so one path gives the same
    // folder at each start.
    const QByteArray hash =
        QCryptographicHash::hash(realPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Brainhop/banks/") + QString::fromLatin1(hash);
}

Imported import(const BankFile::Loaded &bank)
{
    // Reading and assembling come before write(), so an exception from either leaves an earlier
    // import as it was.
    const QuizFolder content = QuizFolder::assemble({BankFile::read(bank)}, ImportOptions{});
    Imported imported{folderFor(bank.path), content.warnings, 0};
    content.write(imported.folder, true);
    for (const Quiz &quiz : content.quizzes)
        imported.questions += quiz.questions.size();
    return imported;
}

QString note(const Imported &imported, const QString &shownName)
{
    if (imported.warnings.isEmpty())
        return {};
    constexpr qsizetype shown = 3;
    QString text =
        QStringLiteral("%1: %2 imported; %3:")
            .arg(shownName,
                 imported.questions == 1 ? QStringLiteral("1 question")
                                         : QStringLiteral("%1 questions").arg(imported.questions),
                 imported.warnings.size() == 1
                     ? QStringLiteral("1 warning")
                     : QStringLiteral("%1 warnings").arg(imported.warnings.size()));
    // With 5 warnings, the first 3 are listed and the closing line counts the other 2; with
    // exactly 3 there is no closing line.
    for (qsizetype i = 0; i < std::min(shown, imported.warnings.size()); ++i)
        text += QLatin1Char('\n') + imported.warnings.at(i);
    if (imported.warnings.size() > shown)
        text += QStringLiteral("\n… and %1 more; brainhop-import lists them all.")
                    .arg(imported.warnings.size() - shown);
    return text;
}

} // namespace BankCache
