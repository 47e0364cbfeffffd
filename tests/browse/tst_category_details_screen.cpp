/*
 * Drives the category details page of the running app through its navigator and window, and checks
 * what the person sees and what assistive tools read. Each test starts the app on some data,
 * pushes or clicks its way to the page, and waits for the page and its cards before it reads
 * sizes, texts or accessible names. That order matters, because the cards are waited for with
 * retrying checks and are not expected right after the push. The data is the fixtures, the app's
 * own resources, or a folder written by the test itself. The empty list and back key tests hand
 * their rows to checks inherited from the base class.
 */
#include "data/category.h"
#include "data/quiz.h"
#include "data/shown_text.h"
#include "navigation/navigator.h"
#include "navigation/route_generator.h"
#include "support/browse_fixture.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

class TestCategoryDetailsScreen : public support::BrowseTest {
    Q_OBJECT

public:
    // QStringLiteral pastes a prefix onto its argument, so the macro has to expand to a string
    // literal, not to a variable.
    TestCategoryDetailsScreen() : BrowseTest(QStringLiteral(BRAINHOP_FIXTURES)) {}

private slots:
    void quizListItemsCarryTheBadge()
    {
        startAtHome();
        Category science{1, QStringLiteral("Science"), QString()};
        navigator->push(QStringLiteral("/categoryDetails"), QVariant::fromValue(science));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QQuickItem *page = current();
        // Retries until both cards exist; the loop below would otherwise pass over an empty list
        // without checking anything.
        QTRY_COMPARE(piecesOf(page, "categoryDetailsItemView").size(), 2);
        QQuickItem *list = piece(page, QStringLiteral("categoryDetailsView"));
        // "Planets" has two questions and "Matter" one: each badge gives its own count.
        const QStringList counts{QStringLiteral("٢ سؤال"), QStringLiteral("١ سؤال")};
        // Pairs each card with its count, so the cards have to come in list order: "Planets" at 0,
        // "Matter" at 1.
        qsizetype at = 0;
        for (QQuickItem *item : piecesOf(page, "categoryDetailsItemView")) {
            QCOMPARE(item->width(), list->width());
            QQuickItem *badge = piece(item, QStringLiteral("categoryDetailsItemBadge"));
            QVERIFY(badge);
            // Position is relative to the badge's parent item, not to the window.
            QCOMPARE(badge->position(), QPointF(0, 0));
            QCOMPARE(badge->width(), 150.0);
            QCOMPARE(badge->property("color").value<QColor>(), QColor(0xFF58C058));
            // Gathers the text of every descendant that has such a property, so a second text in
            // the badge fails the comparison as surely as a wrong count.
            QStringList texts;
            for (QQuickItem *child : badge->findChildren<QQuickItem *>())
                if (child->property("text").isValid())
                    texts << child->property("text").toString();
            QCOMPARE(texts, QStringList({counts.at(at++)}));
        }
        const auto items = piecesOf(page, "categoryDetailsItemView");
        QCOMPARE(accessible(items.at(0))->text(QAccessible::Name), QStringLiteral("Planets"));
        QCOMPARE(accessible(items.at(1))->text(QAccessible::Description),
                 QStringLiteral("Solids, liquids and gases"));
        // 20 free below each card.
        const qreal gap = items.at(1)->mapToScene({0, 0}).y() -
                          items.at(0)->mapToScene(QPointF(0, items.at(0)->height())).y();
        // Top of the second card minus bottom of the first, both in scene coordinates: a first
        // card at y 100 and 80 high needs the second at y 200.
        QCOMPARE(gap, 20.0);
    }

    // Each card's text column takes the width of its longer line, measured
    // without going round through the wrapped texts (the shipped Arabic titles
    // did, at fractional widths).
    void shippedQuizCardsLayOutInOnePass()
    {
        startApp(QStringLiteral(":/"));
        navigator->replaceWith(
            RouteGenerator::pageFor(RouteGenerator::screenUrl(QStringLiteral("HomeScreen.qml"))));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        // The second category is clicked next, so index 1 has to exist.
        QTRY_VERIFY(piecesOf(current(), "categoryListViewItem").size() > 1);
        click(piecesOf(current(), "categoryListViewItem").at(1));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QTRY_VERIFY(piecesOf(current(), "categoryDetailsItemView").size() >= 3);
        for (const QSize size : {QSize(1200, 900), QSize(800, 600)}) {
            window->resize(size);
            QTRY_COMPARE(current()->size(), QSizeF(size));
            // A warning that must not come can't be waited for: a retrying check would pass at
            // once. The fixed wait gives late layout passes time to report a loop at this size.
            QTest::qWait(100);
            QVERIFY2(!warned(QStringLiteral("Binding loop")),
                     qPrintable(warnings->warnings().join(u'\n')));
        }
    }

