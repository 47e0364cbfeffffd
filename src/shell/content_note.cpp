#include "shell/content_note.h"

#include <QJSEngine>

ContentNote *ContentNote::instance()
{
    static ContentNote note;
    return &note;
}

ContentNote *ContentNote::create(QQmlEngine *, QJSEngine *)
{
    ContentNote *note = instance();
    QJSEngine::setObjectOwnership(note, QJSEngine::CppOwnership);
    return note;
}

void ContentNote::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    emit textChanged();
}
