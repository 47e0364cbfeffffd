#pragma once

#include "navigation/route.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

// One row of the route table: a name, the view it shows and the record the view requires.
struct RouteRow {
    QString name;
    // A file in the module's screens folder, e.g. "HomeScreen.qml".
    QString view;
    // The record the view requires; none (an invalid type) for a view that takes no argument
    // and ignores one given.
    QMetaType record;
    // Makes the page from the argument; nothing when the argument does not do.
    std::function<std::optional<Route>(const QVariant &)> make;
};

// Maps route names to pages. Stateless: every call makes a new route.
class RouteGenerator {
public:
    // The route table, the one list of the app's routes (route_generator.cpp). Names are
    // compared whole and case-sensitively; where a record is required the argument must hold
    // exactly that type.
    static const QList<RouteRow> &table();

    // The page of the table's row for `settings.name`; an unknown name, or an argument the row
    // refuses, gives the error page.
    static Route generateRoute(const RouteSettings &settings);

    // A page built directly, outside the table (the splash screen's home page).
    static Route pageFor(const QUrl &page, const QVariantMap &properties = {});

    // The URL of a view in the module's screens folder, e.g. "HomeScreen.qml".
    static QUrl screenUrl(const QString &fileName);

private:
    static Route errorRoute();
};
