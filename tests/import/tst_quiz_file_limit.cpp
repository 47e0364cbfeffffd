// A quiz folder whose data files would be larger than the app reads is not
// written: the refusal says how many of the banks' questions, in the order of
// their files, would fit. The bank's reading stops once what it kept surely makes
// too large a file, and still finds the same count. The limit is lowered here so
// that a bank of a few hundred questions goes over it.

#include "importer/bank_file.h"
#include "importer/gift_reader.h"
#include "importer/quiz_folder_writer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString fixtures = QStringLiteral(BRAINHOP_FIXTURES);

constexpr int questionCount = 300;
constexpr qint64 limit = 20000;

// A GIFT bank whose three categories take turns, so that the folder's order (by
// category) is not the file's; texts of different lengths, some with feedback.
QByteArray bank(int questions)
{
    QByteArray text;
    for (int n = 0; n < questions; ++n) {
        text += "$CATEGORY: $course$/top/Part " + QByteArray::number(n % 3) + "\n\n";
        text += "Question " + QByteArray::number(n) + QByteArray(n % 7, '?') + " {=Right" +
                (n % 5 == 0 ? QByteArray("#Well done") : QByteArray()) + " ~Wrong ~Other}\n\n";
    }
    return text;
}

QuizFolder folderOf(const QByteArray &gift, const ReadLimits &limits = {})
{
    return QuizFolder::assemble(
        {readGift(gift, QStringLiteral("bank.gift"), QString(), 1024, limits)}, ImportOptions{});
}

QString refusal(const QuizFolder &folder, const QString &target)
{
    try {
        folder.write(target, false, limit);
    } catch (const QuizFolderError &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

class QuizFileLimitTest : public QObject {
    Q_OBJECT

    QTemporaryDir _place;

private slots:
    void initTestCase() { QVERIFY(_place.isValid()); }

    // The sizes are those of the files as they are written.
    void sizesAreTheWrittenOnes()
    {
        const QuizFolder folder = folderOf(bank(questionCount));
        const QuizFolder::Fit fit = folder.fit(limit);
        QCOMPARE(fit.quizBytes, folder.quizJson().size());
        QCOMPARE(fit.categoryBytes, folder.categoryJson().size());
        QCOMPARE(fit.questions, questionCount);
        const QuizFolder::Fit roomy = folder.fit(fit.quizBytes);
        QVERIFY(roomy.fits());
        QVERIFY(!folder.fit(fit.quizBytes - 1).fits());
    }

    // Over the limit, nothing is written, and the questions said to fit do: the
    // first N of the file make a quiz file within the limit, N + 1 do not.
    void refusedWithHowManyFit()
    {
        const QuizFolder folder = folderOf(bank(questionCount));
        const QuizFolder::Fit fit = folder.fit(limit);
        QVERIFY(!fit.fits());
        QVERIFY(fit.fitting > 0);
        const QString target = _place.filePath(QStringLiteral("out"));
        QCOMPARE(refusal(folder, target),
                 QStringLiteral("%1: assets/data/quiz.json would be %2 bytes (300 questions), "
                                "more than 20000 bytes, the most the app reads; the first %3 "
                                "questions would fit; import the bank in parts")
                     .arg(target)
                     .arg(fit.quizBytes)
                     .arg(fit.fitting));
        QVERIFY(
            QDir(_place.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

        const QuizFolder fitting = folderOf(bank(int(fit.fitting)));
        QVERIFY2(fitting.quizJson().size() <= limit, QByteArray::number(fitting.quizJson().size()));
        QVERIFY(fitting.fit(limit).fits());
        const QuizFolder oneMore = folderOf(bank(int(fit.fitting) + 1));
        QVERIFY2(oneMore.quizJson().size() > limit, QByteArray::number(oneMore.quizJson().size()));
        fitting.write(target, false, limit);
        QVERIFY(QFile::exists(target + QStringLiteral("/assets/data/quiz.json")));
    }

    // Read within the limit, the bank stops at the question that takes what it kept
    // surely over it; the count that fits is the same as from the whole bank.
    void readingStopsOnceOverTheLimit()
    {
        const QuizFolder::Fit whole = folderOf(bank(questionCount)).fit(limit);
        ReadLimits limits;
        limits.quizFileBytes = limit;
        const Bank read =
            readGift(bank(questionCount), QStringLiteral("bank.gift"), QString(), 1024, limits);
        QVERIFY(read.stopped());
        QVERIFY(read.kept < questionCount);
        QVERIFY(read.kept > whole.fitting);
        // Each question takes four lines; the last kept is the one it stopped at.
        QCOMPARE(read.stoppedAtLine, 4 * (read.kept - 1) + 3);
        const QuizFolder folder = QuizFolder::assemble({read}, ImportOptions{});
        QCOMPARE(folder.fit(limit).fitting, whole.fitting);
        const QString target = _place.filePath(QStringLiteral("stopped"));
        QCOMPARE(refusal(folder, target),
                 QStringLiteral("%1: assets/data/quiz.json would be more than 20000 bytes, the "
                                "most the app reads: the questions up to bank.gift:%2 already "
                                "make it larger, and the rest was not read; the first %3 "
                                "questions would fit; import the bank in parts")
                     .arg(target)
                     .arg(read.stoppedAtLine)
                     .arg(whole.fitting));
        QVERIFY(!QFileInfo::exists(target));
    }

    // What a bank's reading counts as the fewest bytes its questions make is never
    // more than the quiz file they make: a bank is never stopped short while its
    // folder would fit. Every bank of the import tests, in each format.
    void floorsAreNeverAboveTheFile_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &name : QDir(fixtures).entryList({"*.gift", "*.aiken", "*.xml", "*.csv"},
                                                            QDir::Files, QDir::Name)) {
            try {
                BankFile::read(fixtures + '/' + name, std::nullopt, name);
            } catch (const BankReadError &) {
                continue; // the banks that are refused whole
            }
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void floorsAreNeverAboveTheFile()
    {
        QFETCH(QString, file);
        const Bank read = BankFile::read(fixtures + '/' + file, std::nullopt, file);
        const QuizFolder folder = QuizFolder::assemble({read}, ImportOptions{});
        QVERIFY2(read.questionsFloor + read.quizzesFloor <= folder.quizJson().size(),
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(read.questionsFloor)
                                .arg(read.quizzesFloor)
                                .arg(folder.quizJson().size())));
        QVERIFY(read.kept == 0 || read.questionsFloor > 0);
    }

    // The reading tells how far it has come, and stops when cancelled.
    void progressAndCancel()
    {
        const QString path = _place.filePath(QStringLiteral("progress.gift"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bank(30));
        file.close();
        const BankFile::Loaded loaded = BankFile::load(path, std::nullopt, "progress.gift");
        BankProgress progress;
        ReadLimits limits;
        limits.progress = &progress;
        QCOMPARE(BankFile::read(loaded, limits).kept, 30);
        QCOMPARE(progress.done(), 1.0);
        BankProgress cancelled;
        cancelled.cancel();
        limits.progress = &cancelled;
        QVERIFY_THROWS_EXCEPTION(BankReadCancelled, BankFile::read(loaded, limits));
    }
};

QTEST_MAIN(QuizFileLimitTest)
#include "tst_quiz_file_limit.moc"
