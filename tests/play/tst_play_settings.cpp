// The settings screen through the real root view, and what its choices do to a quiz and to
// every screen's size.

#include "data/app_settings.h"
#include "data/asset_bundle.h"
#include "play_fixture.h"
#include "screens/quiz_screen_state.h"
#include "support/virtual_time_source.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>

// Drives the settings screen by tap, keyboard and assistive press in the real root view, and
// checks that each change reaches the shared settings object and, from there, the quiz's countdown
// and the scale of the pages. Before each test a fresh history and then the root view are opened,
// and the view is closed again afterwards. Tests that depend on time set their options first, open
// a fixture quiz, which notes the moment on a virtual clock, and then step that clock to offsets
// from it, so a 100-second question needs no real waiting. Layout is judged in scene coordinates,
// where the zoom is already included.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;
using QuestionTime = AppSettings::QuestionTime;

namespace {

// Quiz id first, category id second, the order in which openQuiz hands them to getQuizByIdAsync.
constexpr std::pair<qint64, qint64> fiveQuestions{1, 1}; // 30 s each
constexpr std::pair<qint64, qint64> quick{2, 2};         // 10 s each, three questions

QAccessibleInterface *accessible(QQuickItem *item)
{
    return support::accessibleOf(item);
}

// The item's box as drawn in the window: mapping to the scene applies the scale of every ancestor,
// so an item 500 wide measures 625 at 125%. The item's own width() stays 500.
QRectF sceneBox(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(QPointF(), item->size()));
}

} // namespace

class TestPlaySettings : public QObject {
    Q_OBJECT

    VirtualTimeSource _time;
    // Declared ahead of _root, so it is built before the view and destroyed after it.
    support::FreshHistory _history;
    PlayRoot _root;
    // Fetched once, when the test object is built, and used by every test. The tests rely on the
    // app's pages using this same object.
    AppSettings *_settings = AppSettings::instance();
    // Virtual time at which openQuiz last opened a quiz; the offsets given to advanceTo count from
    // here.
    std::chrono::microseconds _t0{};

    QuizScreenState *quizState() const { return _root.state<QuizScreenState>(); }
    QQuickItem *item(const QString &name) const { return _root.item(name); }
    QString shownText(const QString &name) const
    {
        QQuickItem *text = item(name);
        return text ? text->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    void openQuiz(std::pair<qint64, qint64> which)
    {
        const Quiz quiz = QuizStore().getQuizByIdAsync(which.first, which.second).result();
        _t0 = _time.now();
        _root.navigator->push(QStringLiteral("/quiz"), QVariant::fromValue(quiz));
        QVERIFY(_root.reached(QStringLiteral("QuizScreen")));
        QVERIFY(quizState());
    }
    void advanceTo(std::chrono::microseconds offset)
    {
        _time.advance(_t0 + offset - _time.now());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void openHome()
    {
        _root.navigator->replace(QStringLiteral("/home"));
        QVERIFY(_root.reached(QStringLiteral("HomeScreen")));
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(_root.window, Qt::Key(key), modifiers);
    }
    // Types `text` into what has the focus, key by key.
    void type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(_root.window, *c);
    }

private slots:
    // Test mode comes first, so that the standard paths already point to the test locations when
    // the startup code runs. The virtual clock is in place before any quiz opens.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppStartup::prepare();
        AssetBundle::setRoot(QStringLiteral(BRAINHOP_FIXTURES));
        QuizScreenState::setTimeSourceForTesting(&_time);
    }

    void init()
    {
        // The store is made fresh before the view opens, so the app starts on an empty history;
        // noTimeLimit counts on finding exactly one stored attempt.
        QVERIFY(_history.open());
        QVERIFY(_root.open(QSize(1200, 900)));
    }

    // Qt Test runs this after a failed test too, so a screen reader check set by
    // lastSecondsAnnounced can't carry over into the next test.
    void cleanup()
    {
        _root.close();
        QuizScreenState::setAssistiveToolCheckForTesting(nullptr);
    }

    void cleanupTestCase()
    {
        // The quiz state holds a pointer to a member of this object, so it is cleared before the
        // object goes away.
        QuizScreenState::setTimeSourceForTesting(nullptr);
        QuizStore::closePrefs();
    }

