// Every screen of the real app in each language of the settings, at the two window sizes the
// app is made for: the words are the catalogue's, and in Arabic the layout reads from the
// right (the drawer from the right edge, the back arrow pointing right at the right, the
// option marks at the right) while quiz content stands as its own words read. With
// BRAINHOP_LANGUAGE_SHOTS=<folder> each screen is saved there as
// <language>-<screen>-<width>x<height>.png.

#include "data/app_settings.h"
#include "data/quiz_store.h"
#include "navigation/navigator.h"
#include "navigation/open_request.h"
#include "screens/page_state.h"
#include "screens/quiz_screen_state.h"
#include "screens/splash_screen_state.h"
#include "support/browse_fixture.h"

#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>

// Walks one running app from the splash screen to the error page in a single data-driven test,
// once for each pair of language and window size. Each step acts on the screen the step before
// left on top, so steps can't be reordered on their own: the history checks, for one, come after a
// quiz played to its end. _language is set at the start of a row, and rightToLeft() then gives the
// expected answer for the layout checks. Boxes are compared in scene coordinates, so the nesting
// of the items doesn't matter.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;
using Language = AppSettings::Language;

namespace {

QRectF sceneBox(const QQuickItem *item)
{
    // The box starts at (0, 0) because the mapping takes the item's own coordinates and adds its
    // position itself.
    return item->mapRectToScene(QRectF(QPointF(), item->size()));
}

// The first of the items named `name` under `root` that shows.
QQuickItem *shown(const QObject *root, const QString &name)
{
    // isVisible() is also false for an item whose parent is hidden, so a namesake in a hidden part
    // of the page is passed over.
    for (QQuickItem *item : support::itemsNamed(root, name)) {
        if (item->isVisible())
            return item;
    }
    return nullptr;
}

int alignmentOf(const QQuickItem *text)
{
    // The effective alignment is the one after layout mirroring. A text without the property gives
    // 0, which is neither AlignLeft nor AlignRight, so it can't pass by chance.
    return text->property("effectiveHorizontalAlignment").toInt();
}

} // namespace

class TestLanguageScreens : public support::BrowseTest {
    Q_OBJECT

public:
    TestLanguageScreens() : BrowseTest(QStringLiteral(BRAINHOP_FIXTURES)) {}

private:
    Language _language = Language::AsShipped;
    QString _name;

    bool rightToLeft() const { return _language == Language::Arabic; }

    void shot(const QString &screen) const
    {
        // Returns at once, without the wait below, when no shots are wanted: a step must do its
        // own waiting and not count on shot() for it.
        if (qEnvironmentVariableIsEmpty("BRAINHOP_LANGUAGE_SHOTS"))
            return;
        QTest::qWait(250); // the last frame of a transition or a fade
        // The two-argument arg() fills %1 and %2 together, then the width and height follow, as in
        // "arabic-home-800x600".
        root.shoot("BRAINHOP_LANGUAGE_SHOTS", QStringLiteral("%1-%2-%3x%4")
                                                  .arg(_name, screen)
                                                  .arg(window->width())
                                                  .arg(window->height()));
    }

    bool onTheRight(const QQuickItem *item) const
    {
        // Judged by the centre: a drawer 300 wide in a window of 800 has it at 150 from the left
        // edge and at 650 from the right edge, on either side of 400.
        return sceneBox(item).center().x() > window->width() / 2.0;
    }

    // The header's back arrow stands where the reading starts, and points the way back.
    void backArrowOf(const QString &screen) const
    {
        QQuickItem *back = shown(current(), QStringLiteral("backIcon"));
        QVERIFY2(back, qPrintable(screen));
        // An equality and not a plain check, so the English rows also fail if the arrow stands at
        // the right.
        QVERIFY2(onTheRight(back) == rightToLeft(), qPrintable(screen));
        auto *arrow = back->property("contentItem").value<QQuickItem *>();
        QVERIFY2(arrow, qPrintable(screen));
        // Layout mirroring moves an item to the other side but doesn't flip its picture, so the
        // flip is checked apart from the place.
        QCOMPARE(arrow->property("mirror").toBool(), rightToLeft());
    }

