/*
 * Loads the program's own root window in process and checks what its page stack shows after
 * navigation requests. Requests go in through Navigator; the tests then wait for settled() and
 * read the result with depth() and current(). init() builds a new engine with its window and stack
 * for a test, and cleanup() tears them down, so a stack does not carry pages over to the next
 * test. The settings store is opened once in initTestCase() and stays open for the whole run.
 */
#include "data/attempt_answers.h"
#include "data/category.h"
#include "data/quiz.h"
#include "data/quiz_result.h"
#include "data/quiz_store.h"
#include "data/review_round.h"
#include "navigation/about_request.h"
#include "navigation/navigator.h"
#include "navigation/route_generator.h"
#include "shell/app_startup.h"
#include "support/app_root.h"
#include "support/items.h"
#include "theme/theme_helper.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Pulls the statically linked plugin of the QML module into this executable. Nothing else here
// refers to its class, so the linker could drop it and the module's types with it.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using support::typeOf;

namespace {

// Builds an equal value on each call, so tests compare a received quiz with a new sampleQuiz().
// The question is needed: routesReachTheirScreens_data() puts questions.at(0) into a review round.
Quiz sampleQuiz()
{
    Quiz quiz;
    quiz.id = 11;
    quiz.title = QStringLiteral("Rivers");
    quiz.categoryId = 3;
    Question question;
    question.text = QStringLiteral("Longest?");
    question.duration = 10;
    question.options = {Option::of(QStringLiteral("Nile"), true),
                        Option::of(QStringLiteral("Rhine"), false)};
    quiz.questions = {question};
    return quiz;
}

Category sampleCategory()
{
    Category category;
    category.id = 999; // no quiz belongs to it
    category.name = QStringLiteral("Empty");
    return category;
}

// Searches the QObject children of root at every depth and returns the first exact match, or null.
// An item without a "text" property reads as an empty string, so searching for an empty text would
// match such an item.
QQuickItem *findText(const QObject *root, const QString &text)
{
    const auto items = root->findChildren<QQuickItem *>();
    for (QQuickItem *item : items) {
        if (item->property("text").toString() == text)
            return item;
    }
    return nullptr;
}

} // namespace

class TestShellRoot : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlApplicationEngine> _engine;
    // The three raw pointers name objects that go away with _engine. They are valid from init() to
    // cleanup() and must not be deleted here.
    QQuickWindow *_window = nullptr;
    QQuickItem *_stack = nullptr;
    Navigator *_navigator = nullptr;
    std::unique_ptr<QSignalSpy> _initialPushes;
    // Removed from disk when the test object is destroyed, which is after cleanupTestCase() has
    // closed the settings inside it.
    QTemporaryDir _settingsDir;

    int depth() const { return _stack->property("depth").toInt(); }
    QQuickItem *current() const { return _stack->property("currentItem").value<QQuickItem *>(); }
    // The stack is busy while a page transition runs. A replaced or popped page may live on until
    // the transition ends, so tests wait for this with QTRY_VERIFY before they look at pages.
    bool settled() const { return !_stack->property("busy").toBool(); }

    // Saves what a person would see, when a folder for pictures is given.
    void shoot(const QString &name) { support::shoot(_window, "BRAINHOP_SHELL_SHOTS", name); }

    // Clicks through the window, as a mouse would, so whatever lies on top at that point gets the
    // event. An 80 by 40 item at scene position (100, 200) is clicked at (140, 220).
    void clickItem(QQuickItem *item)
    {
        const QPoint centre =
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(_window, Qt::LeftButton, {}, centre);
    }