    // "Settings" follows "Quiz History" in the drawer, and opens the screen with its heading and
    // every choice named by its label, the defaults chosen.
    void openedFromTheDrawer()
    {
        openHome();
        auto *drawer = _root.current()->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        QList<QQuickItem *> entries;
        for (QQuickItem *entry : drawer->findChildren<QQuickItem *>()) {
            if (entry->objectName().endsWith(QLatin1String("Entry")))
                entries.append(entry);
        }
        std::sort(entries.begin(), entries.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        QStringList titles;
        for (QQuickItem *entry : std::as_const(entries))
            titles.append(entry->property("text").toString());
        titles.removeAll(QStringLiteral("Progress")); // comes between, when there
        QCOMPARE(titles,
                 (QStringList{"Home", "Start Quiz", "Quiz Category", "Quiz History",
                              "Review due questions", "Settings", "About", "Exit", "Open…"}));

        _root.state<PageState>()->setProperty("drawerOpen", true);
        QTRY_VERIFY(drawer->property("opened").toBool());
        _root.click(drawer->findChild<QQuickItem *>(QStringLiteral("settingsEntry")));
        QVERIFY(_root.reached(QStringLiteral("SettingsScreen")));

        QAccessibleInterface *title =
            accessible(PlayRoot::find(item(QStringLiteral("screenHeader")), "title"));
        QCOMPARE(title->role(), QAccessible::Heading);
        QCOMPARE(title->text(QAccessible::Name), QStringLiteral("Settings"));
        const QStringList labels{"As the quiz sets",
                                 "Double time",
                                 "Ten times the time",
                                 "No time limit",
                                 "100%",
                                 "125%",
                                 "150%",
                                 "200%"};
        const QStringList names{"timeChoice0", "timeChoice1", "timeChoice2", "timeChoice3",
                                "zoomChoice0", "zoomChoice1", "zoomChoice2", "zoomChoice3"};
        for (qsizetype i = 0; i < names.size(); ++i) {
            QAccessibleInterface *choice = accessible(item(names.at(i)));
            QCOMPARE(choice->role(), QAccessible::RadioButton);
            QCOMPARE(choice->text(QAccessible::Name), labels.at(i));
            QCOMPARE(choice->state().checked, i == 0 || i == 4);
        }
        QAccessibleInterface *announce = accessible(item(QStringLiteral("announceCheck")));
        QCOMPARE(announce->role(), QAccessible::CheckBox);
        QCOMPARE(announce->text(QAccessible::Name), QStringLiteral("Announce the last 10 seconds"));
        QVERIFY(announce->state().checked);

        // Changes apply at once: a tap, an assistive press, the check box.
        _root.click(item(QStringLiteral("timeChoice3")));
        QCOMPARE(_settings->questionTime(), QuestionTime::NoLimit);
        QVERIFY(accessible(item(QStringLiteral("timeChoice3")))->state().checked);
        QVERIFY(!accessible(item(QStringLiteral("timeChoice0")))->state().checked);
        support::pressAccessibly(item(QStringLiteral("timeChoice1")));
        QCOMPARE(_settings->questionTime(), QuestionTime::Double);
        _root.click(item(QStringLiteral("announceCheck")));
        QVERIFY(!_settings->announceLastSeconds());
        QVERIFY(!accessible(item(QStringLiteral("announceCheck")))->state().checked);
        support::pressAccessibly(item(QStringLiteral("announceCheck")));
        QVERIFY(_settings->announceLastSeconds());
        QuizStore::waitForPendingSaves();
        QVERIFY(item(QStringLiteral("saveError"))->property("message").toString().isEmpty());

        // Back to the home screen, the drawer still open under it.
        press(Qt::Key_Escape);
        QVERIFY(_root.reached(QStringLiteral("HomeScreen")));
    }

    // Tab reaches the choices, Up and Down move between them, Space and Enter choose.
    void keyboard()
    {
        openHome();
        press(Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(_root.reached(QStringLiteral("SettingsScreen")));
        QQuickItem *first = item(QStringLiteral("timeChoice0"));
        // The number of Tab stops ahead of the choices is left open. Each press must leave the
        // focus on some item, or the test ends.
        while (!first->hasActiveFocus() && !QTest::currentTestFailed()) {
            press(Qt::Key_Tab);
            QVERIFY(_root.window->activeFocusItem());
        }
        // From timeChoice0, two presses of Down lead to timeChoice2, where Space picks ten times;
        // one Up leads back to timeChoice1, where Return picks double.
        press(Qt::Key_Down);
        QVERIFY(item(QStringLiteral("timeChoice1"))->hasActiveFocus());
        press(Qt::Key_Down);
        press(Qt::Key_Space);
        QCOMPARE(_settings->questionTime(), QuestionTime::TenTimes);
        press(Qt::Key_Up);
        press(Qt::Key_Return);
        QCOMPARE(_settings->questionTime(), QuestionTime::Double);
    }

    // An exam date through the screen: a category chosen, a day typed and kept with Enter, in
    // the learning records and beside the category's name; a day that does not read said under
    // the field and not kept; "Clear" takes it away. The field says whose date it is.
    void anExamDateIsSetAndCleared()
    {
        openHome();
        press(Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(_root.reached(QStringLiteral("SettingsScreen")));
        QTRY_VERIFY(item(QStringLiteral("examGroup"))->isVisible());
        QVERIFY(accessible(item(QStringLiteral("examCategory0")))->state().checked);
        _root.click(item(QStringLiteral("examCategory1")));
        QVERIFY(accessible(item(QStringLiteral("examCategory1")))->state().checked);
        QQuickItem *field = item(QStringLiteral("examDateField"));
        QAccessibleInterface *fieldAccessible = accessible(field);
        QCOMPARE(fieldAccessible->role(), QAccessible::EditableText);
        QCOMPARE(fieldAccessible->text(QAccessible::Name),
                 QStringLiteral("Exam date of Other, as year-month-day"));

        _root.click(field);
        type("2031-02-30");
        press(Qt::Key_Return);
        QQuickItem *problem = item(QStringLiteral("examDateProblem"));
        QVERIFY(problem->isVisible());
        QCOMPARE(problem->property("text").toString(),
                 QStringLiteral("Write the day as year-month-day, such as 2025-06-30."));
        QuizStore::waitForPendingSaves();
        QCOMPARE(QuizStore().loadExamDatesAsync().result(), QList<ExamDate>());

        field->setProperty("text", QString());
        type("2031-02-03");
        press(Qt::Key_Return);
        QVERIFY(!problem->isVisible());
        QuizStore::waitForPendingSaves();
        QCOMPARE(QuizStore().loadExamDatesAsync().result(),
                 (QList<ExamDate>{{2, QDate(2031, 2, 3)}}));
        // The name set apart by isolates, whatever its direction.
        QTRY_COMPARE(item(QStringLiteral("examCategory1"))->property("text").toString(),
                     QStringLiteral(u"\u2068Other\u2069 (exam on 2031-02-03)"));
        QCOMPARE(item(QStringLiteral("examCategory0"))->property("text").toString(),
                 QStringLiteral("Fixtures"));

        // Another category shows its own (none), and back.
        _root.click(item(QStringLiteral("examCategory0")));
        QCOMPARE(field->property("text").toString(), QString());
        _root.click(item(QStringLiteral("examCategory1")));
        QCOMPARE(field->property("text").toString(), QStringLiteral("2031-02-03"));
        _root.click(item(QStringLiteral("clearExamDateButton")));
        QuizStore::waitForPendingSaves();
        QCOMPARE(QuizStore().loadExamDatesAsync().result(), QList<ExamDate>());
        QTRY_COMPARE(item(QStringLiteral("examCategory1"))->property("text").toString(),
                     QStringLiteral("Other"));
        QCOMPARE(field->property("text").toString(), QString());
        QVERIFY(!item(QStringLiteral("examSaveError"))->isVisible());
    }

    // Ctrl+Comma opens the screen over any page that lets it, and never a second one.
    void ctrlComma()
    {
        openQuiz(quick);
        const int depth = _root.depth();
        press(Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(_root.reached(QStringLiteral("SettingsScreen")));
        QCOMPARE(_root.depth(), depth + 1);
        press(Qt::Key_Comma, Qt::ControlModifier);
        // A frame is rendered first, so that a second settings page would have had its chance to
        // appear before the depth is compared.
        QVERIFY(_root.render());
        QCOMPARE(_root.depth(), depth + 1);
        press(Qt::Key_Escape);
        QVERIFY(_root.reached(QStringLiteral("QuizScreen")));
    }

    // No time limit: the words stand in the bar's place, the question waits, and the time taken
    // is stored as ever. The pane tells which question it is.
    void noTimeLimit()
    {
        // Set before the quiz opens, because a change made during a question takes effect only
        // from the next one, as tenTimes shows.
        _settings->setQuestionTime(QuestionTime::NoLimit);
        openQuiz(quick);
        QVERIFY(!item(QStringLiteral("timeIndicator"))->isVisible());
        QCOMPARE(shownText(QStringLiteral("remainingText")), QStringLiteral("No time limit"));
        QCOMPARE(accessible(_root.current())->text(QAccessible::Description),
                 QStringLiteral("Question 1 of 3"));

        advanceTo(100s + 500ms); // ten times its duration, and more
        QCOMPARE(shownText(QStringLiteral("questionText")), QStringLiteral("First"));
        QCOMPARE(shownText(QStringLiteral("remainingText")), QStringLiteral("No time limit"));
        _root.click(item(QStringLiteral("option2")));
        _root.click(item(QStringLiteral("nextButton")));
        advanceTo(101s);
        QCOMPARE(shownText(QStringLiteral("questionText")), QStringLiteral("Second"));
        QCOMPARE(accessible(_root.current())->text(QAccessible::Description),
                 QStringLiteral("Question 2 of 3"));
        _root.click(item(QStringLiteral("option0")));
        _root.click(item(QStringLiteral("nextButton")));
        advanceTo(101s + 500ms);
        _root.click(item(QStringLiteral("option1")));
        advanceTo(102s);
        QTRY_VERIFY(_root.reached(QStringLiteral("QuizResultScreen")));
        const QList<QuizHistory> stored = QuizStore().loadQuizHistoryAsync().result();
        QCOMPARE(stored.size(), 1);
        // The quiz ends 102 s after it was opened, which is one minute and 42 seconds.
        QCOMPARE(stored.constFirst().timeTaken, QStringLiteral("00:01:42"));
        QCOMPARE(stored.constFirst().score, QStringLiteral("3.0/3"));
    }

    // Ten times: the bar counts from ten times the duration and says so; a change applies from
    // the next question on.
    void tenTimes()
    {
        // The quiz gives 10 s a question, so the bar starts at 100 and shows 70 after 30 s.
        _settings->setQuestionTime(QuestionTime::TenTimes);
        openQuiz(quick);
        QAccessibleInterface *bar = accessible(item(QStringLiteral("timeIndicator")));
        QCOMPARE(bar->text(QAccessible::Description), QStringLiteral("100 of 100 seconds"));
        QCOMPARE(shownText(QStringLiteral("remainingText")), QStringLiteral("100 Seconds"));
        advanceTo(30s);
        QCOMPARE(bar->text(QAccessible::Description), QStringLiteral("70 of 100 seconds"));
        QCOMPARE(shownText(QStringLiteral("questionText")), QStringLiteral("First"));

        // Changed 30 s into the question. If it applied at once, the 10 s would already be over;
        // instead the first question is still there at 99 s and gives way at 100 s to a second one
        // with 10 s.
        _settings->setQuestionTime(QuestionTime::AsTheQuizSets);
        advanceTo(99s);
        QCOMPARE(shownText(QStringLiteral("questionText")), QStringLiteral("First"));
        advanceTo(100s);
        QCOMPARE(shownText(QStringLiteral("questionText")), QStringLiteral("Second"));
        // Fetched anew, since the earlier interface belongs to an item that may have gone with the
        // first question.
        bar = accessible(item(QStringLiteral("timeIndicator")));
        QCOMPARE(bar->text(QAccessible::Description), QStringLiteral("10 of 10 seconds"));
        QCOMPARE(shownText(QStringLiteral("remainingText")), QStringLiteral("10 Seconds"));
    }

    // The answer after each question: by default in practice rounds only, as the settings
    // say otherwise; chosen on the settings screen. While it is shown the time stands still,
    // the options take no key, and "Continue" (Enter) goes on at once.
    void answerShownAfterEachQuestion_data()
    {
        using Show = AppSettings::ShowAnswer;
        QTest::addColumn<int>("choice"); // position on the settings screen, or -1 to keep it
        QTest::addColumn<bool>("practice");
        QTest::addColumn<bool>("shown");
        QTest::newRow("default, whole quiz") << -1 << false << false;
        QTest::newRow("default, practice") << -1 << true << true;
        QTest::newRow("also in whole quizzes") << int(Show::AlsoInWholeQuizzes) << false << true;
        QTest::newRow("never, practice") << int(Show::Never) << true << false;
    }

    void answerShownAfterEachQuestion()
    {
        QFETCH(int, choice);
        QFETCH(bool, practice);
        QFETCH(bool, shown);
        const auto restore = qScopeGuard(
            [this] { _settings->setShowAnswer(AppSettings::ShowAnswer::InPracticeRounds); });
        if (choice >= 0) {
            _root.navigator->push(QStringLiteral("/settings"));
            QVERIFY(_root.reached(QStringLiteral("SettingsScreen")));
            QVERIFY(!accessible(item(QStringLiteral("showAnswerChoice%1").arg(choice)))
                         ->state()
                         .checked);
            _root.click(item(QStringLiteral("showAnswerChoice%1").arg(choice)));
            QCOMPARE(int(_settings->showAnswer()), choice);
            _root.navigator->pop();
        }
        const Quiz quiz = QuizStore().getQuizByIdAsync(quick.first, quick.second).result();
        _t0 = _time.now();
        _root.navigator->push(practice ? QStringLiteral("/practice") : QStringLiteral("/quiz"),
                              QVariant::fromValue(quiz));
        QVERIFY(_root.reached(QStringLiteral("QuizScreen")));
        advanceTo(2s);
        press(Qt::Key_A);
        QCOMPARE(quizState()->answerShown(), shown);
        QCOMPARE(item(QStringLiteral("answerPanel"))->isVisible(), shown);
        QCOMPARE(item(QStringLiteral("nextButton"))->property("label").toString(),
                 shown ? QStringLiteral("Continue") : QStringLiteral("Next"));
        if (!shown) {
            press(Qt::Key_Return);
            advanceTo(2500ms);
            QCOMPARE(shownText(QStringLiteral("questionText")), QStringLiteral("Second"));
            return;
        }
        QCOMPARE(shownText(QStringLiteral("answerMark")),
                 quiz.questions.at(0).options.at(0).isCorrect ? QStringLiteral("✓ Right")
                                                              : QStringLiteral("✗ Wrong"));
        const QString seconds = shownText(QStringLiteral("remainingText"));
        advanceTo(60s); // past the question's own time: it waits for "Continue"
        QCOMPARE(shownText(QStringLiteral("remainingText")), seconds);
        QCOMPARE(shownText(QStringLiteral("questionText")), QStringLiteral("First"));
        press(Qt::Key_B); // the answer shown stands
        QCOMPARE(quizState()->selectedOption(), 0);
        press(Qt::Key_Return);
        QVERIFY(!quizState()->answerShown());
        QCOMPARE(shownText(QStringLiteral("questionText")), QStringLiteral("Second"));
    }

    void lastSecondsAnnounced_data()
    {
        // Only the first row expects an announcement; each of the other two takes away one of the
        // two conditions.
        QTest::addColumn<bool>("toolActive");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("screen reader, on") << true << true;
        QTest::newRow("screen reader, off") << true << false;
        QTest::newRow("no screen reader") << false << true;
    }

    // With a screen reader running, a notification appears at 10 s left, once per question.
    void lastSecondsAnnounced()
    {
        QFETCH(bool, toolActive);
        QFETCH(bool, enabled);
        // The unary plus turns each lambda into a plain function pointer. Without it the two
        // branches would have different closure types.
        QuizScreenState::setAssistiveToolCheckForTesting(toolActive ? +[] { return true; }
                                                                    : +[] { return false; });
        _settings->setAnnounceLastSeconds(enabled);
        openQuiz(fiveQuestions);
        QQuickItem *notice = item(QStringLiteral("timeAnnouncement"));
        QVERIFY(!notice->isVisible());
        // Created once the quiz is open, so the counts below cover only changes made from then on.
        QSignalSpy announced(quizState(), &QuizScreenState::announcementChanged);

        // With 30 s a question, 10 s are left at offset 20 s. The notice must be absent 1 ms
        // before that and present just after.
        advanceTo(20s - 1ms);
        QVERIFY(!notice->isVisible());
        advanceTo(20s + 500ms);
        const bool heard = toolActive && enabled;
        QCOMPARE(notice->isVisible(), heard);
        QCOMPARE(announced.size(), heard ? 1 : 0);
        if (heard) {
            QAccessibleInterface *iface = accessible(notice);
            QCOMPARE(iface->role(), QAccessible::Notification);
            QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("10 seconds left"));
        }
        // Gone with the next question, and told once again in it.
        advanceTo(30s);
        QVERIFY(!notice->isVisible());
        advanceTo(50s + 500ms);
        QCOMPARE(notice->isVisible(), heard);
        // Three changes: the text appears in the first question, is cleared with the next one, and
        // appears again at 50 s, when the second question has 10 s left.
        QCOMPARE(announced.size(), heard ? 3 : 0);
    }

    void zoomFits_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("window");
        for (const QSize &size : {QSize(1366, 768), QSize(1366, 720), QSize(800, 600)}) {
            for (int percent : {100, 125, 150, 200})
                QTest::addRow("%d%%, %dx%d", percent, size.width(), size.height())
                    << percent << size;
        }
    }

    // Whatever the zoom and the window, the question, the countdown, its seconds and both
    // buttons are in the window on first display: the picture gives way first, then the
    // options' box, whose options scroll inside it, each one reachable and none over another.
    void zoomFits()
    {
        QFETCH(int, percent);
        QFETCH(QSize, window);
        _settings->setZoomPercent(percent);
        _root.window->resize(window);
        openQuiz(quick);
        QTRY_VERIFY(item(QStringLiteral("option3")) &&
                    item(QStringLiteral("option3"))->y() > item(QStringLiteral("option2"))->y());
        QVERIFY(_root.render());
        const qreal factor = percent / 100.0;
        QCOMPARE(sceneBox(item(QStringLiteral("quizQuestion"))).width(),
                 std::min(500.0, (window.width() - 6.0 * factor) / factor) * factor);

        QQuickItem *scroller = item(QStringLiteral("quizScroller"));
        // (Within a pixel: the boxes' heights are fractions at some zooms.)
        QVERIFY(scroller->property("contentHeight").toReal() <= scroller->height() + 1);
        const QStringList fixed{"quizQuestion", "timeIndicator", "remainingText", "cancelButton",
                                "nextButton"};
        QList<QRectF> boxes;
        for (const QString &name : fixed) {
            QVERIFY2(_root.inWindow(item(name)), qPrintable(name));
            boxes.append(sceneBox(item(name)));
        }
        const QRectF optionsBox = sceneBox(item(QStringLiteral("questionOptions")));
        QVERIFY(_root.inWindow(item(QStringLiteral("questionOptions"))));
        boxes.append(optionsBox);
        for (qsizetype a = 0; a < boxes.size(); ++a) {
            for (qsizetype b = a + 1; b < boxes.size(); ++b)
                QVERIFY2(!boxes.at(a).intersects(boxes.at(b)), qPrintable(QString::number(a)));
        }
        // On first display the first option shows whole, or fills the box where the box is
        // lower than one option.
        const QRectF inner = sceneBox(item(QStringLiteral("optionScroller")));
        const QRectF first = sceneBox(item(QStringLiteral("option0")));
        QVERIFY2(inner.intersected(first).height() >= std::min(first.height(), inner.height()) - 1,
                 qPrintable(QStringLiteral("%1 of %2 shown")
                                .arg(inner.intersected(first).height())
                                .arg(first.height())));
        // Each option, scrolled into view, lies inside the options' box (on a box lower than
        // one option, as much of it as the box holds).
        QList<QRectF> options;
        for (int position = 0; position < 4; ++position) {
            QQuickItem *option = item(QStringLiteral("option%1").arg(position));
            PlayRoot::reveal(option);
            QVERIFY(_root.render());
            const QRectF shown = sceneBox(option);
            QVERIFY2(shown.height() > inner.height() + 1 ? inner.intersects(shown)
                                                         : optionsBox.contains(shown),
                     qPrintable(QString::number(position)));
            options.append(
                option->mapRectToItem(option->parentItem(), QRectF(QPointF(), option->size())));
            QCOMPARE(
                PlayRoot::find(option, QStringLiteral("optionText"))->property("lineCount").toInt(),
                1);
        }
        for (qsizetype a = 0; a + 1 < options.size(); ++a)
            QVERIFY(!options.at(a).intersects(options.at(a + 1)));
        // The picture gives way first: it is there only where the rest fits beside it.
        if (percent == 100 && window.height() >= 768)
            QVERIFY(item(QStringLiteral("quizImage"))->height() > 0);
        if (item(QStringLiteral("optionScroller"))->property("interactive").toBool())
            QVERIFY(!item(QStringLiteral("quizImage"))->isVisible());
    }

    // The drawer and the About dialog lie over the zoomed pages: they are drawn at the zoom too,
    // wholly in the window, and the drawer's entries still take a tap.
    void zoomedDrawerAndDialog()
    {
        _settings->setZoomPercent(150);
        _root.window->resize(1366, 720);
        openHome();
        auto *drawer = _root.current()->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        _root.state<PageState>()->setProperty("drawerOpen", true);
        QTRY_VERIFY(drawer->property("opened").toBool());
        QVERIFY(_root.render());
        for (const char *name : {"homeEntry", "settingsEntry", "exitEntry"}) {
            auto *entry = drawer->findChild<QQuickItem *>(QLatin1String(name));
            // An entry is 52 high unscaled, so it must be drawn 78 high at 150%.
            QCOMPARE(sceneBox(entry).height(), 52 * 1.5);
            // The list scrolls where the window is too low for it.
            PlayRoot::reveal(entry);
            QVERIFY(_root.render());
            QVERIFY2(_root.inWindow(entry), name);
        }
        auto *list = drawer->findChild<QQuickItem *>(QStringLiteral("drawerList"));
        // The list fills the window's height exactly, which at this zoom is 480 of its own units.
        QCOMPARE(sceneBox(list).height(), 720.0);
        _root.shoot("BRAINHOP_PLAY_SHOTS", QStringLiteral("drawer-zoom-150"));
        // Revealing the last entry may have scrolled the list, so it is put back to the top before
        // the next tap.
        list->setProperty("contentY", 0);

        _root.click(drawer->findChild<QQuickItem *>(QStringLiteral("aboutEntry")));
        // Searched from the window, not from the current page, as the dialog need not be a child
        // of that page.
        auto *ok = _root.window->findChild<QQuickItem *>(QStringLiteral("aboutOkButton"));
        QTRY_VERIFY(ok && ok->isVisible());
        QTest::qWait(300); // the dialog fades in
        QVERIFY(_root.inWindow(ok));
        QCOMPARE(sceneBox(ok).height(), ok->height() * 1.5);
        _root.shoot("BRAINHOP_PLAY_SHOTS", QStringLiteral("about-zoom-150"));
        _root.click(ok);
        QTRY_VERIFY(!ok->isVisible());

        // Nothing reopens the drawer here: it must have stayed open under the dialog and still
        // take a tap.
        _root.click(drawer->findChild<QQuickItem *>(QStringLiteral("settingsEntry")));
        QVERIFY(_root.reached(QStringLiteral("SettingsScreen")));
    }

    // A language chosen on the settings screen shows at once, on the screen itself and on the
    // pages opened after it; Arabic mirrors the layout, and "As shipped" brings today's texts
    // back, left to right.
    void languageAppliedAtOnce()
    {
        const auto restore =
            qScopeGuard([this] { _settings->setLanguage(AppSettings::Language::AsShipped); });
        _root.window->resize(1366, 768);
        const auto choose = [this](int position) {
            _root.navigator->push(QStringLiteral("/settings"));
            QVERIFY(_root.reached(QStringLiteral("SettingsScreen")));
            QQuickItem *choice = item(QStringLiteral("languageChoice%1").arg(position));
            PlayRoot::reveal(choice);
            QVERIFY(_root.render());
            _root.click(choice);
            QCOMPARE(int(_settings->language()), position);
        };
        const auto backOnTheRight = [this] {
            const QRectF back = sceneBox(item(QStringLiteral("backIcon")));
            return back.center().x() > _root.window->width() / 2.0;
        };

        choose(int(AppSettings::Language::English));
        QCOMPARE(shownText(QStringLiteral("timeChoice3")), QStringLiteral("No time limit"));
        QVERIFY(!backOnTheRight());
        openHome();
        QCOMPARE(shownText(QStringLiteral("categoriesTextButton")), QStringLiteral("Categories"));
        QCOMPARE(item(QStringLiteral("examsButton"))->property("label").toString(),
                 QStringLiteral("Quizzes"));
        _root.shoot("BRAINHOP_PLAY_SHOTS", QStringLiteral("home-english"));

        choose(int(AppSettings::Language::Arabic));
        QCOMPARE(shownText(QStringLiteral("timeChoice3")), QStringLiteral("بلا حد للوقت"));
        QVERIFY(backOnTheRight());
        _root.shoot("BRAINHOP_PLAY_SHOTS", QStringLiteral("settings-arabic"));
        openHome();
        QCOMPARE(item(QStringLiteral("historyButton"))->property("label").toString(),
                 QStringLiteral("سجل الاختبارات"));
        auto *drawer = _root.current()->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        QCOMPARE(drawer->property("edge").toInt(), int(Qt::RightEdge));
        _root.shoot("BRAINHOP_PLAY_SHOTS", QStringLiteral("home-arabic"));

        choose(int(AppSettings::Language::AsShipped));
        QCOMPARE(shownText(QStringLiteral("timeChoice3")), QStringLiteral("No time limit"));
        QVERIFY(!backOnTheRight());
        openHome();
        QCOMPARE(shownText(QStringLiteral("categoriesTextButton")), QStringLiteral("المحاور"));
        QCOMPARE(item(QStringLiteral("historyButton"))->property("label").toString(),
                 QStringLiteral("Quiz History"));
        drawer = _root.current()->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        QCOMPARE(drawer->property("edge").toInt(), int(Qt::LeftEdge));
    }

    // A language chosen over a quiz in play: the quiz below speaks it when it is back on top,
    // the words it makes of its numbers included, and its question keeps its own.
    void languageReachesTheQuizBelow()
    {
        const auto restore =
            qScopeGuard([this] { _settings->setLanguage(AppSettings::Language::AsShipped); });
        openQuiz(quick);
        QCOMPARE(shownText(QStringLiteral("questionCounter")), QStringLiteral("Question 1 of 3"));
        QCOMPARE(shownText(QStringLiteral("remainingText")), QStringLiteral("10 Seconds"));
        press(Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(_root.reached(QStringLiteral("SettingsScreen")));
        QQuickItem *arabic =
            item(QStringLiteral("languageChoice%1").arg(int(AppSettings::Language::Arabic)));
        PlayRoot::reveal(arabic);
        QVERIFY(_root.render());
        _root.click(arabic);
        press(Qt::Key_Escape);
        QVERIFY(_root.reached(QStringLiteral("QuizScreen")));
        QCOMPARE(shownText(QStringLiteral("questionCounter")), QStringLiteral("السؤال 1 من 3"));
        QCOMPARE(accessible(_root.current())->text(QAccessible::Description),
                 QStringLiteral("السؤال 1 من 3"));
        QCOMPARE(shownText(QStringLiteral("remainingText")), QStringLiteral("10 ثانية"));
        QCOMPARE(item(QStringLiteral("nextButton"))->property("label").toString(),
                 QStringLiteral("التالي"));
        QCOMPARE(shownText(QStringLiteral("questionText")), QStringLiteral("First"));
    }

    // Ctrl+Plus, Ctrl+Minus and Ctrl+0 anywhere; the settings screen follows.
    void zoomKeys()
    {
        // The first step must lead from 100 to 125, so this test needs the zoom to be back at its
        // default, whatever an earlier test set.
        openHome();
        auto *zoomed = _root.window->findChild<QQuickItem *>(QStringLiteral("zoomed"));
        QVERIFY(zoomed);
        press(Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(_settings->zoomPercent(), 125);
        QCOMPARE(zoomed->scale(), 1.25);
        // The content is laid out at 960 wide and then scaled by 1.25, so it fills the 1200 of the
        // window exactly.
        QCOMPARE(zoomed->width(), 1200 / 1.25);
        // The equals key zooms in as well, since on many keyboards plus is the shifted form of
        // that key.
        press(Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(_settings->zoomPercent(), 150);
        press(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(_settings->zoomPercent(), 125);
        press(Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(_root.reached(QStringLiteral("SettingsScreen")));
        QVERIFY(accessible(item(QStringLiteral("zoomChoice1")))->state().checked);
        press(Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(_settings->zoomPercent(), 100);
        QCOMPARE(zoomed->scale(), 1.0);
        QVERIFY(accessible(item(QStringLiteral("zoomChoice0")))->state().checked);
        _root.click(item(QStringLiteral("zoomChoice3")));
        QCOMPARE(zoomed->scale(), 2.0);
        // The screen itself scrolls to its last choice at 200% in the smallest window.
        _root.window->resize(800, 600);
        QVERIFY(_root.render());
        QQuickItem *last = item(QStringLiteral("zoomChoice3"));
        PlayRoot::reveal(last);
        QVERIFY(_root.render());
        QVERIFY(_root.inWindow(last));
        _root.click(item(QStringLiteral("zoomChoice0")));
        QCOMPARE(_settings->zoomPercent(), 100);
    }
};

QTEST_MAIN(TestPlaySettings)
#include "tst_play_settings.moc"
