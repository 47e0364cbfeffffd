/*
 * Checks, without a window, which page and properties a route name and argument lead to, and what
 * Navigator asks for as a result. The table tests call RouteGenerator directly and compare the
 * Route it returns. The navigator tests use a bare QQmlEngine and record the signals with spies;
 * no page stack answers them, so a test sets the route factory and the depth itself where it needs
 * them. Each test builds its own samples and engines, so their order does not matter.
 */
#include "data/attempt_answers.h"
#include "data/category.h"
#include "data/quiz.h"
#include "data/quiz_result.h"
#include "navigation/about_request.h"
#include "navigation/navigator.h"
#include "navigation/open_request.h"
#include "navigation/route_generator.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Needed by onePerEngine(), which imports the Brainhop module from QML; the import relies on the
// plugin being linked in.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

namespace {

// Has no questions, and the routes still accept it: they go by the type of the argument, not by
// how complete the quiz is.
Quiz sampleQuiz()
{
    Quiz quiz;
    quiz.id = 7;
    quiz.title = QStringLiteral("Capitals");
    quiz.categoryId = 2;
    return quiz;
}

// The name is Arabic, so comparing a carried category also covers text outside Latin-1.
Category sampleCategory()
{
    Category category;
    category.id = 2;
    category.name = QStringLiteral("الجغرافيا");
    return category;
}

QuizResult sampleResult()
{
    QuizResult result;
    result.quiz = sampleQuiz();
    result.score = 3.0;
    return result;
}

// Checks that C++ and QML reach the same T within one engine and that another engine has its own.
// The class name is pasted into QML source, so T must be registered there under its C++ name and
// live outside a namespace.
template <typename T> void onePerEngine()
{
    const char *name = T::staticMetaObject.className();
    QQmlEngine first;
    QQmlEngine second;
    // Lets "import Brainhop" below resolve to the module under qrc:/Brainhop. The second engine is
    // used from C++ alone and does without the path.
    first.addImportPath(QStringLiteral("qrc:/"));
    T *single = T::forEngine(&first);
    QVERIFY2(single, name);
    QCOMPARE(T::forEngine(&first), single);
    // create() is the factory QML calls for a singleton. If it made a new object, QML and C++
    // would each talk to a different one.
    QCOMPARE(T::create(&first, &first), single);
    // As a child of the engine the object is deleted with it, so callers do not own the pointer.
    QCOMPARE(single->parent(), &first);
    QVERIFY2(T::forEngine(&second) != single, name);

    QQmlComponent component(&first);
    // For Navigator the source reads "QtObject { property QtObject single: Navigator }". The text
    // is compiled from memory, and the URL just gives it a name and a base for relative paths.
    component.setData(QStringLiteral("import QtQml\nimport Brainhop\n"
                                     "QtObject { property QtObject single: %1 }")
                          .arg(QLatin1String(name))
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/tst_shell_routes/Single.qml")));
    // Declared after the engines, so it is destroyed before the engine it was created in.
    const std::unique_ptr<QObject> view(component.create());
    QVERIFY2(view, qPrintable(component.errorString()));
    QCOMPARE(view->property("single").value<QObject *>(), single);
}

// Spells out the expected address instead of calling RouteGenerator::screenUrl(), so the tests
// also notice when that function changes. "HomeScreen.qml" gives
// "qrc:/Brainhop/screens/HomeScreen.qml".
QUrl screen(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Brainhop/screens/") + QLatin1String(file));
}

} // namespace

class TestShellRoutes : public QObject {
    Q_OBJECT

private slots:
    void table_data()
    {
        QTest::addColumn<QString>("name");
        // An invalid QVariant stands for a route called without an argument.
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QUrl>("page");
        // The one property the page is given, or empty.
        QTest::addColumn<QString>("property");

        const QVariant quiz = QVariant::fromValue(sampleQuiz());
        const QVariant category = QVariant::fromValue(sampleCategory());
        const QVariant result = QVariant::fromValue(sampleResult());
        // table() also derives the expected isError from this page, so a row that names it expects
        // an error route.
        const QUrl error = screen("ErrorPage.qml");

        QTest::newRow("/") << "/" << QVariant() << screen("SplashScreen.qml") << QString();
        QTest::newRow("/ ignores its argument")
            << "/" << quiz << screen("SplashScreen.qml") << QString();
        QTest::newRow("/home") << "/home" << QVariant() << screen("HomeScreen.qml") << QString();
        QTest::newRow("/home ignores its argument")
            << "/home" << QVariant(42) << screen("HomeScreen.qml") << QString();

        QTest::newRow("/quiz with a Quiz") << "/quiz" << quiz << screen("QuizScreen.qml") << "quiz";
        QTest::newRow("/quiz without argument") << "/quiz" << QVariant() << error << QString();
        QTest::newRow("/quiz with a QuizResult") << "/quiz" << result << error << QString();
        QTest::newRow("/quiz with a Category") << "/quiz" << category << error << QString();
        // The fields fit a quiz, but a map is not the record type and no conversion is tried.
        QTest::newRow("/quiz with a map of a quiz's fields")
            << "/quiz" << QVariant(QVariantMap{{"id", 7}, {"title", "Capitals"}}) << error
            << QString();

        QTest::newRow("/quizResult with a QuizResult")
            << "/quizResult" << result << screen("QuizResultScreen.qml") << "quizResult";
        QTest::newRow("/quizResult with a Quiz") << "/quizResult" << quiz << error << QString();
        QTest::newRow("/quizResult without argument")
            << "/quizResult" << QVariant() << error << QString();
        QTest::newRow("/quizResult with a number")
            << "/quizResult" << QVariant(3.0) << error << QString();

        QTest::newRow("/quizCategory")
            << "/quizCategory" << QVariant() << screen("QuizCategoryScreen.qml") << QString();
        QTest::newRow("/quizCategory ignores its argument")
            << "/quizCategory" << category << screen("QuizCategoryScreen.qml") << QString();
        QTest::newRow("/quizHistory")
            << "/quizHistory" << QVariant() << screen("QuizHistoryScreen.qml") << QString();
        QTest::newRow("/quizHistory ignores its argument")
            << "/quizHistory" << QVariant("x") << screen("QuizHistoryScreen.qml") << QString();

        QTest::newRow("/categoryDetails with a Category")
            << "/categoryDetails" << category << screen("QuizCategoryDetailsScreen.qml")
            << "category";
        QTest::newRow("/categoryDetails with a Quiz")
            << "/categoryDetails" << quiz << error << QString();
        QTest::newRow("/categoryDetails without argument")
            << "/categoryDetails" << QVariant() << error << QString();
        // The number equals the id of sampleCategory(), yet it is refused: the route wants the
        // record and does not look one up by id.
        QTest::newRow("/categoryDetails with a category id")
            << "/categoryDetails" << QVariant(qint64(2)) << error << QString();

        const QVariant attempt = QVariant::fromValue(AttemptRef{QuizHistory(), 3});
        QTest::newRow("/quizReview with an AttemptRef")
            << "/quizReview" << attempt << screen("QuizReviewScreen.qml") << "attempt";
        // An AttemptRef holds a QuizHistory, but the history alone is not accepted in its place.
        QTest::newRow("/quizReview with a QuizHistory")
            << "/quizReview" << QVariant::fromValue(QuizHistory()) << error << QString();
        QTest::newRow("/quizReview without argument")
            << "/quizReview" << QVariant() << error << QString();
        QTest::newRow("/progress")
            << "/progress" << QVariant() << screen("ProgressScreen.qml") << QString();
        // Just the refusal is tested here. An accepted practice route carries two properties,
        // which the single property column cannot express, so practiceIsAQuizThatKeepsNothing()
        // covers it.
        QTest::newRow("/practice with a QuizResult") << "/practice" << result << error << QString();
        QTest::newRow("/settings")
            << "/settings" << QVariant() << screen("SettingsScreen.qml") << QString();
        // From here on the names must fail to match. Lookup is exact: letter case, a slash too
        // many or too few and a blank each make a name unknown, and a fitting argument does not
        // help.
        QTest::newRow("unknown name") << "/preferences" << QVariant() << error << QString();
        QTest::newRow("empty name") << "" << QVariant() << error << QString();
        QTest::newRow("letter case") << "/Home" << QVariant() << error << QString();
        QTest::newRow("letter case with a right argument") << "/QUIZ" << quiz << error << QString();
        QTest::newRow("trailing slash") << "/home/" << QVariant() << error << QString();
        QTest::newRow("trailing slash with a right argument")
            << "/categoryDetails/" << category << error << QString();
        QTest::newRow("leading blank") << " /home" << QVariant() << error << QString();
        QTest::newRow("no leading slash") << "home" << QVariant() << error << QString();
    }

