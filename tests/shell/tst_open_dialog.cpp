// The "Open…" dialog: what it lists of a folder and how, the keys that move through it, and
// how well every line of it reads, measured on the rendered window.

#include "data/quiz_store.h"
#include "navigation/open_request.h"
#include "screens/splash_screen_state.h"
#include "shell/content_opener.h"
#include "shell/folder_entries.h"
#include "shell/open_dialog_state.h"
#include "support/app_root.h"
#include "support/files.h"
#include "support/items.h"
#include "support/test_support.h"
#include "support/view_words.h"

#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;

namespace {

// The relative luminance of a colour as the contrast guidelines define it.
double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text as drawn in `area` of `image`: the colour most of the area has is
// its background, and the pixel farthest from it the ink of the glyphs.
double drawnContrast(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    if (counts.empty())
        return 0.0;
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
            return a.second < b.second;
        })->first;
    double best = 1.0;
    for (const auto &[colour, count] : counts)
        best = std::max(best, contrast(colour, background));
    return best;
}

// Files of known sizes and dates, with what the dialog leaves out beside them.
void writeFolder(const QString &root)
{
    const QDateTime date(QDate(2027, 1, 4), QTime(7, 51));
    // A question bank, padded with a comment line to its size.
    const QByteArray bank = "Which planet is the largest? {=Jupiter ~Mars ~Venus}\n//";
    const auto file = [&](const QString &name, qsizetype size) {
        const QByteArray bytes = name.endsWith(QLatin1String(".gift"))
                                     ? bank + QByteArray(size - bank.size(), 'x')
                                     : QByteArray(size, 'x');
        support::writeFile(root + '/' + name, bytes);
        QFile written(root + '/' + name);
        QVERIFY(written.open(QIODevice::ReadWrite));
        QVERIFY(written.setFileTime(date, QFileDevice::FileModificationTime));
    };
    file(QStringLiteral("planets.gift"), 2'345);
    file(QStringLiteral("Rivers.TXT"), 999);
    file(QStringLiteral("exam 10.csv"), 1'234'567);
    file(QStringLiteral("exam 9.csv"), 1);
    file(QStringLiteral("photo.png"), 40'000);
    file(QStringLiteral(".hidden.gift"), 10);
    file(QStringLiteral("science/assets/data/category.json"), 120);
    file(QStringLiteral("science/assets/data/quiz.json"), 4'500);
    file(QStringLiteral("science/assets/data/notes.md"), 20);
    QVERIFY(QDir(root).mkpath(QStringLiteral("Archive")));
    QVERIFY(QDir(root).mkpath(QStringLiteral(".cache")));
}

// Every text item drawn under `item`.
QList<QQuickItem *> textsUnder(QQuickItem *item)
{
    QList<QQuickItem *> found;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (child->inherits("QQuickText"))
            found << child;
        found << textsUnder(child);
    }
    return found;
}

QStringList namesOf(const QList<FolderEntry> &entries)
{
    QStringList names;
    for (const FolderEntry &entry : entries)
        names << entry.name;
    return names;
}

} // namespace

class TestOpenDialog : public QObject {
    Q_OBJECT

    QTemporaryDir _place;
    support::AppRoot _root;
    support::FreshHistory _history;
    QStringList _opened;
    support::ViewWords _words;

    QObject *dialog() const { return _root.window->findChild<QObject *>("openDialog"); }
    OpenDialogState *dialogState() const
    {
        return _root.window->findChild<OpenDialogState *>("openDialogState");
    }
    // The dialog's own item, which holds its header, its list and its footer.
    QQuickItem *dialogItem() const
    {
        return dialog()->property("contentItem").value<QQuickItem *>()->parentItem();
    }
    QQuickItem *list() const { return _root.window->findChild<QQuickItem *>("openDialogList"); }
    QString currentName() const
    {
        const int row = list()->property("currentIndex").toInt();
        const auto &entries = dialogState()->entries()->entries();
        return row >= 0 && row < entries.size() ? entries.at(row).name : QString();
    }

    // Opens the dialog on the real root, in the test's folder, its rows listed.
    void openDialogIn(const QString &folder)
    {
        OpenRequest::forEngine(_root.engine.get())->openDialog();
        QTRY_VERIFY(dialog() && dialog()->property("opened").toBool());
        dialogState()->showFolder(folder);
        QTRY_VERIFY(!dialogState()->loading() && dialogState()->folder() == folder);
        // The list holds focus, on its current row.
        QTRY_VERIFY(_root.window->activeFocusItem() == list() ||
                    list()->isAncestorOf(_root.window->activeFocusItem()));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        QLocale::setDefault(QLocale::c());
        SplashScreenState::setDelay(20ms);
        QVERIFY(_place.isValid());
        writeFolder(_place.path());
        ContentOpener::setRestart([this](const QString &assets) { _opened << assets; });
        QVERIFY(_history.open());
    }

    void cleanupTestCase()
    {
        _root.close();
        QuizStore::closePrefs();
        ContentOpener::setRestart({});
    }

    // Folders first, then the files the filter lets through, by name as people read them;
    // hidden ones never.
    void listsWhatCanBeOpened_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("openable") << int(FolderFilter::Openable)
                                  << QStringList{"Archive",     "science",      "exam 9.csv",
                                                 "exam 10.csv", "planets.gift", "Rivers.TXT"};
        QTest::newRow("all") << int(FolderFilter::All)
                             << QStringList{"Archive",     "science",   "exam 9.csv",
                                            "exam 10.csv", "photo.png", "planets.gift",
                                            "Rivers.TXT"};
    }

    void listsWhatCanBeOpened()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, names);
        QCOMPARE(namesOf(readFolder(_place.path(), FolderFilter(filter))), names);
        QCOMPARE(
            namesOf(readFolder(_place.filePath("science/assets/data"), FolderFilter::Openable)),
            (QStringList{"category.json", "quiz.json"}));
        QVERIFY(readFolder(_place.filePath("nowhere"), FolderFilter::All).isEmpty());
    }

    // Sizes in the units people read, dates that cannot be read two ways, and no size for a
    // folder.
    void detailsRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("bytes") << "Rivers.TXT"
                               << "999 bytes  ·  4 Jan 2027, 07:51"
                               << "Rivers.TXT, 999 bytes, changed 4 Jan 2027, 07:51";
        QTest::newRow("one byte") << "exam 9.csv"
                                  << "1 byte  ·  4 Jan 2027, 07:51"
                                  << "exam 9.csv, 1 byte, changed 4 Jan 2027, 07:51";
        QTest::newRow("kilobytes") << "planets.gift"
                                   << "2.3 kB  ·  4 Jan 2027, 07:51"
                                   << "planets.gift, 2.3 kB, changed 4 Jan 2027, 07:51";
        QTest::newRow("megabytes") << "exam 10.csv"
                                   << "1.2 MB  ·  4 Jan 2027, 07:51"
                                   << "exam 10.csv, 1.2 MB, changed 4 Jan 2027, 07:51";
        QTest::newRow("folder") << "Archive"
                                << "Folder"
                                << "Archive, folder";
    }

    void detailsRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, detail);
        QFETCH(QString, spoken);
        const QList<FolderEntry> entries = readFolder(_place.path(), FolderFilter::All);
        const auto found =
            std::find_if(entries.cbegin(), entries.cend(),
                         [&](const FolderEntry &entry) { return entry.name == name; });
        QVERIFY(found != entries.cend());
        const bool folder = found->isFolder;
        const QString size =
            _words.text(QStringLiteral("ScreenWords"), QStringLiteral("fileSize"),
                        {FolderEntries::sizeOf(*found), FolderEntries::bytesOf(*found)});
        const QString changed = FolderEntries::changedOf(*found);
        QCOMPARE(_words.text(QStringLiteral("ScreenWords"), QStringLiteral("fileDetail"),
                             {folder, size, changed}),
                 detail);
        QCOMPARE(_words.text(QStringLiteral("ScreenWords"), QStringLiteral("fileSpoken"),
                             {found->name, folder, size, changed}),
                 spoken);
    }

    // Down and Return enter a folder, Backspace comes back up with the folder left as the
    // row, and Return on a file opens it and closes the dialog.
    void keysMoveThroughFolders()
    {
        QVERIFY(_root.open(QSize(1366, 768)));
        QVERIFY(_root.reached(QStringLiteral("HomeScreen")));
        openDialogIn(_place.path());
        if (QTest::currentTestFailed())
            return;
        QQuickWindow *window = _root.window;
        QCOMPARE(currentName(), QStringLiteral("Archive"));
        // Tab goes round the dialog's controls and no further.
        QStringList tabbed;
        for (int press = 0; press < 8; ++press) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            QVERIFY(focused && dialogItem()->isAncestorOf(focused));
            tabbed << focused->objectName();
        }
        for (const char *control : {"openDialogUp", "openDialogFilter0", "openDialogFilter1",
                                    "openDialogCancel", "openDialogOpen", "openDialogRow"})
            QVERIFY2(tabbed.contains(QLatin1String(control)), qPrintable(tabbed.join(", ")));
        while (window->activeFocusItem()->objectName() != QLatin1String("openDialogRow"))
            QTest::keyClick(window, Qt::Key_Tab);

        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(currentName(), QStringLiteral("science"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(dialogState()->folder(), _place.filePath("science"));
        QTRY_COMPARE(currentName(), QStringLiteral("assets"));
        QTest::keyClick(window, Qt::Key_Backspace);
        QTRY_COMPARE(dialogState()->folder(), _place.path());
        QTRY_COMPARE(currentName(), QStringLiteral("science"));

        for (int row = 0; row < 3; ++row)
            QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(currentName(), QStringLiteral("planets.gift"));
        _opened.clear();
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!dialog()->property("visible").toBool());
        QTRY_COMPARE(_opened, QStringList{_place.filePath("planets.gift")});
        _root.close();
    }

    // Every text of the dialog, the chosen row's too, at 4.5:1 or more against what it is
    // drawn on, whole (nothing cut but the folder's path, shortened in its middle), and the
    // dialog inside the window: at a laptop's size and at the smallest window.
    void everyLineReads_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("800x600") << QSize(800, 600);
    }

    void everyLineReads()
    {
        QFETCH(QSize, size);
        QVERIFY(_root.open(size));
        QVERIFY(_root.reached(QStringLiteral("HomeScreen")));
        openDialogIn(_place.path());
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(_root.window, Qt::Key_Down);
        QTest::keyClick(_root.window, Qt::Key_Down);
        QCOMPARE(currentName(), QStringLiteral("exam 9.csv"));
        QQuickItem *popupItem = dialogItem();
        QVERIFY(_root.render());
        QVERIFY(_root.inWindow(popupItem));
        const QImage image = _root.window->grabWindow();
        _root.shoot("BRAINHOP_SHELL_SHOTS",
                    QStringLiteral("open-dialog-%1x%2").arg(size.width()).arg(size.height()));
        const qreal ratio = image.width() / qreal(_root.window->width());

        const QRectF listBox = list()->mapRectToScene(list()->boundingRect());
        int measured = 0;
        double lowest = 100.0;
        QStringList figures;
        const QList<QQuickItem *> texts = textsUnder(popupItem);
        for (QQuickItem *text : texts) {
            if (!text->isVisible() || text->property("text").toString().isEmpty() ||
                text->opacity() == 0.0 || text->width() <= 0 || text->height() <= 0)
                continue;
            const QString shown = text->property("text").toString();
            if (text->objectName() != QLatin1String("openDialogFolder"))
                QVERIFY2(!text->property("truncated").toBool(),
                         qPrintable(QStringLiteral("'%1' is cut to %2 px of %3")
                                        .arg(shown)
                                        .arg(text->width())
                                        .arg(text->implicitWidth())));
            const QRectF box = text->mapRectToScene(text->boundingRect());
            // A row scrolled out of the list, whole or in part, is measured once in view.
            if (list()->isAncestorOf(text) && !listBox.contains(box))
                continue;
            const QRect pixels((box.topLeft() * ratio).toPoint(), (box.size() * ratio).toSize());
            const double figure = drawnContrast(image, pixels);
            figures << QStringLiteral("%1: %2").arg(shown.left(40)).arg(figure, 0, 'f', 2);
            QVERIFY2(
                figure >= 4.5,
                qPrintable(QStringLiteral("'%1' reads at %2:1").arg(shown).arg(figure, 0, 'f', 2)));
            lowest = std::min(lowest, figure);
            ++measured;
        }
        // The title, the folder, "Up", four rows of two lines, the filters and their words,
        // "Cancel" and "Open" at least.
        QVERIFY(measured >= 16);
        qInfo("%s, %d texts, lowest %.2f:1\n  %s", qPrintable(QTest::currentDataTag()), measured,
              lowest, qPrintable(figures.join(QStringLiteral("\n  "))));
        _root.close();
    }
};

QTEST_MAIN(TestOpenDialog)
#include "tst_open_dialog.moc"
