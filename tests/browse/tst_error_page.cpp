#include "navigation/navigator.h"
#include "support/browse_fixture.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using support::typeOf;

class TestErrorPage : public support::BrowseTest {
    Q_OBJECT

public:
    TestErrorPage() : BrowseTest(QStringLiteral(BRAINHOP_FIXTURES)) {}

private slots:
    // The error page has no control, but the back keys leave it when a page lies below.
    void errorPageLeavesByTheBackKeys_data()
    {
        addBackKeyRows();
        QTest::newRow("Back") << int(Qt::Key_Back) << 0;
    }

    void errorPageLeavesByTheBackKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        startAtHome();
        QQuickItem *home = current();
        navigator->push(QStringLiteral("/nowhere"));
        EXPECT_PAGE(QStringLiteral("ErrorPage"));
        QCOMPARE(depth(), 2);
        QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QCOMPARE(current(), home);
        QCOMPARE(depth(), 1);

        // Alone on the stack, it stays: there is nothing to go back to.
        navigator->replace(QStringLiteral("/nowhere"));
        EXPECT_PAGE(QStringLiteral("ErrorPage"));
        QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::qWait(50);
        QCOMPARE(typeOf(current()), QStringLiteral("ErrorPage"));
        QCOMPARE(depth(), 1);
    }
};

QTEST_MAIN(TestErrorPage)
#include "tst_error_page.moc"
