// The learner's settings in the settings store: kept across starts beside the history, and what
// a value the application does not know gets.

#include "data/app_settings.h"
#include "data/quiz_history.h"
#include "data/quiz_store.h"
#include "support/files.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <functional>
#include <tuple>

namespace {

using QuestionTime = AppSettings::QuestionTime;

// Reads the file straight from disk, past the settings object and the store, so the tests check
// what was written and not what is held in memory. A file that cannot be opened gives an empty
// object; text that is not valid JSON makes the parse throw.
boost::json::object storedObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The view takes its length from the byte array, which has to stay alive until the parse
    // returns; the parsed value holds its own copy of the text.
    return boost::json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())))
        .as_object();
}

// Every field but the title is fixed, so two entries made here differ only by title and a test can
// add as many as it needs.
QuizHistory entry(const QString &title)
{
    return QuizHistory(5, title, 1, QStringLiteral("3.0/5"), QStringLiteral("00:01:23"),
                       QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3, 120)),
                       QStringLiteral("Complete"), 417);
}

} // namespace

// Every test opens a store file of its own, changes settings through the one shared object, waits
// for the save, and then reads the file raw or opens it again to see what a new start would find.
// Opening a store also loads the settings from it, which is what clears the choices left by the
// test before.
class TestAppSettings : public QObject {
    Q_OBJECT

    QTemporaryDir _folder;
    // One instance serves all the tests, so its values outlive each of them. A test that read a
    // setting before opening its own store would see the last choice of an earlier one.
    AppSettings *_settings = AppSettings::instance();

    // Names have to differ between tests: a name used twice would open a store that already holds
    // keys, and the checks on defaults and key counts would fail.
    QString file(const char *name) const { return _folder.filePath(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        // Turns the standard locations to Qt's test directories, so that code asking for them does
        // not reach the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        // A failure here stops the run before any test, as every path is built on this folder.
        QVERIFY(_folder.isValid());
    }

    // Runs after the last test while the folder member still exists, so the store is closed before
    // the directory is removed with the test object.
    void cleanupTestCase() { QuizStore::closePrefs(); }

    // Chosen in one run, found in the next; the history under its own key, as it was.
    void keptAcrossStarts()
    {
        const QString path = file("kept.conf");
        QVERIFY(support::openHistoryAt(path));
        QCOMPARE(_settings->questionTime(), QuestionTime::AsTheQuizSets);
        // The multiplier is optional: 1 leaves the quiz's own time as it is, and no value, checked
        // further down, stands for no limit at all.
        QCOMPARE(_settings->timeMultiplier(), std::optional(1));
        QVERIFY(_settings->announceLastSeconds());
        QCOMPARE(_settings->zoomPercent(), 100);
        QuizStore().saveQuizHistory(entry(QStringLiteral("Before"))).waitForFinished();
        // Taken before any setting is saved, to be compared whole with the same key afterwards.
        const auto historyBefore = storedObject(path).at(QuizStore::historyKey);

        QSignalSpy timeChanged(_settings, &AppSettings::questionTimeChanged);
        // The setters return a future for the save. Without the wait the raw read below could come
        // before the write.
        _settings->setQuestionTime(QuestionTime::NoLimit).waitForFinished();
        _settings->setAnnounceLastSeconds(false).waitForFinished();
        _settings->setZoomPercent(150).waitForFinished();
        // Three settings were changed but only one of them is the question time, so the signal
        // must have come once.
        QCOMPARE(timeChanged.size(), 1);
        QCOMPARE(_settings->timeMultiplier(), std::nullopt);

        // Each under a key of its own; the history string is untouched.
        const boost::json::object stored = storedObject(path);
        QCOMPARE(stored.at(AppSettings::questionTimeKey), boost::json::value("noLimit"));
        QCOMPARE(stored.at(AppSettings::announceKey), boost::json::value(false));
        QCOMPARE(stored.at(AppSettings::zoomKey), boost::json::value(150));
        QCOMPARE(stored.at(QuizStore::historyKey), historyBefore);
        // Three settings and the history make four, so no save left an extra key behind.
        QCOMPARE(stored.size(), std::size_t(4));

        // Another start: the store opened again from the file.
        _settings->load(nullptr);
        // Loading from no store puts the defaults back in memory. The values found after the next
        // open can therefore only have come from the file.
        QCOMPARE(_settings->questionTime(), QuestionTime::AsTheQuizSets);
        QVERIFY(support::openHistoryAt(path));
        QCOMPARE(_settings->questionTime(), QuestionTime::NoLimit);
        QVERIFY(!_settings->announceLastSeconds());
        QCOMPARE(_settings->zoomPercent(), 150);
        // A later attempt still lands in the history.
        QuizStore().saveQuizHistory(entry(QStringLiteral("After"))).waitForFinished();
        QCOMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 2);

        // Each choice round the store.
        for (QuestionTime time :
             {QuestionTime::Double, QuestionTime::TenTimes, QuestionTime::AsTheQuizSets}) {
            // The default comes last in the list, so the loop also covers going back to it from
            // another choice, and the multiplier after the loop is 1 again.
            _settings->setQuestionTime(time).waitForFinished();
            QVERIFY(support::openHistoryAt(path));
            QCOMPARE(_settings->questionTime(), time);
        }
        QCOMPARE(_settings->timeMultiplier(), std::optional(1));
    }