private slots:
    void initTestCase()
    {
        // Redirects the standard writable locations to test folders. It has to come before code
        // that looks up such a path.
        QStandardPaths::setTestModeEnabled(true);
        AppStartup::prepare(); // style, fonts and locale, as the program has them
        QVERIFY(_settingsDir.isValid());
        // The store counts as open when the awaited result tests as false. A failure here ends the
        // run, since QtTest does not go on to the test functions after a failed initTestCase().
        QVERIFY(!AppStartup::waitFor(
            QuizStore::initPrefs(_settingsDir.filePath(QStringLiteral("settings.ini")))));
    }

    void cleanupTestCase() { QuizStore::closePrefs(); }

    void init()
    {
        _engine = std::make_unique<QQmlApplicationEngine>();
        _navigator = Navigator::forEngine(_engine.get());
        // The spy is connected before showRoot(), because the root makes its first request while
        // it is being shown. Connected later, it would miss that request and
        // startsOnTheRootRoute() would count 0.
        _initialPushes = std::make_unique<QSignalSpy>(_navigator, &Navigator::pushRequested);
        QVERIFY(AppStartup::showRoot(*_engine));
        // The list is empty when the root QML fails to load, and constFirst() below needs at least
        // one element.
        QCOMPARE(_engine->rootObjects().size(), 1);
        _window = qobject_cast<QQuickWindow *>(_engine->rootObjects().constFirst());
        QVERIFY(_window);
        _stack = _window->findChild<QQuickItem *>(QStringLiteral("pageStack"));
        QVERIFY(_stack);
        // Clicks and pictures need a window that is really on the screen; after that the first
        // page still has to finish its transition.
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        QTRY_VERIFY(settled());
    }

    void cleanup()
    {
        // The spy goes before the navigator it watches. The engine then takes down the window,
        // stack and navigator, and the pointers to them are cleared last so that none is left
        // dangling.
        _initialPushes.reset();
        _engine.reset();
        _window = nullptr;
        _stack = nullptr;
        _navigator = nullptr;
    }

    void startsOnTheRootRoute()
    {
        // Exactly one request, for the page that "/" yields.
        QCOMPARE(_initialPushes->size(), 1);
        // The first index picks the emission and the second the signal's argument, here the Route.
        QCOMPARE(_initialPushes->at(0).at(0).value<Route>(),
                 RouteGenerator::generateRoute({QStringLiteral("/"), {}}));
        QCOMPARE(depth(), 1);
        QCOMPARE(typeOf(current()), QStringLiteral("SplashScreen"));
    }

    void windowSettings()
    {
        // The comparison is exact, so the blank at the end of the title counts.
        QCOMPARE(_window->title(), QStringLiteral("Velmora "));
        QCOMPARE(_window->property("locale").value<QLocale>().name(), QStringLiteral("en_US"));
        QCOMPARE(_window->property("font").value<QFont>().family(), QStringLiteral("Baloo"));
        QVERIFY(_window->minimumWidth() > 0 && _window->minimumHeight() > 0);
    }

    // The root hands the theme to every control: the window's colour and its palette.
    void theWindowAppliesTheTheme()
    {
        QCOMPARE(_window->color(), ThemeHelper::background());
        // The palette is read as a plain object whose roles are properties looked up by name. A
        // misspelt role would give an invalid colour and fail the comparison.
        const auto *palette = _window->property("palette").value<QObject *>();
        QVERIFY(palette);
        const QList<std::pair<const char *, QColor>> roles = {
            {"window", ThemeHelper::background()},    {"windowText", ThemeHelper::textColor()},
            {"base", ThemeHelper::surface()},         {"button", ThemeHelper::schemePrimary()},
            {"brightText", ThemeHelper::onPrimary()}, {"highlight", ThemeHelper::swatchColor()},
            {"link", ThemeHelper::secondary()},
        };
        for (const auto &[name, role] : roles)
            QCOMPARE(palette->property(name).value<QColor>(), role);
        // A font's pixel size is a whole number, so the theme's size is rounded first: 14.4 would
        // be expected as 14.
        QCOMPARE(_window->property("font").value<QFont>().pixelSize(),
                 qRound(ThemeHelper::bodyMedium()));
    }

    void unknownNameShowsTheErrorPage()
    {
        const int before = depth();
        _navigator->push(QStringLiteral("/nowhere"));
        QTRY_VERIFY(settled());
        QCOMPARE(depth(), before + 1);
        QQuickItem *page = current();
        QCOMPARE(typeOf(page), QStringLiteral("ErrorPage"));

        QQuickItem *message = findText(page, QStringLiteral("ERROR: Please try again."));
        QVERIFY(message);
        QCOMPARE(message->property("font").value<QFont>().pixelSize(), 32);
        QCOMPARE(message->property("font").value<QFont>().family(), QStringLiteral("Baloo"));
        // Centred in the page body.
        const QPointF centre =
            message->mapToItem(page, QPointF(message->width() / 2, message->height() / 2));
        // Both sides are rounded so that a fraction of a pixel does not fail the test. Vertically
        // the test asks less: the centre must lie below the header.
        QCOMPARE(qRound(centre.x()), qRound(page->width() / 2));
        auto *body = page->findChild<QQuickItem *>(QStringLiteral("errorBody"));
        QVERIFY(body);
        auto *header = body->property("header").value<QQuickItem *>();
        QVERIFY(header && header->isVisible());
        QVERIFY(findText(header, QStringLiteral("Error")));
        QVERIFY(centre.y() > header->height());
        shoot(QStringLiteral("error-page"));
    }

    void replacementByUnknownNameShowsTheErrorPage()
    {
        // The trailing slash makes this name unknown too, so the page about to be replaced is
        // itself an ErrorPage. The type alone could not show a replacement, hence the pointer kept
        // in replaced.
        _navigator->push(QStringLiteral("/home/"));
        QTRY_VERIFY(settled());
        const int before = depth();
        QPointer<QQuickItem> replaced = current();

        // Names are matched with their letter case, so "/Quiz" is unknown even with an argument
        // that "/quiz" would take.
        _navigator->replace(QStringLiteral("/Quiz"), QVariant::fromValue(sampleQuiz()));
        QTRY_VERIFY(settled());
        QCOMPARE(depth(), before);
        QCOMPARE(typeOf(current()), QStringLiteral("ErrorPage"));
        QVERIFY(current() != replaced);
        QTRY_VERIFY(replaced.isNull()); // the replaced page is gone, not covered
    }

    // A record given through a route reaches the page's required property as that
    // record, and a page passing its record on keeps its type.
    void recordReachesThePage()
    {
        // The fixture page is not in the route table, so its route is made directly with pageFor()
        // and sent with replaceWith().
        const QUrl page = QUrl::fromLocalFile(QStringLiteral(BRAINHOP_FIXTURES "/RecordPage.qml"));
        _navigator->replaceWith(RouteGenerator::pageFor(
            page, {{QStringLiteral("quiz"), QVariant::fromValue(sampleQuiz())}}));
        QTRY_VERIFY(settled());
        QQuickItem *shown = current();
        QCOMPARE(typeOf(shown), QStringLiteral("RecordPage"));
        QCOMPARE(shown->property("quiz").value<Quiz>(), sampleQuiz());

        // Created after the replacement, so it counts just the push that the page itself makes.
        // The call below runs on the same thread, which is why the count can be read without
        // waiting.
        QSignalSpy pushes(_navigator, &Navigator::pushRequested);
        QMetaObject::invokeMethod(shown, "pushSameQuiz");
        QCOMPARE(pushes.size(), 1);
        const auto route = pushes.at(0).at(0).value<Route>();
        // Had the quiz turned into a plain map on its way through QML, the route would be an
        // error, because "/quiz" takes the record type and nothing that merely looks like it.
        QVERIFY(!route.isError);
        QCOMPARE(route.page, RouteGenerator::screenUrl(QStringLiteral("QuizScreen.qml")));
        QCOMPARE(route.properties.value(QStringLiteral("quiz")).value<Quiz>(), sampleQuiz());
    }

    // Each route of the table shows its view with the argument it was given; a route that takes
    // none ignores one, and one that takes a record refuses another. The start route "/" is
    // what every root shows first (startsOnTheRootRoute).
    void routesReachTheirScreens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("property");

        QuizResult result;
        result.quiz = sampleQuiz();
        result.score = 1.0;
        // An argument of each record a route takes (the category one without quizzes); any other
        // record is handed as it is made.
        ReviewRound review;
        const Quiz quiz = sampleQuiz();
        review.questions.append({quiz.categoryId, quiz.id, quiz.title, 0, quiz.questions.at(0)});
        review.dueCount = 1;
        const QList<QVariant> samples{QVariant::fromValue(quiz), QVariant::fromValue(result),
                                      QVariant::fromValue(sampleCategory()),
                                      QVariant::fromValue(AttemptRef{QuizHistory(), -1}),
                                      QVariant::fromValue(review)};
        for (const RouteRow &row : RouteGenerator::table()) {
            if (row.name == QLatin1String("/"))
                continue;
            // Starts as a default-made value of the row's record type, or as an invalid variant
            // when the row takes none. A sample of the same type replaces it below, so a row with
            // Quiz as its record gets sampleQuiz().
            QVariant argument(row.record);
            for (const QVariant &sample : samples) {
                if (sample.metaType() == row.record)
                    argument = sample;
            }
            const Route route = RouteGenerator::generateRoute({row.name, argument});
            QVERIFY2(!route.isError, qPrintable(row.name));
            QString property;
            // Finds the page property by the type of its value, not by its name. For "/practice"
            // the properties hold a quiz and a bool; the bool is passed over and "quiz" is kept.
            for (auto it = route.properties.cbegin(); it != route.properties.cend(); ++it) {
                if (row.record.isValid() && it.value().metaType() == row.record)
                    property = it.key();
            }
            // The type name expected on the stack is the file name without its ending:
            // "HomeScreen.qml" gives "HomeScreen".
            const QString type = row.view.chopped(int(qstrlen(".qml")));
            QTest::addRow("%s", qPrintable(row.name)) << row.name << argument << type << property;
        }
        QTest::newRow("/home ignores its argument")
            << "/home" << QVariant(5) << "HomeScreen" << QString();
        QTest::newRow("/quizResult with a Quiz")
            << "/quizResult" << QVariant::fromValue(sampleQuiz()) << "ErrorPage" << QString();
    }

    void routesReachTheirScreens()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, argument);
        QFETCH(QString, type);
        QFETCH(QString, property);

        const int before = depth();
        _navigator->push(name, argument);
        QTRY_VERIFY(settled());
        QCOMPARE(depth(), before + 1);
        QCOMPARE(typeOf(current()), type);
        // An empty property means that the row expects no record on the page: the route takes none
        // or ends on the error page.
        if (!property.isEmpty())
            QCOMPARE(current()->property(property.toUtf8().constData()), argument);
    }

    void popNeverRemovesTheLastPage()
    {
        // A replacement at depth 1 swaps the one page and leaves the depth at 1, which sets up the
        // pop that has to be ignored.
        _navigator->replace(QStringLiteral("/nowhere"));
        QTRY_VERIFY(settled());
        QCOMPARE(depth(), 1);
        _navigator->pop();
        QTRY_VERIFY(settled());
        QCOMPARE(depth(), 1);
        QCOMPARE(typeOf(current()), QStringLiteral("ErrorPage"));

        _navigator->push(QStringLiteral("/nowhere"));
        QTRY_VERIFY(settled());
        // A QPointer turns null when its item is destroyed, so it shows that a popped page is
        // deleted and not just hidden.
        QPointer<QQuickItem> top = current();
        QCOMPARE(depth(), 2);
        _navigator->pop();
        QTRY_VERIFY(settled());
        QCOMPARE(depth(), 1);
        QTRY_VERIFY(top.isNull());
    }

    // Shown twice, each time closed with "Ok": the page below is as it was.
    void aboutDialogTwice()
    {
        _navigator->push(QStringLiteral("/nowhere"));
        QTRY_VERIFY(settled());
        const int before = depth();
        QQuickItem *below = current();

        // Searched from the window, since the dialog belongs to the root and is not a page on the
        // stack.
        auto *dialog = _window->findChild<QObject *>(QStringLiteral("aboutDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("About us"));
        QVERIFY(dialog->property("modal").toBool());

        // The second round shows that closing leaves the dialog fit to be opened again. Waiting
        // for "opened" lets the enter transition end before the click, and waiting for "visible"
        // to turn false lets the exit transition end.
        for (int round = 0; round < 2; ++round) {
            AboutRequest::open(below);
            // open returns before the dialog is closed.
            QTRY_VERIFY(dialog->property("opened").toBool());
            QQuickItem *content = findText(dialog, QStringLiteral("More at " BRAINHOP_ABOUT_URL));
            QVERIFY(content);
            QVERIFY(content->isVisible());
            if (round == 0)
                shoot(QStringLiteral("about-dialog"));

            auto *ok = _window->findChild<QQuickItem *>(QStringLiteral("aboutOkButton"));
            QVERIFY(ok);
            QCOMPARE(ok->property("text").toString(), QStringLiteral("Ok"));
            clickItem(ok);
            QTRY_VERIFY(!dialog->property("visible").toBool());
            QCOMPARE(depth(), before);
            QCOMPARE(current(), below);
        }
    }
};

// Supplies main() with an application object that can show windows. The moc output is included
// after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestShellRoot)
#include "tst_shell_root.moc"
