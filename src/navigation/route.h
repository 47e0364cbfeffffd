#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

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

// Turns a request into a page; it never declines (an unknown request is an error page).
using RouteFactory = std::function<Route(const RouteSettings &)>;
