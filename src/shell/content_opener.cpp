#include "shell/content_opener.h"

#include "importer/bank_file.h"
#include "shell/content_note.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QProcess>

#include <utility>

namespace {

void restartOn(const QString &assets)
{
    // The window closes as "Exit" closes it, so pending saves still land.
    if (QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--assets"), assets}))
        QCoreApplication::quit();
    else
        ContentNote::instance()->setText(
            QStringLiteral("%1: the app could not be started on it").arg(assets));
}

ContentOpener::Restart &restart()
{
    static ContentOpener::Restart current = &restartOn;
    return current;
}

} // namespace

ContentOpener *ContentOpener::create(QQmlEngine *, QJSEngine *)
{
    static ContentOpener opener;
    QJSEngine::setObjectOwnership(&opener, QJSEngine::CppOwnership);
    return &opener;
}

QString ContentOpener::assetsFor(const QString &localPath, QString *error)
{
    const QFileInfo chosen(localPath);
    if (chosen.isDir())
        return chosen.absoluteFilePath();
    const QString name = chosen.fileName();
    const QDir data = chosen.dir();
    if ((name == u"category.json" || name == u"quiz.json") && data.dirName() == u"data") {
        QDir folder = data;
        if (folder.cdUp() && folder.dirName() == u"assets" && folder.cdUp())
            return folder.absolutePath();
    }
    try {
        BankFile::read(chosen.absoluteFilePath(), std::nullopt, name);
    } catch (const std::exception &failure) {
        *error = QString::fromUtf8(failure.what());
        return {};
    }
    return chosen.absoluteFilePath();
}

bool ContentOpener::open(const QUrl &url)
{
    QString error = QStringLiteral("%1: not a file on this computer").arg(url.toDisplayString());
    const QString assets = url.isLocalFile() ? assetsFor(url.toLocalFile(), &error) : QString();
    if (assets.isEmpty()) {
        ContentNote::instance()->setText(QStringLiteral("Cannot open it. ") + error);
        return false;
    }
    restart()(assets);
    return true;
}

void ContentOpener::setRestart(Restart restartWith)
{
    restart() = restartWith ? std::move(restartWith) : Restart(&restartOn);
}
