// A bank file played as it is: imported into the user's cache once, and played from there
// again while its bytes and the app are the same, so that a large bank is not written anew
// on every start.

#include "importer/bank.h"
#include "shell/bank_cache.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

namespace {

using support::writeFile;

const QByteArray twoQuestions = "One? {=Yes ~No}\n"
                                "\n"
                                "Explain. {}\n"
                                "\n"
                                "Two? {=Yes ~No}\n";

// A stamp cut short.
const QByteArray bytesThatDoNotRead = "{\"app\":"; // NOLINT(modernize-raw-string-literal)

BankFile::Loaded loaded(const QString &path)
{
    // The last argument is the bare file name, the form in which the expected warning names the
    // bank: "chapter.gift:3", without the temporary folder.
    return BankFile::load(path, std::nullopt, QFileInfo(path).fileName());
}

// Gives an empty array for an unreadable file as well as for an empty one; the callers then fail
// when they parse it or search it.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test imports a bank, disturbs something or nothing, and imports again, telling reuse from a
// new import by the `reused` flag and by whether the mark file survived.
class TestBankCache : public QObject {
    Q_OBJECT

    QTemporaryDir _banks;
    QString _bank;

    // A file the import never writes, left in the folder: gone once it is imported anew.
    static QString markOf(const QString &folder) { return folder + QStringLiteral("/mark"); }

private slots:
    void initTestCase()
    {
        // From here on QStandardPaths answers with test locations instead of the user's own, so
        // this comes before any test asks for a cache folder.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(_banks.isValid());
    }

    // Runs before every test function and every data row, so no row sees the bank or the import
    // that another one left.
    void init()
    {
        _bank = _banks.filePath(QStringLiteral("chapter.gift"));
        writeFile(_bank, twoQuestions);
        // A leftover import of the same bytes would make a test's first import count as reused.
        // The results are ignored because at first there is nothing to remove.
        QDir(BankCache::folderFor(_bank)).removeRecursively();
        QFile::remove(BankCache::stampFor(BankCache::folderFor(_bank)));
    }

    // The same bytes a second time: the folder of the first import, untouched, with what the
    // import said then.
    void sameBankIsReused()
    {
        const BankCache::Imported first = BankCache::import(loaded(_bank));
        QVERIFY(!first.reused);
        QCOMPARE(first.questions, 2);
        QCOMPARE(
            first.warnings,
            QStringList{"chapter.gift:3: skipped: essay is not multiple choice or true/false"});
        writeFile(markOf(first.folder), "left here");

        const BankCache::Imported again = BankCache::import(loaded(_bank));
        QVERIFY(again.reused);
        QCOMPARE(again.folder, first.folder);
        QCOMPARE(again.questions, first.questions);
        QCOMPARE(again.warnings, first.warnings);
        QVERIFY(QFile::exists(markOf(first.folder)));
        QCOMPARE(BankCache::note(again, QStringLiteral("chapter.gift")),
                 BankCache::note(first, QStringLiteral("chapter.gift")));
    }

    // Whatever makes the folder or its stamp untrustworthy imports the bank anew.
    void importedAnew_data()
    {
        // The value picks the branch in importedAnew(). One without a branch of its own falls to
        // the last `else` and is tested as a missing stamp.
        QTest::addColumn<QString>("change");
        QTest::newRow("the bank's bytes changed") << "bank";
        QTest::newRow("the same size and time, other bytes") << "same size";
        QTest::newRow("a data file of the folder gone") << "data file";
        QTest::newRow("made by another version") << "version";
        QTest::newRow("the stamp does not read") << "stamp";
        QTest::newRow("no stamp (an import that did not finish)") << "no stamp";
    }

