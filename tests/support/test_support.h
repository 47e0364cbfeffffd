#pragma once

// Small things many tests need: a history of their own, the warnings written while they
// run, and the press of an assistive technology.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

class QAccessibleInterface;
class QQuickItem;

namespace support {

// Opens the store on a settings file of its own in a temporary folder, so that each call
// starts without history. Call QStandardPaths::setTestModeEnabled(true) first.
class FreshHistory {
public:
    // False when the store could not be opened.
    bool open();
    QString fileName() const { return _fileName; }

private:
    QTemporaryDir _folder;
    int _round = 0;
    QString _fileName;
};

// Opens the store on the settings file at `filePath`; false when it cannot be opened.
bool openHistoryAt(const QString &filePath);

// The warnings written while it lives (the screens report their failed steps there);
// they still reach the previous handler.
class WarningCapture {
public:
    WarningCapture();
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;
    ~WarningCapture();

    const QStringList &warnings() const;
    // A warning holds `part`.
    bool warned(const QString &part) const;
    void clear();
};

QAccessibleInterface *accessibleOf(QQuickItem *item);
// The "Press" action of the item's accessibility interface, as a screen reader invokes it.
void pressAccessibly(QQuickItem *item);

} // namespace support
