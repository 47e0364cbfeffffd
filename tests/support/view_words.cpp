/*
 * Reaches QML singletons from C++ by creating a tiny QML object that refers to one, then calls the
 * singleton's functions through the script engine. Failures are written as warnings and come back
 * as a value, not as an exception.
 */
#include "support/view_words.h"

#include <QQmlComponent>
#include <QUrl>

namespace support {

ViewWords::ViewWords()
{
    // Where the module's views are, as for the application's engine.
    _engine.addImportPath(QStringLiteral("qrc:/"));
}

QJSValue ViewWords::singleton(const QString &type)
{
    QQmlComponent holder(&_engine);
    holder.setData(QStringLiteral("import QtQml\nimport Brainhop\nQtObject { property var it: %1 }")
                       .arg(type)
                       .toUtf8(),
                   QUrl(QStringLiteral("qrc:/view_words.qml")));
    QObject *made = holder.create();
    if (!made) {
        qWarning("ViewWords: %s", qUtf8Printable(holder.errorString()));
        return {};
    }
    // Taken before the holder is deleted; the singleton itself belongs to the engine and outlives
    // it.
    QJSValue it = _engine.toScriptValue(made->property("it"));
    delete made;
    return it;
}

QJSValue ViewWords::call(const QString &type, const QString &function,
                         const QVariantList &arguments)
{
    // An unknown type gives undefined here, so the check below warns a second time and text()
    // returns "undefined".
    const QJSValue words = singleton(type);
    const QJSValue made = words.property(function);
    if (!made.isCallable()) {
        qWarning("ViewWords: %s has no function %s", qUtf8Printable(type),
                 qUtf8Printable(function));
        return {};
    }
    QJSValueList values;
    for (const QVariant &argument : arguments)
        values.append(_engine.toScriptValue(argument));
    // The singleton is passed as the function's this object.
    QJSValue said = made.callWithInstance(words, values);
    if (said.isError())
        qWarning("ViewWords: %s.%s: %s", qUtf8Printable(type), qUtf8Printable(function),
                 qUtf8Printable(said.toString()));
    return said;
}

} // namespace support
