// A question bank file played as it is, through the real window: given on the
// command line it is imported into the cache, its skipped questions are noted
// on the screen, one of its quizzes is played to the end and the attempt lands
// in the bank's own history. "Open…" and the opener take a bank, a folder by
// its data file, and refuse what does not read.

#include "data/asset_bundle.h"
#include "data/quiz_history.h"
#include "data/quiz_store.h"
#include "data/settings_file.h"
#include "importer/bank_file.h"
#include "navigation/open_request.h"
#include "screens/splash_screen_state.h"
#include "shell/app_startup.h"
#include "shell/bank_cache.h"
#include "shell/bank_opening.h"
#include "shell/command_line.h"
#include "shell/content_note.h"
#include "shell/content_opener.h"
#include "support/app_root.h"
#include "support/files.h"
#include "support/items.h"
#include "support/test_support.h"

#include <QDir>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QByteArray bank = "$CATEGORY: $course$/top/Planets\n"
                        "\n"
                        "Which planet is the largest? {=Jupiter ~Mars ~Venus}\n"
                        "\n"
                        "Mars is red. {T}\n"
                        "\n"
                        "Write about Venus. {}\n";

} // namespace

class PlayBankTest : public QObject {
    Q_OBJECT

    support::AppRoot _root;
    QTemporaryDir _place;

    // Gives null instead of failing when the page has too few such items, so callers can poll it
    // while a list is still being filled. Each call searches the page that is current at that
    // moment.
    QQuickItem *piece(const QString &name, int index = 0) const
    {
        const QList<QQuickItem *> items = support::itemsNamed(_root.current(), name);
        return index < items.size() ? items.at(index) : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Test mode moves the standard writable locations, the cache among them, away from the
        // user's own, so it has to be on before the import asks for a path.
        QStandardPaths::setTestModeEnabled(true);
        AppStartup::prepare();
        SplashScreenState::setDelay(20ms);
        QVERIFY(_place.isValid());
        support::writeFile(_place.filePath("bank.gift"), bank);
    }

    void cleanupTestCase()
    {
        // Besides closing the window, this puts back state that belongs to the process and not to
        // the fixture: the asset root, the note and the restart handler.
        _root.close();
        QuizStore::closePrefs();
        AssetBundle::setRoot(QStringLiteral(":/"));
        ContentNote::instance()->dismiss();
        ContentOpener::setRestart({});
    }

    void bankFileIsPlayed()
    {
        const QString file = _place.filePath("bank.gift");
        CommandLine line = CommandLine::parse({"brainhop", "--assets", file});
        QVERIFY(!line.exitStatus);
        QCOMPARE(line.bankFile, QFileInfo(file).canonicalFilePath());
        QCOMPARE(line.settingsFile(), SettingsFile::folderFilePath(line.bankFile));
        QVERIFY(support::openHistoryAt(line.settingsFile()));
        // The window first, then the bank read off the interface thread, as at start.
        QVERIFY(_root.open(QSize(1200, 900)));
        AppStartup::openGivenBank(line);
        QVERIFY(BankOpening::instance()->reading());
        QTRY_VERIFY_WITH_TIMEOUT(!BankOpening::instance()->reading(), 20000);
        QCOMPARE(BankOpening::instance()->exitStatus(), 0);
        QVERIFY(line.quizFolder.startsWith(
            QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                .canonicalFilePath()));
        QVERIFY(_root.reached(QStringLiteral("HomeScreen")));

        auto *note = _root.window->findChild<QQuickItem *>("contentNote");
        QVERIFY(note);
        QTRY_VERIFY(note->isVisible());
        QCOMPARE(note->property("text").toString(),
                 QStringLiteral("bank.gift: 2 questions imported; 1 warning:\n"
                                "bank.gift:7: skipped: essay is not multiple choice or "
                                "true/false"));
        _root.shoot("BRAINHOP_IMPORT_SHOTS", QStringLiteral("bank-note"));

        _root.click(_root.item(QStringLiteral("categoriesTextButton")));
        QVERIFY(_root.reached(QStringLiteral("QuizCategoryScreen")));
        QTRY_VERIFY(piece(QStringLiteral("categoryListViewItem")));
        _root.click(piece(QStringLiteral("categoryListViewItem")));
        QVERIFY(_root.reached(QStringLiteral("QuizCategoryDetailsScreen")));
        QTRY_VERIFY(piece(QStringLiteral("categoryDetailsItemView")));
        _root.click(piece(QStringLiteral("categoryDetailsItemView")));
        QVERIFY(_root.reached(QStringLiteral("QuizScreen")));

        // Jupiter, then True: both right, wherever the import put them (a GIFT
        // question's options are written shuffled). A question shows at the tick
        // after "Next".
        const std::pair<QString, QString> answers[] = {
            {QStringLiteral("Which planet is the largest?"), QStringLiteral("Jupiter")},
            {QStringLiteral("Mars is red."), QStringLiteral("True")},
        };
        for (const auto &[question, answer] : answers) {
            QTRY_COMPARE(_root.item(QStringLiteral("questionText"))->property("text").toString(),
                         question);
            QQuickItem *right = nullptr;
            for (int i = 0; i < 3 && !right; ++i) {
                QQuickItem *option = _root.item(QStringLiteral("option%1").arg(i));
                if (option && option->property("text").toString() == answer)
                    right = option;
            }
            QVERIFY(right);
            _root.click(right);
            _root.click(_root.item(QStringLiteral("nextButton")));
        }
        QVERIFY(_root.reached(QStringLiteral("QuizResultScreen")));
        QuizStore::waitForPendingSaves();
        const auto history = QuizStore().loadQuizHistoryAsync();
        QVERIFY(!AppStartup::waitFor(QFuture<void>(history)));
        QCOMPARE(history.result().size(), 1);
        QCOMPARE(history.result().at(0).quizTitle, QStringLiteral("Planets"));
        QCOMPARE(history.result().at(0).score, QStringLiteral("2.0/2"));

        // The note goes when closed.
        _root.click(_root.window->findChild<QQuickItem *>("contentNoteClose"));
        QTRY_VERIFY(!note->isVisible());
    }