    void table()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, argument);
        QFETCH(QUrl, page);
        QFETCH(QString, property);

        const Route route = RouteGenerator::generateRoute({name, argument});
        QCOMPARE(route.page, page);
        QCOMPARE(route.isError, page == screen("ErrorPage.qml"));
        // No expected property means that the route must carry none at all, so an ignored or
        // refused argument may not leak through to the page.
        if (property.isEmpty()) {
            QVERIFY(route.properties.isEmpty());
        } else {
            // The page is given the argument itself, as the record type.
            QCOMPARE(route.properties.keys(), QStringList{property});
            const QVariant given = route.properties.value(property);
            // The type is compared as well because two variants of different number types can be
            // equal: an int 42 equals a double 42.0.
            QCOMPARE(given.metaType(), argument.metaType());
            QCOMPARE(given, argument);
        }
    }

    // A practice round is the quiz screen told so: it keeps nothing in the history.
    void practiceIsAQuizThatKeepsNothing()
    {
        const Route route =
            RouteGenerator::generateRoute({"/practice", QVariant::fromValue(sampleQuiz())});
        QCOMPARE(route.page, screen("QuizScreen.qml"));
        QCOMPARE(route.properties.value("quiz").value<Quiz>(), sampleQuiz());
        // This flag is what sets the route apart from "/quiz", which yields the same page and the
        // same quiz.
        QCOMPARE(route.properties.value("practice"), QVariant(true));
    }

    void routeCarriesTheRecordItWasGiven()
    {
        const Route route = RouteGenerator::generateRoute(
            {QStringLiteral("/quiz"), QVariant::fromValue(sampleQuiz())});
        // value<Quiz>() returns a default-made quiz when the key is missing or holds another type,
        // so a lost record shows up as a mismatch.
        QCOMPARE(route.properties.value(QStringLiteral("quiz")).value<Quiz>(), sampleQuiz());

        const Route details = RouteGenerator::generateRoute(
            {QStringLiteral("/categoryDetails"), QVariant::fromValue(sampleCategory())});
        QCOMPARE(details.properties.value(QStringLiteral("category")).value<Category>(),
                 sampleCategory());
    }

    void directPageBypassesTheTable()
    {
        // pageFor() takes a page address instead of a route name and adds no properties unless it
        // is given some.
        const Route home = RouteGenerator::pageFor(RouteGenerator::screenUrl("HomeScreen.qml"));
        QCOMPARE(home.page, screen("HomeScreen.qml"));
        QVERIFY(!home.isError);
        QVERIFY(home.properties.isEmpty());
        // The same page as the table's "/home".
        QCOMPARE(home, RouteGenerator::generateRoute({QStringLiteral("/home"), {}}));
    }

    // The navigator and the two requests: one per engine, the same for C++ and for QML.
    void oneObjectPerEngine()
    {
        // A failed check returns from the helper and not from this function, so the remaining
        // types are still checked and the test is marked as failed all the same.
        onePerEngine<Navigator>();
        onePerEngine<AboutRequest>();
        onePerEngine<OpenRequest>();
    }

    void navigatorRequestsWhatTheTableSays()
    {
        QQmlEngine engine;
        Navigator *navigator = Navigator::forEngine(&engine);
        // The navigator turns names into routes through this function, so it is set before the
        // first request by name.
        navigator->setRouteFactory(&RouteGenerator::generateRoute);
        QSignalSpy pushes(navigator, &Navigator::pushRequested);
        QSignalSpy replaces(navigator, &Navigator::replaceRequested);

        // Two pushes and three replacements follow. Refused ones count too: they are not dropped
        // but requested as error routes, which is how the error page gets shown.
        navigator->push(QStringLiteral("/quiz"), QVariant::fromValue(sampleQuiz()));
        navigator->push(QStringLiteral("/quiz"));
        navigator->replace(QStringLiteral("/quizHistory"));
        navigator->replace(QStringLiteral("/nowhere"), QVariant::fromValue(sampleQuiz()));
        const Route direct = RouteGenerator::pageFor(RouteGenerator::screenUrl("HomeScreen.qml"));
        // Hands over a finished route, which must arrive unchanged and without a lookup by name.
        navigator->replaceWith(direct);

        QCOMPARE(pushes.size(), 2);
        QCOMPARE(pushes.at(0).at(0).value<Route>().page, screen("QuizScreen.qml"));
        QVERIFY(pushes.at(1).at(0).value<Route>().isError);
        QCOMPARE(replaces.size(), 3);
        QCOMPARE(replaces.at(0).at(0).value<Route>().page, screen("QuizHistoryScreen.qml"));
        QVERIFY(replaces.at(1).at(0).value<Route>().isError);
        QCOMPARE(replaces.at(2).at(0).value<Route>(), direct);
    }

    void navigatorStartsWithTheRootRoute()
    {
        QQmlEngine engine;
        Navigator *navigator = Navigator::forEngine(&engine);
        navigator->setRouteFactory(&RouteGenerator::generateRoute);
        QSignalSpy pushes(navigator, &Navigator::pushRequested);
        // The signal is emitted during the call, so the count below needs no event loop.
        navigator->start();
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes.at(0).at(0).value<Route>(),
                 RouteGenerator::generateRoute({QStringLiteral("/"), {}}));
    }

    void navigatorNeverPopsTheLastPage()
    {
        QQmlEngine engine;
        Navigator *navigator = Navigator::forEngine(&engine);
        // No route factory is set, as popping involves no route. The signal carries the number of
        // pages to remove.
        QSignalSpy pops(navigator, &Navigator::popRequested);

        navigator->pop(); // nothing shown yet
        // With no stack to report its depth, the test sets it by hand. At depth 0 and at depth 1 a
        // pop must stay silent.
        navigator->setDepth(1);
        navigator->pop();
        QCOMPARE(pops.size(), 0);

        // With two pages one may go, and pop() without a number asks for one.
        navigator->setDepth(2);
        navigator->pop();
        QCOMPARE(pops.size(), 1);
        QCOMPARE(pops.at(0).at(0).toInt(), 1);

        // Several pages at once, never the last one.
        navigator->setDepth(3);
        // Removing 3 of 3 pages would leave none, so the request is dropped as a whole and not cut
        // down to 2. A count of 0 is dropped as well, and the spy stays at 1.
        navigator->pop(3);
        navigator->pop(0);
        QCOMPARE(pops.size(), 1);
        // Removing 2 of 3 leaves the last page, so this one goes out with the count 2.
        navigator->pop(2);
        QCOMPARE(pops.size(), 2);
        QCOMPARE(pops.at(1).at(0).toInt(), 2);
    }
};

// Runs with a core application and no GUI, so these tests need no display.
QTEST_GUILESS_MAIN(TestShellRoutes)
#include "tst_shell_routes.moc"
