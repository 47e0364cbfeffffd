#pragma once

#include "importer/bank_file.h"

#include <QString>
#include <QStringList>

// A question bank file played as it is: imported into a private folder of the
// user's cache, one folder per bank by the hash of its real path, which the
// app then plays as a quiz folder. Beside the folder, "<folder>.json" says what
// it was made from: the app's version, a SHA-256 of the bank's bytes, and what
// the import said. While both match and the folder's two data files are there,
// the folder is played again as it is, not imported anew.
namespace BankCache {

struct Imported {
    QString folder;       // the quiz folder made of the bank
    QStringList warnings; // what was skipped or dropped, "FILE:LINE: ..."
    qsizetype questions = 0;
    bool reused = false; // the folder of an earlier import of the same bytes
};

// The cache folder of the bank at `realPath`.
QString folderFor(const QString &realPath);
// The file beside it that says what the folder was made from.
QString stampFor(const QString &folder);

// Imports the bank loaded from its real path, replacing an earlier import of
// it, unless that earlier import was of the same bytes by the same version of
// the app. Throws BankReadError when it is not well formed, QuizFolderError
// when the cache folder cannot be written or would be larger than the app
// reads, BankReadCancelled when `progress` was cancelled before the folder was
// written (nothing of it is then left). Needs the QGuiApplication
// (BankFile::read); runs on any thread, one import of a bank at a time.
Imported import(const BankFile::Loaded &bank, BankProgress *progress = nullptr);

// A few lines for the screen: how much was imported and the first warnings.
QString note(const Imported &imported, const QString &shownName);

} // namespace BankCache