    // "Open…" is the drawer's last entry and asks the root for its dialog.
    void openEntryShowsTheDialog()
    {
        _root.close();
        QVERIFY(_root.open(QSize(1200, 900)));
        QVERIFY(_root.reached(QStringLiteral("HomeScreen")));
        // The request object belongs to one engine, so the spy is made after the window opens, and
        // before the click it has to record.
        QSignalSpy asked(OpenRequest::forEngine(_root.engine.get()), &OpenRequest::dialogRequested);
        _root.swipeFromLeftEdge();
        auto *drawer = _root.current()->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        QTRY_VERIFY(drawer->property("opened").toBool());
        auto *exit = drawer->findChild<QQuickItem *>(QStringLiteral("exitEntry"));
        auto *open = drawer->findChild<QQuickItem *>(QStringLiteral("openEntry"));
        QVERIFY(open && exit);
        QCOMPARE(open->property("text").toString(), QStringLiteral("Open…"));
        // Scene coordinates make the two entries comparable whatever their parents are; the larger
        // y is the lower one.
        QVERIFY(open->mapToScene({0, 0}).y() > exit->mapToScene({0, 0}).y());
        _root.click(open);
        QCOMPARE(asked.size(), 1);
        QTRY_VERIFY(_root.window->findChild<QObject *>(QStringLiteral("openDialog")));
    }

    void openerStartsAgainOnWhatReads()
    {
        QStringList restarts;
        ContentOpener::setRestart([&restarts](const QString &assets) { restarts << assets; });
        ContentOpener *opener = ContentOpener::create(nullptr, nullptr);
        ContentNote::instance()->dismiss();

        // A bank is read first, off the interface thread; the app starts again on it once
        // it is in its cache folder.
        QVERIFY(opener->open(QUrl::fromLocalFile(_place.filePath("bank.gift"))));
        const QString bankPath = QFileInfo(_place.filePath("bank.gift")).canonicalFilePath();
        QTRY_COMPARE_WITH_TIMEOUT(restarts, QStringList{bankPath}, 20000);
        support::writeFile(_place.filePath("folder/assets/data/category.json"), "[]");
        QVERIFY(
            opener->open(QUrl::fromLocalFile(_place.filePath("folder/assets/data/category.json"))));
        QVERIFY(opener->open(QUrl::fromLocalFile(_place.filePath("folder"))));
        QCOMPARE(restarts,
                 (QStringList{bankPath, _place.filePath("folder"), _place.filePath("folder")}));
        QCOMPARE(ContentNote::instance()->text(), QString());

        support::writeFile(_place.filePath("broken.xml"), "<quiz>\n<question>\n</quiz>\n");
        QVERIFY(opener->open(QUrl::fromLocalFile(_place.filePath("broken.xml"))));
        QTRY_VERIFY_WITH_TIMEOUT(ContentNote::instance()->text().startsWith(
                                     QStringLiteral("Cannot open it. broken.xml:3:")),
                                 20000);
        QVERIFY(!opener->open(QUrl(QStringLiteral("https://example.org/bank.gift"))));
        QCOMPARE(ContentNote::instance()->text(),
                 QStringLiteral("Cannot open it. https://example.org/bank.gift: not a file on "
                                "this computer"));
        QCOMPARE(restarts.size(), 3);
    }

