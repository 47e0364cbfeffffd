#pragma once

#include "data/app_settings.h"

#include <QObject>

class QJSEngine;
class QQmlEngine;
#include <QtQml/qqmlregistration.h>

// The language of the app's own texts, as the settings choose it. The catalogue is one for
// the process (installed on the application); each engine's singleton retranslates its
// bindings when the choice changes, so the new language shows at once, without a restart.
class LanguageSwitch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Whether the chosen language reads from right to left: the root mirrors its layout.
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY rightToLeftChanged)

public:
    // The one of `engine`, whose bindings it retranslates.
    static LanguageSwitch *create(QQmlEngine *engine, QJSEngine *);

    static bool rightToLeft();

    // Installs the catalogue of `language` on the application, in place of the one before;
    // AsShipped installs none. Installing the language already installed does nothing.
    static void install(AppSettings::Language language);

signals:
    void rightToLeftChanged();

private:
    explicit LanguageSwitch(QQmlEngine *engine);
    void follow();

    QQmlEngine *_engine;
};
