#include "shell/content_note.h"

#include "data/shown_text.h"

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
    const QString shown = ShownText::capped(text);
    if (shown == _text)
        return;
    _text = shown;
    emit textChanged();
}
