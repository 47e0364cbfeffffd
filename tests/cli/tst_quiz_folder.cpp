// A quiz folder given on the command line is outside input: what of it is read
// stays inside it, files are bounded in size, its history is kept apart, and
// what does not read is shown in the list's place.

#include "data/asset_bundle.h"
#include "data/json_util.h"
#include "data/quiz.h"
#include "data/quiz_store.h"
#include "data/settings_file.h"
#include "navigation/navigator.h"
#include "screens/page_store.h"
#include "screens/quiz_category_details_screen_state.h"
#include "screens/quiz_category_screen_state.h"
#include "shell/command_line.h"
#include "support/files.h"
#include "support/promised_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using support::writeFile;

// Checks inside a helper return only from the helper. A link that cannot be made is recorded as a
// failure here, but the calling method still goes on to its next line.
void link(const QString &target, const QString &linkPath)
{
    // QFile::link does not make missing folders, so the link's parent has to exist first.
    QDir().mkpath(QFileInfo(linkPath).absolutePath());
    QVERIFY2(QFile::link(target, linkPath), qPrintable(linkPath));
}

// Turns the outcome of a read into text, so that success and each refusal can be compared in the
// same way. "read" stands for success; an exception other than AssetError passes through to the
// caller.
QString readError(const QString &assetPath)
{
    try {
        AssetBundle::read(assetPath);
    } catch (const AssetError &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("read");
}

// What reading the quizzes of an asset in pieces gives: "not JSON" for a text
// that is read but is not JSON, or the asset's error.
QString streamedReadError(const QString &assetPath)
{
    try {
        // The parsed quizzes are dropped, as only the way the call ends matters. The two catches
        // tell a file that was not let through from one that was read and then failed to parse.
        JsonUtil::loadFromJson<Quiz>(assetPath);
    } catch (const AssetError &error) {
        return QString::fromUtf8(error.what());
    } catch (const JsonFormatError &) {
        return QStringLiteral("not JSON");
    }
    return QStringLiteral("read");
}

// One category with id 1. The tests compare these bytes with what is read back, and also count on
// the list having exactly one entry.
const QByteArray categories = R"([{"id": 1, "name": "Mine", "imagePath": "assets/images/a.png"}])";

} // namespace

// Builds one folder tree for all the tests and points AssetBundle at it again before each of them.
// The asset root is shared by the whole process and several tests move it, so none may rely on
// where the previous one left it.
class TestQuizFolder : public QObject {
    Q_OBJECT

    QTemporaryDir _place; // holds the quiz folder and what lies outside it
    // Kept as the temporary directory spells it, which may itself pass through a link. Comparisons
    // with resolved paths therefore go through canonicalFilePath().
    QString _folder;
    QString _outside;

private slots:
    void initTestCase()
    {
        // Sends the locations that QStandardPaths hands out to test folders instead of the user's
        // own. It has to come before the first such location is asked for.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(_place.isValid());
        _folder = _place.filePath(QStringLiteral("quizzes"));
        _outside = _place.filePath(QStringLiteral("outside"));
        // Valid JSON, so an error on the quiz.json that links here comes from the link and not
        // from the text.
        writeFile(_outside + QStringLiteral("/secret.json"), "[]");
        writeFile(_outside + QStringLiteral("/picture.png"), "not really a picture");
        writeFile(_folder + QStringLiteral("/assets/data/category.json"), categories);
        writeFile(_folder + QStringLiteral("/assets/images/a.png"), "a picture");
        // Leading out: a file, a folder, and a chain of links.
        link(_outside + QStringLiteral("/secret.json"),
             _folder + QStringLiteral("/assets/data/quiz.json"));
        // Here the folder is the link. The picture reached through it is a plain file, so looking
        // at the last part of the path alone would not show that it lies outside.
        link(_outside, _folder + QStringLiteral("/assets/images/out"));
        // By its spelling this target lies inside the quiz folder. Only following the second link,
        // images/out, shows that it ends up outside.
        link(_folder + QStringLiteral("/assets/images/out/picture.png"),
             _folder + QStringLiteral("/assets/images/chain.png"));
        // Staying inside: a link to a file of the folder.
        link(_folder + QStringLiteral("/assets/images/a.png"),
             _folder + QStringLiteral("/assets/images/inside.png"));
    }

    // Runs before each test and each data row, and brings the root back from the temporary folders
    // that other tests set. The path is canonical, as the one CommandLine yields is.
    void init() { AssetBundle::setRoot(QFileInfo(_folder).canonicalFilePath()); }

    void cleanupTestCase() { AssetBundle::setRoot(QStringLiteral(":/")); }

    void symbolicLinksThatLeadOutAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::newRow("data file linked out") << "assets/data/quiz.json" << true;
        QTest::newRow("picture in a folder linked out") << "assets/images/out/picture.png" << true;
        QTest::newRow("link to a link that leads out") << "assets/images/chain.png" << true;
        QTest::newRow("link inside") << "assets/images/inside.png" << false;
        QTest::newRow("plain file") << "assets/images/a.png" << false;
    }

    // A refused path must fail in all three ways in: resolve() gives nothing, url() is empty and
    // read() throws with the reason. The two accepted rows share one expectation, because
    // inside.png leads to a.png and so has the same bytes.
    void symbolicLinksThatLeadOutAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        if (refused) {
            QVERIFY(!AssetBundle::resolve(path));
            QCOMPARE(AssetBundle::url(path), QUrl());
            QCOMPARE(readError(path),
                     path + ": refused, a symbolic link that leads out of the asset folder");
        } else {
            QVERIFY(AssetBundle::resolve(path));
            QCOMPARE(AssetBundle::read(path), QByteArray("a picture"));
            // The URL names the file where it really is: for inside.png it is the path of a.png,
            // not that of the link.
            QCOMPARE(AssetBundle::url(path),
                     QUrl::fromLocalFile(
                         QFileInfo(_folder + "/assets/images/a.png").canonicalFilePath()));
        }
    }

    // The folder may itself be reached through a link: only where it really is counts.
    void folderGivenThroughALink()
    {
        // The alias lies beside the quiz folder. A file reached through it resolves to a path
        // under "quizzes", which does not start with the alias, so the root must be resolved too
        // before the two can be compared.
        const QString alias = _place.filePath(QStringLiteral("alias"));
        link(_folder, alias);
        const CommandLine viaAlias =
            CommandLine::parse({QStringLiteral("brainhop"), QStringLiteral("--assets"), alias});
        QVERIFY(!viaAlias.exitStatus);
        QCOMPARE(viaAlias.quizFolder, QFileInfo(_folder).canonicalFilePath());
        // Sets the process-wide asset root from the parsed command line; the reads below go
        // through it.
        viaAlias.useQuizFolder();
        QCOMPARE(AssetBundle::read(QStringLiteral("assets/data/category.json")), categories);
        QVERIFY(readError(QStringLiteral("assets/data/quiz.json")).contains("refused"));
    }

    void filesAreBoundedInSize()
    {
        QTemporaryDir folder;
        AssetBundle::setRoot(folder.path());
        // The largest size that is accepted and the first that is not: the bound itself still
        // counts as allowed.
        for (const qint64 size : {AssetBundle::maxFileSize, AssetBundle::maxFileSize + 1}) {
            for (const char *name : {"assets/data/quiz.json", "assets/images/big.png"}) {
                // The destructor closes the file at the end of each pass, so both files have their
                // full size before the checks below open them.
                QFile file(folder.filePath(QString::fromLatin1(name)));
                QDir().mkpath(QFileInfo(file).absolutePath());
                QVERIFY(file.open(QIODevice::WriteOnly));
                QVERIFY(file.resize(size)); // sparse: no disk space taken
            }
            const bool tooLarge = size > AssetBundle::maxFileSize;
            const QString refusal = QStringLiteral("assets/data/quiz.json: larger than 64 MiB, the "
                                                   "most the app reads");
            QCOMPARE(readError(QStringLiteral("assets/data/quiz.json")),
                     tooLarge ? refusal : QStringLiteral("read"));
            // The store reads the quizzes in pieces, under the same bound.
            QCOMPARE(streamedReadError(QStringLiteral("assets/data/quiz.json")),
                     tooLarge ? refusal : QStringLiteral("not JSON"));
            // A picture that is too large gives an empty URL, without a message.
            QCOMPARE(AssetBundle::url(QStringLiteral("assets/images/big.png")).isEmpty(), tooLarge);
        }
    }

    // The app's own pictures (backgrounds, icons) stay at hand under a folder
    // that lacks them; the data files never come from anywhere but the folder.
    void ownPicturesBehindTheFolder()
    {
        const QString background = QStringLiteral("assets/images/back.png");
        // Without this check the empty URL below would prove nothing, since it could also mean
        // that the app has no such picture.
        QVERIFY(QFileInfo::exists(QStringLiteral(":/") + background));
        QCOMPARE(AssetBundle::url(background), QUrl());
        // The second root is a fallback. With it the background's URL is found in the resources,
        // while a link that leads out of the first root is still refused.
        AssetBundle::setRoot(QFileInfo(_folder).canonicalFilePath(), QStringLiteral(":/"));
        QCOMPARE(AssetBundle::url(background), QUrl(QStringLiteral("qrc:/") + background));
        QVERIFY(readError(QStringLiteral("assets/data/quiz.json")).contains("refused"));
        QVERIFY(AssetBundle::url(QStringLiteral("assets/images/chain.png")).isEmpty());
        // The fallback serves url() only: read() on the same path still fails, although the
        // resource exists.
        QVERIFY(readError(background).contains("cannot be read"));
    }

    // Each folder's history is a file of its own, apart from the built-in
    // quizzes' history, in the same form under the same key.
    void historyKeptApart()
    {
        // With no folder given, the history goes to the user's ordinary settings file.
        const CommandLine builtIn = CommandLine::parse({QStringLiteral("brainhop")});
        QVERIFY(!builtIn.exitStatus);
        QVERIFY(builtIn.quizFolder.isEmpty());
        QCOMPARE(builtIn.settingsFile(), SettingsFile::userFilePath());

        const CommandLine mine =
            CommandLine::parse({QStringLiteral("brainhop"), QStringLiteral("--assets"), _folder});
        const CommandLine other =
            CommandLine::parse({QStringLiteral("brainhop"), QStringLiteral("--assets"), _outside});
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QVERIFY(mine.settingsFile().startsWith(config + "/Brainhop/folders/"));
        QVERIFY(mine.settingsFile().endsWith(".conf"));
        QVERIFY(mine.settingsFile() != builtIn.settingsFile());
        QVERIFY(mine.settingsFile() != other.settingsFile());
        // Another spelling of the same folder, ".../quizzes/assets/..", must lead to the same
        // history file; otherwise the history would seem lost depending on how the path was typed.
        QCOMPARE(CommandLine::parse({QStringLiteral("brainhop"), QStringLiteral("--assets"),
                                     _folder + QStringLiteral("/assets/..")})
                     .settingsFile(),
                 mine.settingsFile());

        // An old file of this name could already hold "Mine" and let the check further down pass
        // without anything being saved.
        QFile::remove(mine.settingsFile());
        // A missing file counts as empty, so the comparison at the end also holds where there is
        // no built-in history at all.
        const QByteArray builtInBefore = [] {
            QFile file(SettingsFile::userFilePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // The calls depend on their order: open the preferences on the folder's file, save, then
        // close. The first two work in the background and are waited for, so that the file is
        // complete when QSettings opens it below.
        QuizStore::initPrefs(mine.settingsFile()).waitForFinished();
        QuizStore()
            .saveQuizHistory(QuizHistory(7, QStringLiteral("Mine"), 1, QStringLiteral("1.0/1"),
                                         QStringLiteral("00:00:05"), QDateTime::currentDateTime(),
                                         QStringLiteral("Complete"), 0))
            .waitForFinished();
        QuizStore::closePrefs();

        QSettings stored(mine.settingsFile(), SettingsFile::format());
        QVERIFY(stored.value(QLatin1String(QuizStore::historyKey)).toString().contains("Mine"));
        QFile builtInFile(SettingsFile::userFilePath());
        QCOMPARE(builtInFile.open(QIODevice::ReadOnly) ? builtInFile.readAll() : QByteArray(),
                 builtInBefore);
        QFile::remove(mine.settingsFile());
    }

    // A list that cannot be loaded shows why, in the store's words, in its place.
    void listsShowWhatDoesNotRead()
    {
        // With the root set by init(), category.json reads and quiz.json is the link that leads
        // out, so one screen state fills up while the other shows an error.
        Navigator navigator(nullptr);
        LiveStore store;
        QuizCategoryScreenState categoryState;
        support::placeOnTop(categoryState, navigator, store);
        QuizCategoryDetailsScreenState detailsState;
        detailsState.setCategory(Category{1, QStringLiteral("Mine"), QString()});
        support::placeOnTop(detailsState, navigator, store);
        // Loading does not finish within placeOnTop(), so the check keeps processing events until
        // the error appears or the time runs out.
        QTRY_VERIFY(!detailsState.loadError().isEmpty());
        QCOMPARE(detailsState.loadError(),
                 QStringLiteral("assets/data/quiz.json: refused, a symbolic link that leads out "
                                "of the asset folder"));
        QVERIFY(detailsState.quizList().isEmpty());
        // The categories read: nothing to say there.
        QTRY_COMPARE(categoryState.categoryList().size(), 1);
        QVERIFY(categoryState.loadError().isEmpty());

        QTemporaryDir broken;
        // Sound JSON with a number where the name belongs. The expected message gives the place in
        // the document, [0].name, and the value found.
        writeFile(broken.filePath("assets/data/category.json"), R"([{"id": 1, "name": 2}])");
        AssetBundle::setRoot(broken.path());
        QuizCategoryScreenState brokenState;
        support::placeOnTop(brokenState, navigator, store);
        QTRY_COMPARE(brokenState.loadError(),
                     QStringLiteral("assets/data/category.json: [0].name: expected a string, "
                                    "found 2"));
        QVERIFY(brokenState.categoryList().isEmpty());
    }
};

// No window is opened here, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestQuizFolder)
#include "tst_quiz_folder.moc"