    // A store that never saw a setting gets none written: the file is as it always was.
    void defaultsWriteNothing()
    {
        const QString path = file("defaults.conf");
        QVERIFY(support::openHistoryAt(path));
        _settings->setQuestionTime(QuestionTime::AsTheQuizSets).waitForFinished();
        _settings->setZoomPercent(100).waitForFinished();
        // Were 175 accepted, it would be stored under the zoom key and the count below would be 2
        // instead of 1.
        _settings->setZoomPercent(175).waitForFinished(); // not a step
        // The history entry gives the file one key that is expected, so the check can ask for
        // exactly that key and no other.
        QuizStore().saveQuizHistory(entry(QStringLiteral("Only"))).waitForFinished();
        const boost::json::object stored = storedObject(path);
        QCOMPARE(stored.size(), std::size_t(1));
        QVERIFY(stored.contains(QuizStore::historyKey));
    }

    // A choice set back to its default removes its key, however it goes back (the zoom by a step
    // down too): a store switched back holds what one that never saw a setting holds, and the
    // next start finds the defaults.
    void switchedBackHoldsNoChoice()
    {
        using Language = AppSettings::Language;
        using ShowAnswer = AppSettings::ShowAnswer;
        const QString path = file("back.conf");
        QVERIFY(support::openHistoryAt(path));
        QuizStore().saveQuizHistory(entry(QStringLiteral("Only"))).waitForFinished();
        // One setting with its key, a call that moves it off its default and a call that brings it
        // back. Both calls hand back the save's future so that the loops can wait for it.
        struct Choice {
            const char *key;
            std::function<QFuture<void>()> set;
            std::function<QFuture<void>()> back;
        };
        // The zoom goes back by a step and not by a set value: 125 is one step above 100, so a
        // single step down lands on the default.
        const QList<Choice> choices{
            {AppSettings::questionTimeKey,
             [this] { return _settings->setQuestionTime(QuestionTime::Double); },
             [this] { return _settings->setQuestionTime(AppSettings::defaultQuestionTime); }},
            {AppSettings::announceKey, [this] { return _settings->setAnnounceLastSeconds(false); },
             [this] { return _settings->setAnnounceLastSeconds(true); }},
            {AppSettings::zoomKey, [this] { return _settings->setZoomPercent(125); },
             [this] { return _settings->zoomOut(); }},
            {AppSettings::showAnswerKey,
             [this] { return _settings->setShowAnswer(ShowAnswer::Never); },
             [this] { return _settings->setShowAnswer(AppSettings::defaultShowAnswer); }},
            {AppSettings::languageKey, [this] { return _settings->setLanguage(Language::Arabic); },
             [this] { return _settings->setLanguage(AppSettings::defaultLanguage); }},
        };
        // All the choices are stored before the first is taken back, so each removal happens in a
        // file that still holds the others.
        for (const Choice &choice : choices)
            choice.set().waitForFinished();
        // Five choices and the history: 1 + 5 = 6 keys.
        QCOMPARE(storedObject(path).size(), std::size_t(1 + choices.size()));
        for (const Choice &choice : choices) {
            choice.back().waitForFinished();
            // The key is passed as the message, as the loop would otherwise not tell which setting
            // failed.
            QVERIFY2(!storedObject(path).contains(choice.key), choice.key);
        }
        const boost::json::object stored = storedObject(path);
        QCOMPARE(stored.size(), std::size_t(1));
        QVERIFY(stored.contains(QuizStore::historyKey));

        QVERIFY(support::openHistoryAt(path));
        QCOMPARE(_settings->questionTime(), AppSettings::defaultQuestionTime);
        QCOMPARE(_settings->announceLastSeconds(), AppSettings::defaultAnnounceLastSeconds);
        QCOMPARE(_settings->zoomPercent(), AppSettings::defaultZoomPercent);
        QCOMPARE(_settings->showAnswer(), AppSettings::defaultShowAnswer);
        QCOMPARE(_settings->language(), AppSettings::defaultLanguage);
    }

