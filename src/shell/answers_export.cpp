/*
 * Gathers every stored answer as CSV in memory and writes it to the target only once reading has
 * succeeded, so a failed read leaves the target untouched. The store is closed before the writing
 * starts.
 */
#include "shell/answers_export.h"

#include "data/answers_csv.h"
#include "data/error_text.h"
#include "data/quiz_store.h"
#include "shell/app_startup.h"
#include "shell/history_export.h"

#include <cstdio>
#include <exception>

int AnswersExport::run(const QString &settingsFile, const QString &target)
{
    if (const auto error = AppStartup::waitFor(QuizStore::initPrefs(settingsFile))) {
        std::fprintf(stderr, "brainhop: cannot open the settings store: %s\n",
                     qUtf8Printable(*error));
        return 1;
    }
    // With no answers stored, the output is still this header.
    QByteArray csv = AnswersCsv::header();
    try {
        // The rows are appended to csv by reference, so the wait must finish before csv is used; a
        // failure it rethrows lands in the catch below.
        QuizStore()
            .forEachStoredAnswer([&csv](const AnswerRow &row) { csv += AnswersCsv::row(row); })
            .waitForFinished();
    } catch (...) {
        QuizStore::closePrefs();
        std::fprintf(stderr, "brainhop: the answers kept beside %s cannot be read: %s\n",
                     qUtf8Printable(settingsFile),
                     qUtf8Printable(errorText(std::current_exception())));
        return 1;
    }
    // What the records could not take said in the window is said here instead.
    if (const QString notice = QuizStore::takeHistoryNotice(); !notice.isEmpty())
        std::fprintf(stderr, "brainhop: %s\n", qUtf8Printable(notice));
    QuizStore::closePrefs();
    return HistoryExport::write(target, csv, QStringLiteral("the answers"));
}
