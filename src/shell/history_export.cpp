#include "shell/history_export.h"

#include "data/error_text.h"
#include "data/history_csv.h"
#include "data/quiz_store.h"
#include "shell/app_startup.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

int fail(const QString &what)
{
    std::fprintf(stderr, "brainhop: %s\n", qUtf8Printable(what));
    return 1;
}

} // namespace

int HistoryExport::run(const QString &settingsFile, const QString &target)
{
    if (const auto error = AppStartup::waitFor(QuizStore::initPrefs(settingsFile)))
        return fail(QStringLiteral("cannot open the settings store: %1").arg(*error));
    QByteArray csv;
    try {
        QList<QuizHistory> entries = QuizStore().loadQuizHistoryAsync().result();
        std::reverse(entries.begin(), entries.end()); // in the order played
        csv = HistoryCsv::write(entries);
    } catch (...) {
        QuizStore::closePrefs();
        return fail(QStringLiteral("the history in %1 cannot be read: %2")
                        .arg(settingsFile, errorText(std::current_exception())));
    }
    QuizStore::closePrefs();

    if (target == QLatin1String("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(csv) != csv.size() || !out.flush())
            return fail(QStringLiteral("the history cannot be written to standard output"));
        return 0;
    }
    // Replaced whole or not at all: a file read while it is written is never half of one.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
        return fail(QStringLiteral("the history cannot be written to %1: %2")
                        .arg(target, file.errorString()));
    return 0;
}