    // The language is kept by name; back to "As shipped" the store holds no choice again.
    void languageKeptUntilShippedAgain()
    {
        using Language = AppSettings::Language;
        const QString path = file("language.conf");
        QVERIFY(support::openHistoryAt(path));
        QCOMPARE(_settings->language(), Language::AsShipped);
        // Created after the store is opened, so a change made by that first load is not counted.
        QSignalSpy changed(_settings, &AppSettings::languageChanged);
        for (const auto &[language, name] :
             {std::pair(Language::English, "english"), std::pair(Language::Arabic, "arabic")}) {
            _settings->setLanguage(language).waitForFinished();
            QCOMPARE(storedObject(path).at(AppSettings::languageKey), boost::json::value(name));
            _settings->load(nullptr);
            QVERIFY(support::openHistoryAt(path));
            QCOMPARE(_settings->language(), language);
        }
        _settings->setLanguage(Language::AsShipped).waitForFinished();
        QVERIFY(!storedObject(path).contains(AppSettings::languageKey));
        QVERIFY(support::openHistoryAt(path));
        QCOMPARE(_settings->language(), Language::AsShipped);
        // Each language gives three: the set, the load from no store back to the default, and the
        // open that reads it again. Two languages make 6, and the set back to the default makes 7;
        // the last open finds the default already in place and adds none.
        QCOMPARE(changed.size(), 7); // each set and each load that changed it
    }

    // The size of a round of review is kept by name; back to 20, the default, the store holds
    // no choice again.
    void reviewSizeKeptUntilTheDefaultAgain()
    {
        using Size = AppSettings::ReviewSize;
        const QString path = file("review-size.conf");
        QVERIFY(support::openHistoryAt(path));
        QCOMPARE(_settings->reviewSize(), Size::Twenty);
        // The round size is the choice turned into a number of questions. It is optional because
        // the choice of all has no upper bound and gives no value.
        QCOMPARE(_settings->reviewRoundSize(), std::optional<qint64>(20));
        for (const auto &[size, name, most] :
             {std::tuple(Size::Ten, "ten", std::optional<qint64>(10)),
              std::tuple(Size::Fifty, "fifty", std::optional<qint64>(50)),
              std::tuple(Size::All, "all", std::optional<qint64>())}) {
            _settings->setReviewSize(size).waitForFinished();
            QCOMPARE(storedObject(path).at(AppSettings::reviewSizeKey), boost::json::value(name));
            _settings->load(nullptr);
            // Checked between the two loads to show that the choice has left memory before the
            // file is read.
            QCOMPARE(_settings->reviewSize(), Size::Twenty);
            QVERIFY(support::openHistoryAt(path));
            QCOMPARE(_settings->reviewSize(), size);
            QCOMPARE(_settings->reviewRoundSize(), most);
        }
        _settings->setReviewSize(Size::Twenty).waitForFinished();
        QVERIFY(!storedObject(path).contains(AppSettings::reviewSizeKey));
    }

    // Five steps each way are more than the scale has, so both ends are reached and then pushed
    // against.
    void zoomSteps()
    {
        QVERIFY(support::openHistoryAt(file("zoom.conf")));
        QList<int> seen;
        for (int i = 0; i < 5; ++i) {
            _settings->zoomIn().waitForFinished();
            seen.append(_settings->zoomPercent());
        }
        for (int i = 0; i < 5; ++i) {
            _settings->zoomOut().waitForFinished();
            seen.append(_settings->zoomPercent());
        }
        // Up from 100: 125, 150, 200, then held at 200 twice. Down again: 150, 125, 100, then held
        // at 100 twice.
        QCOMPARE(seen, (QList<int>{125, 150, 200, 200, 200, 150, 125, 100, 100, 100}));
    }

