#pragma once

// The real root view offscreen with a page standing for the screen a quiz is started from.

#include "data/quiz_store.h"
#include "navigation/navigator.h"
#include "navigation/route_generator.h"
#include "shell/app_startup.h"
#include "support/app_root.h"
#include "support/items.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

class PlayRoot : public support::AppRoot {
public:
    static QString typeOf(const QObject *object) { return support::typeOf(object); }
    static QQuickItem *find(QQuickItem *under, const QString &name)
    {
        return support::findItem(under, name);
    }

    // Loads the root at `size` and puts the fixture page in place of the first page.
    bool open(QSize size)
    {
        if (!AppRoot::open(size))
            return false;
        navigator->replaceWith(RouteGenerator::pageFor(
            QUrl::fromLocalFile(QStringLiteral(BRAINHOP_FIXTURES "/BelowPage.qml"))));
        return reached(QStringLiteral("BelowPage"));
    }
};

// Opens a settings file of its own for the store, so that a test starts without history.
inline bool openFreshHistory(const QString &filePath)
{
    return support::openHistoryAt(filePath);
}
