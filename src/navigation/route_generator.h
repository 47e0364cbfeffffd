#pragma once

#include "navigation/route.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

// Maps route names to pages. Stateless: every call makes a new route.
class RouteGenerator {
public:
    // The table: "/", "/home", "/quiz" (Quiz), "/quizResult" (QuizResult),
    // "/quizCategory", "/quizHistory", "/categoryDetails" (Category). Names are
    // compared whole and case-sensitively; where a record is required the
    // argument must hold exactly that type. Anything else gives the error page.
    static Route generateRoute(const RouteSettings &settings);

    // A page built directly, outside the table (the splash screen's home page).
    static Route pageFor(const QUrl &page, const QVariantMap &properties = {});

    // The URL of a view in the module's screens folder, e.g. "HomeScreen.qml".
    static QUrl screenUrl(const QString &fileName);

private:
    static Route errorRoute();
};