    // Each row is a store with one setting whose value cannot be used, the key of that setting,
    // and the value as the warning must show it. Text keeps its JSON quotes there, so "125" and
    // 125 can be told apart. The row's name also serves as the file name, so it has to be unique
    // and fit for a path.
    void unknownValuesIgnored_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("unknown time")
            << QByteArray(R"({"QuestionTimeKey":"triple"})") << "QuestionTimeKey"
            << "\"triple\"";
        QTest::newRow("time as a number")
            << QByteArray(R"({"QuestionTimeKey":2})") << "QuestionTimeKey"
            << "2";
        QTest::newRow("announce as text")
            << QByteArray(R"({"AnnounceLastSecondsKey":"yes"})") << "AnnounceLastSecondsKey"
            << "\"yes\"";
        // The right type and within the range, but between the steps 150 and 200.
        QTest::newRow("zoom between steps")
            << QByteArray(R"({"ZoomPercentKey":175})") << "ZoomPercentKey"
            << "175";
        QTest::newRow("zoom as text")
            << QByteArray(R"({"ZoomPercentKey":"125"})") << "ZoomPercentKey"
            << "\"125\"";
        QTest::newRow("unknown round of review")
            << QByteArray(R"({"ReviewRoundSizeKey":"hundred"})") << "ReviewRoundSizeKey"
            << "\"hundred\"";
        QTest::newRow("unknown language")
            << QByteArray(R"({"LanguageKey":"french"})") << "LanguageKey"
            << "\"french\"";
        // Equal to a step in value but written as a real, which is not taken for the whole number;
        // the warning has to show it with its decimal.
        QTest::newRow("zoom as a real")
            << QByteArray(R"({"ZoomPercentKey":125.0})") << "ZoomPercentKey"
            << "125.0";
    }

    // One warning naming the file, the key and the value; the default stands, and the other
    // settings are read as stored.
    void unknownValuesIgnored()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        const QString path = file(QTest::currentDataTag());
        // Drops the closing brace so that more keys can be added. For the zoom row the text
        // becomes {"ZoomPercentKey":175,"QuizHistoryListKey":"[]","QuestionTimeKey":"double"}.
        json.chop(1);
        json += R"(,"QuizHistoryListKey":"[]")";
        // The second setting is a valid one and must be another than the row's own, or the object
        // would hold the same key twice.
        if (key != QLatin1String(AppSettings::questionTimeKey))
            json += R"(,"QuestionTimeKey":"double")";
        else
            json += R"(,"ZoomPercentKey":200)";
        json += '}';
        support::writeFile(path, json);

        // In place before the store is opened, since the settings are read, and the warning given,
        // during the open.
        support::WarningCapture capture;
        QVERIFY(support::openHistoryAt(path));
        QCOMPARE(capture.warnings().size(), 1);
        const QString warning = capture.warnings().constFirst();
        QVERIFY2(warning.contains(path) && warning.contains(key) && warning.contains(shown),
                 qPrintable(warning));

        if (key == QLatin1String(AppSettings::questionTimeKey)) {
            QCOMPARE(_settings->questionTime(), QuestionTime::AsTheQuizSets);
            QCOMPARE(_settings->zoomPercent(), 200);
        } else {
            // The valid neighbour was read although another key was refused. The two checks below
            // expect defaults in all these rows: the key is either the refused one or not in the
            // file.
            QCOMPARE(_settings->questionTime(), QuestionTime::Double);
            QVERIFY(_settings->announceLastSeconds());
            QCOMPARE(_settings->zoomPercent(), 100);
        }
        // Nothing is rewritten until the learner chooses.
        QFile stored(path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // Compared byte for byte, so even the same values written in another form or order would
        // fail.
        QCOMPARE(stored.readAll(), json);
    }

    // A save that fails says so, and the choice still applies for this run.
    void failedSaveIsShown()
    {
        QVERIFY(support::openHistoryAt(file("closed.conf")));
        // Closed after the open, so the settings hold the defaults of a fresh store while the next
        // save has no store to go to.
        QuizStore::closePrefs();
        QSignalSpy errorChanged(_settings, &AppSettings::saveErrorChanged);
        support::WarningCapture capture;
        _settings->setQuestionTime(QuestionTime::TenTimes);
        // The save's future is not waited for here; the check runs the event loop until the
        // error's signal arrives or the time is up.
        QTRY_COMPARE(errorChanged.size(), 1);
        QVERIFY2(_settings->saveError().startsWith(QStringLiteral("The setting was not saved: ")),
                 qPrintable(_settings->saveError()));
        QVERIFY(_settings->saveError().contains(QStringLiteral("not open")));
        QCOMPARE(_settings->questionTime(), QuestionTime::TenTimes);
        QCOMPARE(capture.warnings().size(), 1);

        // A store opened anew starts without one.
        QVERIFY(support::openHistoryAt(file("open-again.conf")));
        // The error belongs to the store that was open when the save failed, and opening another
        // clears it.
        QVERIFY(_settings->saveError().isEmpty());
    }
};

// Runs under a core application, without a display, which still gives the event loop that the wait
// for the error's signal needs.
QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
