#pragma once

#include "importer/bank_file.h"
#include "shell/bank_cache.h"

#include <QString>
#include <QStringList>

#include <optional>

// The app's command line:
//   brainhop                 plays the built-in quizzes
//   brainhop --assets DIR    plays the quizzes of the folder DIR
//   brainhop --assets FILE   plays the questions of a bank file (GIFT, Aiken,
//                            Moodle XML, CSV), imported into a cache folder
//   brainhop DIR | FILE      the same as with --assets
//   brainhop --export-history [--assets DIR] FILE
//                            writes the history as CSV to FILE ("-": standard output)
//   brainhop --export-answers [--assets DIR] FILE
//                            writes every answer kept as CSV to FILE
//   brainhop --help | --help-all | --version
// It is read before any application object exists, so that what shows no window
// (help, the version, a usage error) needs no display either. Help, the version
// and usage errors are printed here; the caller only ends the process with
// exitStatus when it is set. An option that needs no window gets its own field,
// and AppStartup::run acts on it before it makes the graphical application.
class CommandLine {
public:
    static constexpr int usageError = 2;

    // `arguments` as main() receives them, the program first. Qt's own options
    // (-platform NAME, -reverse, ...) are known here and left to the application
    // object, which takes them out of argv itself.
    static CommandLine parse(const QStringList &arguments);
    // argv decoded as QCoreApplication::arguments() decodes it.
    static QStringList arguments(int argc, const char *const argv[]);

    // Set when the process ends here: 0 after --help or --version, usageError
    // after an unknown option, a stray argument, or a DIR or FILE that does not
    // exist, is neither a folder nor a file, or does not read as a bank.
    std::optional<int> exitStatus;
    // The real path of DIR, or of the cache folder FILE was imported into;
    // empty for the built-in quizzes.
    QString quizFolder;
    // The real path of FILE; empty for a folder or the built-in quizzes.
    QString bankFile;
    // FILE read and its format told; its questions are read by importBank().
    std::optional<BankFile::Loaded> bank;
    // What the import of FILE skipped or dropped, and the note on it for the screen.
    QStringList importWarnings;
    QString importNote;
    // The value of Qt's -platform, empty when it is not given.
    QString platform;
    // FILE of --export-history or --export-answers, never empty then; empty when the app is
    // to be played.
    QString exportFile;
    // Which of the two: the answers rather than the history.
    bool exportAnswers = false;

    // The settings file that keeps the history of the quizzes played: the
    // user's own for the built-in quizzes, one of the folder's own for DIR
    // (and FILE's own, by its real path), so that the history never names a
    // quiz of the other bank.
    QString settingsFile() const;

    // Under --assets FILE, once FILE is imported into its cache folder (the start-up
    // does it once the window is up, see BankOpening): sets quizFolder and what the
    // import skipped, and lets go of the file's bytes.
    void useImport(const BankCache::Imported &imported);
    // Under --assets FILE, when FILE is not well formed or its folder cannot be
    // written: prints the usage error, and lets go of the file's bytes.
    void refuseBank(const QString &why);
    // What to play as given, "--assets FILE" or FILE, for messages.
    QString named() const { return _named; }

    // Under --assets, makes DIR the root of the assets (the app's own pictures
    // stay at hand for what it lacks), and writes to stderr what of its two data
    // files does not read, in the words the screens show, and what the import
    // of FILE skipped (also noted on the screen). Nothing for the built-in
    // quizzes.
    void useQuizFolder() const;

private:
    QString _named; // what to play as given, "--assets FILE" or FILE, for messages
};
