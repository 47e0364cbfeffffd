#include "shell/content_opener.h"

#include "importer/bank_file.h"
#include "shell/bank_cache.h"
#include "shell/bank_opening.h"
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
            QCoreApplication::translate("ContentOpener", "%1: the app could not be started on it")
                .arg(assets));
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

QString ContentOpener::folderFor(const QString &localPath)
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
    return {};
}

bool ContentOpener::open(const QUrl &url)
{
    const auto cannot = [](const QString &why) {
        ContentNote::instance()->setText(
            QCoreApplication::translate("ContentOpener", "Cannot open it. %1").arg(why));
    };
    if (!url.isLocalFile()) {
        cannot(QCoreApplication::translate("ContentOpener", "%1: not a file on this computer")
                   .arg(url.toDisplayString()));
        return false;
    }
    if (const QString folder = folderFor(url.toLocalFile()); !folder.isEmpty()) {
        restart()(folder);
        return true;
    }
    const QFileInfo chosen(url.toLocalFile());
    // By its real path, as the app started again on it names its cache folder.
    const QString real = chosen.canonicalFilePath();
    const QString path = real.isEmpty() ? chosen.absoluteFilePath() : real;
    const QString name = chosen.fileName();
    return BankOpening::instance()->open(
        name,
        [path, name](BankProgress *progress) {
            return BankCache::import(BankFile::load(path, std::nullopt, name), progress);
        },
        {[path](const BankCache::Imported &) { restart()(path); }, cannot, {}});
}

void ContentOpener::setRestart(Restart restartWith)
{
    restart() = restartWith ? std::move(restartWith) : Restart(&restartOn);
}
