#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A full page of the navigation stack: the view to build and the values its
// required properties are given. It keeps neither the route name nor the argument.
struct Route {
    Q_GADGET
    QML_VALUE_TYPE(route)
    Q_PROPERTY(QUrl page MEMBER page)
    Q_PROPERTY(QVariantMap properties MEMBER properties)
    Q_PROPERTY(bool isError MEMBER isError)

public:
    QUrl page;
    QVariantMap properties;
    bool isError = false;

    friend bool operator==(const Route &, const Route &) = default;
};

// A request for a named route with an optional argument (a record, or nothing).
struct RouteSettings {
    QString name;
    QVariant arguments;
};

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
    static Route _errorRoute();
};
