/*
 * Opens the store on a chosen or new settings file, records Qt's warnings and presses items
 * through their accessibility interface. Qt's message handler is a plain function for the whole
 * process, so the record is kept in variables shared by the WarningCapture objects, and one of
 * these may live at a time.
 */
#include "support/test_support.h"

#include "data/app_settings.h"
#include "data/quiz_store.h"
#include "shell/app_startup.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

#include <algorithm>

namespace support {

namespace {

QStringList capturedWarnings;
QtMessageHandler previousHandler = nullptr;

// Other message types, critical ones included, are passed on unrecorded.
void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        capturedWarnings.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

bool openHistoryAt(const QString &filePath)
{
    // The store is closed first so that initPrefs() starts on the new file. A value from waitFor()
    // is an error.
    QuizStore::closePrefs();
    if (AppStartup::waitFor(QuizStore::initPrefs(filePath)).has_value())
        return false;
    // As the application does: the settings kept in that file, or the defaults.
    AppSettings::instance()->load(QuizStore::prefs());
    return true;
}

bool FreshHistory::open()
{
    if (!_folder.isValid())
        return false;
    // The counter goes up before use: settings-1.ini, then settings-2.ini, so a file from an
    // earlier round isn't reopened.
    _fileName = _folder.filePath(QStringLiteral("settings-%1.ini").arg(++_round));
    return openHistoryAt(_fileName);
}

WarningCapture::WarningCapture()
{
    capturedWarnings.clear();
    // A second capture alive at once would save captureWarnings as its own previous handler, which
    // would then call itself without end.
    previousHandler = qInstallMessageHandler(captureWarnings);
}

WarningCapture::~WarningCapture()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

const QStringList &WarningCapture::warnings() const
{
    return capturedWarnings;
}

bool WarningCapture::warned(const QString &part) const
{
    return std::any_of(capturedWarnings.cbegin(), capturedWarnings.cend(),
                       [&](const QString &message) { return message.contains(part); });
}

void WarningCapture::clear()
{
    capturedWarnings.clear();
}

QAccessibleInterface *accessibleOf(QQuickItem *item)
{
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

void pressAccessibly(QQuickItem *item)
{
    QAccessibleInterface *iface = accessibleOf(item);
    QVERIFY(iface);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace support
