#pragma once

#include "controls/modal_part.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// A dialog of Qt Quick Dialogs (the "Open…" file dialog) as a modal part of its window, so
// that while it is open nothing under it is offered to assistive tools, and focus comes back
// to where it was once it closes. Where the platform has no native dialog, Qt shows its own
// as a popup of the window; the dialog type does not hand that popup out, so it is found
// when the dialog opens: the open popup among the window's children that carries the
// dialog's title. A native dialog is a window of its own, which the platform makes modal.
class DialogPart : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The dialog: an object with the properties of Qt Quick Dialogs' dialogs.
    Q_PROPERTY(QObject *dialog READ dialog WRITE setDialog NOTIFY dialogChanged REQUIRED)
    // The dialog is shown (bound to its visible).
    Q_PROPERTY(bool open READ open WRITE setOpen NOTIFY openChanged)

public:
    explicit DialogPart(QObject *parent = nullptr);

    QObject *dialog() const { return _dialog; }
    void setDialog(QObject *dialog);
    bool open() const { return _open; }
    void setOpen(bool open);

signals:
    void dialogChanged();
    void openChanged();

private:
    void findPopup();

    QPointer<QObject> _dialog;
    bool _open = false;
    ModalPart _part;
};
