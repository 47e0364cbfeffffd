#pragma once

// The views' word makers (the Words and ScreenWords singletons of the Brainhop module) called
// as a view calls them, without a window: what a view says of a record, in the language of
// the catalogue installed (the texts as shipped when none is).

#include <QJSValue>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace support {

class ViewWords {
public:
    ViewWords();

    // What `function` of the singleton `type` gives for `arguments`, each handed over as the
    // view would hand it (a record as its value type).
    QJSValue call(const QString &type, const QString &function, const QVariantList &arguments);
    QString text(const QString &type, const QString &function, const QVariantList &arguments)
    {
        return call(type, function, arguments).toString();
    }

    // The same of ScreenWords, for one record.
    template <typename Record> QString say(const QString &function, const Record &record)
    {
        return text(QStringLiteral("ScreenWords"), function, {QVariant::fromValue(record)});
    }

private:
    QJSValue singleton(const QString &type);

    QQmlEngine _engine;
};

} // namespace support
