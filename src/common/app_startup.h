#pragma once

#include <QFuture>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QQmlApplicationEngine;

// The start-up sequence: platform, fonts and locale, then the settings store,
// and only when it is open the root view. main() only calls run().
class AppStartup {
public:
    // The whole sequence; returns the process's exit status. The command line
    // comes first (CommandLine). A store that cannot be opened is reported on
    // stderr and ends the process with status 1, before any window exists.
    static int run(int argc, char *argv[]);

    // Process-wide settings that need the application object but no window:
    // the Basic controls style, the fonts, the en_US locale, left-to-right layout.
    static void prepare();

    // Registers every font file (*.ttf, *.otf) in `folder` and returns the
    // families they hold. A file that does not load is warned about and skipped.
    static QStringList registerFonts(const QString &folder = QStringLiteral(":/assets/fonts"));

    // Runs the event loop until `opening` completes; returns its error text if it failed.
    static std::optional<QString> waitFor(QFuture<void> opening);

    // The window opens at 1200x900, or the screen's available area where that is smaller.
    static QSize windowSize(const QSize &available);
    // At least 800x600, unless the available area itself is smaller.
    static QSize minimumWindowSize(const QSize &available);

    // Loads the root view into `engine`, sized for the primary screen.
    // False when the view could not be made.
    static bool showRoot(QQmlApplicationEngine &engine);

    static QUrl rootUrl() { return QUrl(QStringLiteral("qrc:/Brainhop/screens/BrainhopApp.qml")); }
};