    // A description of 1 MB keeps to three lines of its card, ended by "…", and the other
    // quizzes of the category stay on the screen; the card's accessible description holds
    // the text as the app shows texts (its first 2,000 characters).
    void longDescriptionKeepsToThreeLines()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("assets/data"));
        // The app's own background, so that the cards show as they do on the shipped data.
        QDir(folder.path()).mkpath(QStringLiteral("assets/images"));
        QVERIFY(QFile::copy(QStringLiteral(":/assets/images/back.png"),
                            folder.filePath(QStringLiteral("assets/images/back.png"))));
        // 25 characters repeated 42,000 times make 1,050,000.
        const QString description = QStringLiteral("A very long description. ").repeated(42000);
        boost::json::array quizzes;
        // All three share category 1, and only the first is long, so the other two show whether it
        // pushes them away.
        for (int id = 1; id <= 3; ++id) {
            Quiz quiz;
            quiz.id = id;
            quiz.title = QStringLiteral("Quiz %1").arg(id);
            quiz.description = id == 1 ? description : QStringLiteral("Short");
            quiz.categoryId = 1;
            quizzes.emplace_back(quiz.toJson());
        }
        // The file is closed, and so flushed, when the lambda returns; both files are therefore
        // complete before the app starts on the folder.
        const auto write = [&](const char *name, const std::string &text) {
            QFile file(folder.filePath(QStringLiteral("assets/data/") + QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.data(), qint64(text.size()));
        };
        write("quiz.json", boost::json::serialize(quizzes));
        write("category.json", R"([{"id":1,"name":"Long","imagePath":""}])");

        startApp(folder.path());
        // The fixed size gives the line count, the card height and the last card's place something
        // definite to be measured against.
        window->resize(QSize(1366, 768));
        navigator->push(QStringLiteral("/categoryDetails"),
                        QVariant::fromValue(Category{1, QStringLiteral("Long"), QString()}));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QTRY_COMPARE(piecesOf(current(), "categoryDetailsItemView").size(), 3);
        const auto cards = piecesOf(current(), "categoryDetailsItemView");
        QQuickItem *text = piece(cards.at(0), QStringLiteral("quizDescription"));
        QVERIFY(text->property("truncated").toBool());
        QCOMPARE(text->property("lineCount").toInt(), 3);
        QVERIFY(cards.at(0)->height() < 250);
        // The third card has to lie wholly within the window, so all three fit without scrolling.
        const QRectF last = cards.at(2)->mapRectToScene(QRectF(QPointF(), cards.at(2)->size()));
        QVERIFY(QRectF(QPointF(), QSizeF(window->size())).contains(last));
        const QString heard = accessible(cards.at(0))->text(QAccessible::Description);
        QCOMPARE(heard.size(), ShownText::maxLength);
        // The last character is left out of the comparison, since the cut text may end in a mark
        // that the description doesn't have there.
        QVERIFY(description.startsWith(heard.chopped(1)));
        // Saves a picture only when the variable names a folder, which has to exist already; unset
        // or empty skips it.
        if (const QString shots = qEnvironmentVariable("BRAINHOP_BROWSE_SHOTS"); !shots.isEmpty())
            QVERIFY(window->grabWindow().save(
                QDir(shots).filePath(QStringLiteral("quiz-list-long-description.png"))));
    }

    void quizTapOpensThatQuiz()
    {
        startAtHome();
        Category science{1, QStringLiteral("Science"), QString()};
        navigator->push(QStringLiteral("/categoryDetails"), QVariant::fromValue(science));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QTRY_COMPARE(piecesOf(current(), "categoryDetailsItemView").size(), 2);
        // Taps the second card, so a page that opened the first quiz whatever was tapped would
        // fail the id check below.
        click(piecesOf(current(), "categoryDetailsItemView").at(1));
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        auto *quizState = current()->findChild<QObject *>(QStringLiteral("quizScreenState"));
        QCOMPARE(quizState->property("quiz").value<Quiz>().id, 12);
        // Home, the category's details and the quiz: the tap adds a page and leaves the list
        // beneath it.
        QCOMPARE(depth(), 3);
    }

    // A category without quizzes, or a quiz file that breaks its form: nothing but the
    // header, and the error.
    void emptyListShowsOnlyTheHeader_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("message");
        // Empty warning and message: having no quizzes is not an error.
        QTest::newRow("category without quizzes") << "standard"
                                                  << ""
                                                  << "";
        // The message names the file, then the place in it: `[0].id` is the id of the first entry.
        // The raw string spares escaping its quotes.
        QTest::newRow("unreadable quizzes")
            << "broken"
            << "loading the quizzes"
            << R"(assets/data/quiz.json: [0].id: expected an integer, found the string "x")";
    }

    void emptyListShowsOnlyTheHeader()
    {
        QFETCH(QString, data);
        QFETCH(QString, warning);
        QFETCH(QString, message);
        listShowsOnlyTheHeader(
            {QStringLiteral("/categoryDetails"), QStringLiteral("QuizCategoryDetailsScreen"),
             QStringLiteral("categoryDetailsView"), QStringLiteral("categoryDetailsItemView"),
             QStringLiteral("quizzes-load-error")},
            data, warning, message);
    }

    // Qt Test calls this before `backKeys`, which then runs once for each row added.
    void backKeys_data() { addBackKeyRows(); }

    void backKeys() { backKeyLeadsHome(QStringLiteral("/categoryDetails")); }
};

QTEST_MAIN(TestCategoryDetailsScreen)
#include "tst_category_details_screen.moc"