    void importedAnew()
    {
        QFETCH(QString, change);
        // The checks at the end look in this same folder, so even a bank with other bytes must
        // replace the old import in place.
        const QString folder = BankCache::import(loaded(_bank)).folder;
        writeFile(markOf(folder), "left here");
        const QString stamp = BankCache::stampFor(folder);
        qsizetype questions = 2;
        if (change == QLatin1String("bank")) {
            writeFile(_bank, twoQuestions + "\nThree? {=Yes ~No}\n");
            questions = 3;
        } else if (change == QLatin1String("same size")) {
            const QDateTime modified = QFileInfo(_bank).lastModified();
            QByteArray other = twoQuestions;
            // Both words have four bytes, so the size stays the same, and the old time is put back
            // after the write: only the content tells the two banks apart.
            other.replace("Two?", "Six?");
            writeFile(_bank, other);
            QFile file(_bank);
            // setFileTime() needs an open file, and WriteOnly alone would empty it.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        } else if (change == QLatin1String("data file")) {
            // The stamp stays intact here, so a matching stamp alone must not be enough for reuse.
            QVERIFY(QFile::remove(folder + QStringLiteral("/assets/data/quiz.json")));
        } else if (change == QLatin1String("version")) {
            const QByteArray bytes = readAll(stamp);
            boost::json::object json = boost::json::parse(bytes.toStdString()).as_object();
            // Makes sure the stamp holds the running version first, so that changing this one
            // field is what causes the new import.
            QCOMPARE(QByteArray(json.at("app").as_string().c_str()), QByteArray(BRAINHOP_VERSION));
            json["app"] = "0.0.1";
            writeFile(stamp, QByteArray::fromStdString(boost::json::serialize(json)));
        } else if (change == QLatin1String("stamp")) {
            writeFile(stamp, bytesThatDoNotRead);
        } else {
            QVERIFY(QFile::remove(stamp));
        }

        const BankCache::Imported imported = BankCache::import(loaded(_bank));
        QVERIFY(!imported.reused);
        QCOMPARE(imported.questions, questions);
        // `reused` is only what the import says of itself; the missing mark shows that the folder
        // was really made anew.
        QVERIFY(!QFile::exists(markOf(folder)));
        QVERIFY(QFile::exists(folder + QStringLiteral("/assets/data/quiz.json")));
        // The count is 2 before and after this change, so only the text can show that the new
        // bytes were imported.
        if (change == QLatin1String("same size"))
            QVERIFY(readAll(folder + QStringLiteral("/assets/data/quiz.json")).contains("Six?"));
        // And the next start reuses it again.
        QVERIFY(BankCache::import(loaded(_bank)).reused);
    }

    // A bank that no longer reads leaves no stamp behind: once mended, it is imported.
    void brokenBankLeavesNoStamp()
    {
        const QString bank = _banks.filePath(QStringLiteral("chapter.xml"));
        const QByteArray good = "<quiz><question type=\"truefalse\"><questiontext format=\"html\">"
                                "<text>Sky blue?</text></questiontext>"
                                "<answer fraction=\"100\"><text>true</text></answer>"
                                "<answer fraction=\"0\"><text>false</text></answer>"
                                "</question></quiz>\n";
        writeFile(bank, good);
        const BankCache::Imported first = BankCache::import(loaded(bank));
        QCOMPARE(first.questions, 1);
        // `</quiz>` comes while `question` is still open, so the XML is not well formed.
        writeFile(bank, "<quiz>\n<question type=\"truefalse\"></quiz>\n");
        QVERIFY_THROWS_EXCEPTION(BankReadError, BankCache::import(loaded(bank)));
        // The stamp of the earlier good import must go too. The mended file has the same bytes as
        // that import, so a stamp left behind could match it and pass for a finished import.
        QVERIFY(!QFile::exists(BankCache::stampFor(first.folder)));
        writeFile(bank, good);
        QVERIFY(!BankCache::import(loaded(bank)).reused);
        QVERIFY(BankCache::import(loaded(bank)).reused);
    }
};

// Makes a graphical application object, unlike QTEST_GUILESS_MAIN, because Qt's HTML reader may
// ask it for fonts while question texts are imported.
QTEST_MAIN(TestBankCache)
#include "tst_bank_cache.moc"