    void openHomeDrawer()
    {
        current()->findChild<PageState *>()->setProperty("drawerOpen", true);
        // A popup's "opened" turns true only when its enter transition is over, so the drawer is
        // not measured while it slides in.
        QTRY_VERIFY(drawerOf(current())->property("opened").toBool());
        QTRY_VERIFY(settled());
    }

    // Answers every question left with its first option until the result screen.
    void playToTheEnd()
    {
        // A question can take two passes, one to answer it and one to continue from the shown
        // answer, so 50 passes are enough for at least 25 questions. The bound turns a quiz that
        // is stuck into a failure instead of an endless loop.
        for (int asked = 0; asked < 50; ++asked) {
            auto *quiz = root.state<QuizScreenState>();
            if (!quiz)
                return;
            if (quiz->answerShown()) {
                quiz->continueAfterAnswer();
            } else {
                // After a continue the next options may not be there yet, or the result screen may
                // have come. The state is looked up afresh first, so that `quiz` is not read once
                // its screen has gone.
                QTRY_VERIFY(!root.state<QuizScreenState>() || !quiz->optionTexts().isEmpty());
                if (!root.state<QuizScreenState>())
                    return;
                // Taken before the choice, as the wait below tells a new question by its changed
                // number.
                const int number = quiz->questionNumber();
                quiz->selectOption(0);
                // Choosing may already have shown the answer; next() is called only when it has
                // not.
                if (!quiz->answerShown())
                    quiz->next();
                QTRY_VERIFY(!root.state<QuizScreenState>() || quiz->answerShown() ||
                            quiz->questionNumber() != number);
            }
        }
        QFAIL("the quiz never ended");
    }

private slots:
    void everyScreen_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QSize>("size");
        // Two sizes with two languages make four rows, named like "arabic 800x600". The language
        // travels as an int and is cast back in the test.
        for (const QSize size : {QSize(1366, 768), QSize(800, 600)}) {
            const QString shown = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable("english " + shown)) << int(Language::English) << size;
            QTest::newRow(qPrintable("arabic " + shown)) << int(Language::Arabic) << size;
        }
    }

    // The road through every screen, on the app's own quizzes.
    void everyScreen()
    {
        QFETCH(int, language);
        QFETCH(QSize, size);
        _language = Language(language);
        _name = rightToLeft() ? QStringLiteral("arabic") : QStringLiteral("english");
        AppSettings *settings = AppSettings::instance();
        // A failed check returns from the test at once, and the settings object is shared by the
        // rows; the guard puts both settings back on every way out.
        const auto restore = qScopeGuard([settings] {
            settings->setLanguage(Language::AsShipped);
            settings->setShowAnswer(AppSettings::ShowAnswer::InPracticeRounds);
        });
        // The splash screen for its whole time only when it is to be seen.
        if (!qEnvironmentVariableIsEmpty("BRAINHOP_LANGUAGE_SHOTS"))
            SplashScreenState::setDelay(SplashScreenState::defaultDelay);
        startApp(QStringLiteral(":/"));
        // A check that fails inside a called function returns from that function only, so the test
        // has to ask before it goes on.
        if (QTest::currentTestFailed())
            return;
        // Set with the app already running, so the texts and the layout have to follow a change of
        // language and not just start in it.
        settings->setLanguage(_language);
        window->resize(size);
        // The page takes the new size some time after resize(), and the checks of sides need it in
        // place.
        QTRY_COMPARE(current()->size(), QSizeF(size));
        shot(QStringLiteral("splash"));
        QTRY_VERIFY(reached(QStringLiteral("HomeScreen")));
        const QString categories =
            rightToLeft() ? QStringLiteral("المحاور") : QStringLiteral("Categories");
        QCOMPARE(
            piece(current(), QStringLiteral("categoriesTextButton"))->property("text").toString(),
            categories);
        shot(QStringLiteral("home"));

        // The drawer comes in from the edge the reading starts on.
        openHomeDrawer();
        QObject *drawer = drawerOf(current());
        QCOMPARE(drawer->property("edge").toInt(),
                 int(rightToLeft() ? Qt::RightEdge : Qt::LeftEdge));
        // The drawer is a popup and not an item, so its place is measured on its content item.
        auto *drawerItem = drawer->property("contentItem").value<QQuickItem *>();
        QVERIFY(drawerItem);
        QCOMPARE(onTheRight(drawerItem), rightToLeft());
        shot(QStringLiteral("drawer"));
        click(drawerEntry(current(), QStringLiteral("aboutEntry")));
        auto *ok = window->findChild<QQuickItem *>(QStringLiteral("aboutOkButton"));
        QTRY_VERIFY(ok && ok->isVisible());
        QTRY_VERIFY(settled());
        shot(QStringLiteral("about"));
        click(ok);
        QTRY_VERIFY(!ok->isVisible());
        click(drawerEntry(current(), QStringLiteral("categoryEntry")));

        QVERIFY(reached(QStringLiteral("QuizCategoryScreen")));
        // The list may fill after its screen is reached; constFirst() below needs at least one
        // entry.
        QTRY_VERIFY(!piecesOf(current(), "categoryListViewItem").isEmpty());
        backArrowOf(QStringLiteral("categories"));
        shot(QStringLiteral("categories"));
        click(piecesOf(current(), "categoryListViewItem").constFirst());
        QVERIFY(reached(QStringLiteral("QuizCategoryDetailsScreen")));
        QTRY_VERIFY(!piecesOf(current(), "categoryDetailsItemView").isEmpty());
        backArrowOf(QStringLiteral("quiz list"));
        shot(QStringLiteral("quiz-list"));

        // An English quiz: its question and options stand as English reads, from the left,
        // whatever the layout; in Arabic their marks are at the right.
        settings->setShowAnswer(AppSettings::ShowAnswer::AlsoInWholeQuizzes);
        const Quiz english = QuizStore().getQuizByIdAsync(101, 1).result();
        navigator->push(QStringLiteral("/quiz"), QVariant::fromValue(english));
        QVERIFY(reached(QStringLiteral("QuizScreen")));
        QTRY_VERIFY(!root.state<QuizScreenState>()->optionTexts().isEmpty());
        QQuickItem *option = root.item(QStringLiteral("option0"));
        QTRY_VERIFY(option && option->isVisible());
        // Positioners and texts finish their layout when a frame is prepared, so one is rendered
        // before boxes are compared.
        QVERIFY(root.render());
        // Looked up under this option, since the other options can have pieces of the same names.
        QQuickItem *marker = support::findItem(option, QStringLiteral("marker"));
        QQuickItem *optionText = support::findItem(option, QStringLiteral("optionText"));
        QVERIFY(marker && optionText);
        QCOMPARE(sceneBox(marker).center().x() > sceneBox(optionText).center().x(), rightToLeft());
        const int asShipped = rightToLeft() ? Qt::AlignLeft : Qt::AlignRight;
        QCOMPARE(alignmentOf(optionText), asShipped);
        QCOMPARE(alignmentOf(root.item(QStringLiteral("questionText"))), asShipped);
        shot(QStringLiteral("quiz"));
        root.click(option);
        QTRY_VERIFY(root.state<QuizScreenState>()->answerShown());
        shot(QStringLiteral("quiz-answer-shown"));
        QTest::keyClick(window, Qt::Key_Escape);
        auto *leave = window->findChild<QObject *>(QStringLiteral("leaveQuizDialog"));
        QTRY_VERIFY(leave && leave->property("opened").toBool());
        shot(QStringLiteral("leave-quiz"));
        click(window->findChild<QQuickItem *>(QStringLiteral("keepPlayingButton")));
        QTRY_VERIFY(!leave->property("visible").toBool());
        // The answer to the first question is still shown here, so the first pass continues from
        // it and the second one answers.
        playToTheEnd();
        QVERIFY(reached(QStringLiteral("QuizResultScreen")));
        shot(QStringLiteral("result"));

        click(root.item(QStringLiteral("historyButton")));
        QVERIFY(reached(QStringLiteral("QuizHistoryScreen")));
        QTRY_VERIFY(!piecesOf(current(), "quizHistoryViewItem").isEmpty());
        backArrowOf(QStringLiteral("history"));
        // The date keeps its own order inside words read from the right.
        const QString date =
            piece(current(), QStringLiteral("entryDate"))->property("text").toString();
        // U+2066 opens a left-to-right isolate and U+2069 closes it. The opening mark may stand
        // anywhere, as words can come before the date, but the closing one must be last. In
        // English the pair must not be there.
        QCOMPARE(date.contains(QChar(0x2066)) && date.endsWith(QChar(0x2069)), rightToLeft());
        shot(QStringLiteral("history"));
        click(piecesOf(current(), "reviewButton").constFirst());
        QVERIFY(reached(QStringLiteral("QuizReviewScreen")));
        QTRY_VERIFY(!piecesOf(current(), "reviewRow").isEmpty());
        backArrowOf(QStringLiteral("review"));
        shot(QStringLiteral("review"));
        // Back to the history, because the progress button clicked next is on that screen.
        navigator->pop();
        QVERIFY(reached(QStringLiteral("QuizHistoryScreen")));
        click(root.item(QStringLiteral("progressButton")));
        QVERIFY(reached(QStringLiteral("ProgressScreen")));
        QTRY_VERIFY(!piecesOf(current(), "quizProgressCard").isEmpty());
        backArrowOf(QStringLiteral("progress"));
        shot(QStringLiteral("progress"));

        navigator->push(QStringLiteral("/settings"));
        QVERIFY(reached(QStringLiteral("SettingsScreen")));
        backArrowOf(QStringLiteral("settings"));
        shot(QStringLiteral("settings"));

        // An Arabic quiz in the English layout reads from the right, as Arabic does.
        settings->setShowAnswer(AppSettings::ShowAnswer::InPracticeRounds);
        const Quiz arabic = QuizStore().getQuizByIdAsync(102, 1).result();
        navigator->push(QStringLiteral("/quiz"), QVariant::fromValue(arabic));
        QVERIFY(reached(QStringLiteral("QuizScreen")));
        QTRY_VERIFY(!root.state<QuizScreenState>()->optionTexts().isEmpty());
        QVERIFY(root.render());
        // Expected in both languages, as it follows the words of the quiz; so it doesn't go
        // through rightToLeft() as the layout checks do.
        QCOMPARE(alignmentOf(root.item(QStringLiteral("questionText"))), int(Qt::AlignRight));
        shot(QStringLiteral("quiz-arabic-content"));
        root.state<QuizScreenState>()->cancel();
        // The quiz was pushed on top of the settings screen, so leaving it must uncover that
        // screen again.
        QTRY_VERIFY(reached(QStringLiteral("SettingsScreen")));

        OpenRequest::forEngine(root.engine.get())->openDialog();
        auto *open = window->findChild<QObject *>(QStringLiteral("openDialog"));
        QTRY_VERIFY(open && open->property("opened").toBool());
        QTRY_VERIFY(settled());
        shot(QStringLiteral("open-dialog"));
        QTest::keyClick(window, Qt::Key_Escape);
        // "visible" stays true through a popup's exit transition, so this waits until the dialog
        // is gone before the next page is pushed.
        QTRY_VERIFY(!open->property("visible").toBool());

        // A route that no screen answers to must end on the error page and not leave the old
        // screen standing.
        navigator->push(QStringLiteral("/no-such-screen"));
        QVERIFY(reached(QStringLiteral("ErrorPage")));
        shot(QStringLiteral("error-page"));
    }
};

// The class is declared in a .cpp, so its Q_OBJECT code has to be included below; without that the
// program doesn't link.
QTEST_MAIN(TestLanguageScreens)
#include "tst_language_screens.moc"