    // While a bank is read the window is up and answers: after a moment a panel shows
    // the bank's name, how far the reading has come and "Cancel"; "Cancel" stops the
    // reading and nothing of the bank is written to the cache. The reading is held at
    // its start until the panel has been looked at, then goes on into the real import.
    void cancelledReadingLeavesNothing()
    {
        _root.close();
        ContentNote::instance()->dismiss();
        QVERIFY(_root.open(QSize(1200, 900)));
        QVERIFY(_root.reached(QStringLiteral("HomeScreen")));
        const QString file = _place.filePath("cancelled.gift");
        support::writeFile(file, bank);
        const BankFile::Loaded loaded =
            BankFile::load(QFileInfo(file).canonicalFilePath(), std::nullopt, "cancelled.gift");
        QSemaphore started;
        QSemaphore gate;
        QStringList outcomes;
        BankOpening *opening = BankOpening::instance();
        QVERIFY(opening->open(QStringLiteral("cancelled.gift"),
                              [&](BankProgress *progress) {
                                  progress->at(1, 4);
                                  started.release();
                                  gate.acquire();
                                  return BankCache::import(loaded, progress);
                              },
                              {[&](const BankCache::Imported &) { outcomes << "imported"; },
                               [&](const QString &why) { outcomes << why; },
                               [&] { outcomes << "cancelled"; }}));
        QVERIFY(started.tryAcquire(1, 20000));
        QVERIFY(opening->reading());
        QCOMPARE(opening->fileName(), QStringLiteral("cancelled.gift"));
        // One bank at a time.
        QVERIFY(!opening->open(QStringLiteral("other.gift"), {}, {}));

        QTRY_VERIFY(opening->shown());
        QTRY_COMPARE(opening->progress(), 0.25);
        QQuickItem *bar = nullptr;
        QTRY_VERIFY((bar = _root.window->findChild<QQuickItem *>("bankOpeningProgress")));
        QTRY_COMPARE(bar->property("value").toDouble(), 0.25);
        QVERIFY(bar->isVisible());
        auto *title = _root.window->findChild<QQuickItem *>("bankOpeningTitle");
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Opening cancelled.gift"));
        auto *button = _root.window->findChild<QQuickItem *>("bankOpeningButton");
        QVERIFY(button);
        QCOMPARE(button->property("label").toString(), QStringLiteral("Cancel"));
        _root.shoot("BRAINHOP_IMPORT_SHOTS", QStringLiteral("bank-opening"));
        _root.click(button);

        gate.release();
        QTRY_VERIFY_WITH_TIMEOUT(!opening->reading(), 20000);
        QCOMPARE(outcomes, QStringList{"cancelled"});
        QVERIFY(!opening->shown());
        QTRY_VERIFY(!_root.window->findChild<QObject *>("bankOpeningPanel"));
        const QString folder = BankCache::folderFor(loaded.path);
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!QFileInfo::exists(BankCache::stampFor(folder)));
        const QStringList left =
            QDir(QFileInfo(folder).path())
                .entryList({QLatin1Char('.') + QFileInfo(folder).fileName() + QLatin1Char('*')},
                           QDir::AllEntries | QDir::Hidden);
        QCOMPARE(left, QStringList{});
        // The page under the panel is where it was, and answers.
        QVERIFY(_root.reached(QStringLiteral("HomeScreen")));
        QCOMPARE(BankOpening::instance()->exitStatus(), 0);
    }

    // The bank given at start that does not read: the window says why and offers "Quit"
    // alone; the app is to end as on a usage error. Last: the refusal stays for the run.
    void refusedAtStart()
    {
        const QString file = _place.filePath("refused.xml");
        support::writeFile(file, "<quiz>\n<question type=\"truefalse\"></quiz>\n");
        CommandLine line = CommandLine::parse({"brainhop", "--assets", file});
        QVERIFY(!line.exitStatus);
        AppStartup::openGivenBank(line);
        QTRY_VERIFY_WITH_TIMEOUT(!BankOpening::instance()->reading(), 20000);
        QCOMPARE(BankOpening::instance()->exitStatus(), CommandLine::usageError);
        QCOMPARE(BankOpening::instance()->failure(),
                 QStringLiteral("refused.xml:2:34: Opening and ending tag mismatch."));
        QVERIFY(BankOpening::instance()->shown());
        QVERIFY(!line.bank);
        QVERIFY(line.quizFolder.isEmpty());
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = _root.window->findChild<QQuickItem *>("bankOpeningButton")));
        QCOMPARE(button->property("label").toString(), QStringLiteral("Quit"));
        auto *title = _root.window->findChild<QQuickItem *>("bankOpeningTitle");
        QCOMPARE(title->property("text").toString(),
                 QStringLiteral("refused.xml cannot be opened"));
        auto *failure = _root.window->findChild<QQuickItem *>("bankOpeningFailure");
        QVERIFY(failure && failure->isVisible());
        QVERIFY(!_root.window->findChild<QQuickItem *>("bankOpeningProgress")->isVisible());
        _root.shoot("BRAINHOP_IMPORT_SHOTS", QStringLiteral("bank-refused"));
    }
};

QTEST_MAIN(PlayBankTest)
#include "tst_play_bank.moc"
