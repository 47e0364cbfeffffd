#pragma once

#include <QFuture>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class CommandLine;
class QQmlApplicationEngine;
class QQuickWindow;

// The start-up sequence: platform, fonts and locale, then the settings store,
// and only when it is open the root view. main() only calls run().
class AppStartup {
public:
    // The whole sequence; returns the process's exit status. The command line
    // comes first (CommandLine), before the graphical application and its
    // display. A display or a store that cannot be opened is reported on stderr
    // and ends the process with status 1, before the app's window exists (see
    // openSettings() for a file that does not parse).
    static int run(int argc, char *argv[]);

    // Process-wide settings that need the application object but no window, all
    // at once: the Basic controls style, the fonts, the en_US locale, left-to-right
    // layout. For tools and tests; run() loads the fonts later.
    static void prepare();

    // --- start-up speed and memory ---
    // Large blocks, pictures above all, get pages of their own from the system and
    // give them back when freed: the C library's threshold for that stays at its
    // starting 128 kB instead of rising to the largest block freed so far, after
    // which pictures would be cut out of the heap and the holes they leave would
    // stay resident. First thing in the process.
    static void keepLargeBlocksMapped();
    // The style, the theme's family as the default font, the locale and the layout
    // direction: what the splash screen's first frame needs, and no font file.
    static void prepareStyleAndLocale();
    // Once `window` has drawn its first frame: starts the pages' background, registers
    // the fonts and sets the root's firstFrameShown, which makes what the first frame
    // did not need.
    static void finishAfterFirstFrame(QQuickWindow *window);
    // Picks Qt Quick's software scene graph where OpenGL would only be a software
    // rasteriser (no graphics device, or a rasteriser that says so); an explicit
    // QT_QUICK_BACKEND or QSG_RHI_BACKEND of the user's stands. Before any window.
    static void chooseSceneGraph();
    // Whether OpenGL on this system would be drawn in software.
    static bool softwareOpenGl();
    // The GL_RENDERER string of a context made for the purpose; empty without OpenGL.
    static QString openGlRenderer();
    // Whether a GL_RENDERER string names a software rasteriser (empty: no OpenGL).
    static bool isSoftwareRasteriser(const QString &renderer);

    // Reads the bank given on the command line into its cache folder off the interface
    // thread, the window showing how far it has come (BankOpening); then plays it. A bank
    // that does not read is a usage error, said on stderr and in the window, which then
    // offers "Quit" (exit status 2); "Cancel" ends the app (status 1) with nothing of the
    // bank written.
    static void openGivenBank(CommandLine &commandLine);

    // Opens the settings store at `settingsFile` (QuizStore::initPrefs). A file that does
    // not parse is reported in a window that offers to keep it aside and start a new
    // history; false when the store is not open in the end (the reason is on stderr).
    static bool openSettings(const QString &settingsFile);
    // Tells the window, through the content note, that finished attempts will not be kept
    // when the opened store cannot be written: its file, or the folder that holds it.
    static void noteUnwritableStore();
    // Without HOME, Qt would keep the settings under "/.config": HOME is set to the user's
    // home from the password database, so that the standard paths find it as with HOME set.
    static void findHomeWhenUnset();
    // Shows the window that says what is wrong with the settings file (`problem`) and
    // that "Start a new history" keeps it as `asideName`; true when that was chosen.
    static bool askToStartAfresh(const QString &problem, const QString &asideName);
    // Shows the window that says why the settings store cannot be opened (`problem`),
    // with "Quit" alone; returns once it is closed.
    static void tellCannotOpen(const QString &problem);

    // Runs the event loop until `opening` completes; returns its error text if it failed.
    static std::optional<QString> waitFor(QFuture<void> opening);

    // The window opens at 1200x900, or the screen's available area where that is smaller.
    static QSize windowSize(const QSize &available);
    // At least 800x600, unless the available area itself is smaller.
    static QSize minimumWindowSize(const QSize &available);
    // The primary screen's available area (1200x900 without a screen).
    static QSize availableSize();
    // The window as it opens on the primary screen, in device pixels: the size the
    // splash screen's background is made for ahead.
    static QSize openingPixels();

    // Loads the root view into `engine`, sized for the primary screen, and
    // finishes the start-up after its first frame. False when the view could not
    // be made.
    static bool showRoot(QQmlApplicationEngine &engine);

    static QUrl rootUrl() { return QUrl(QStringLiteral("qrc:/Brainhop/shell/BrainhopApp.qml")); }

private:
    // The settings problem window with `message` and what each way on does; true when
    // "Start a new history" was chosen (offered only when `canStartFresh`).
    static bool showSettingsProblem(const QString &message, const QString &wayOn,
                                    bool canStartFresh);
};
