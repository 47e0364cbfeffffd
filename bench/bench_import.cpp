// Importing a generated bank of 10,000 questions, as GIFT (also with general
// feedback and multiple response) and as Moodle XML of the same questions, from the file to the
// written quiz folder, against the app's own read of the quiz.json that comes out. Medians of 5
// runs; prints the figures with their goals, and beside the Moodle XML import the time Qt's XML
// reader alone takes over the same file: the import's floor.

#include "data/asset_bundle.h"
#include "data/json_util.h"
#include "data/quiz.h"
#include "data/quiz_store.h"
#include "importer/bank_file.h"
#include "importer/quiz_folder_writer.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The two counts give 500 questions to a category. The generators write that quotient as a literal
// 500 in the category names, so a change to either count has to be carried over there.
constexpr int questionCount = 10000;
constexpr int categoryCount = 20;

// One question before it takes a format. Both generators write from it, so the GIFT and XML banks
// hold the same texts, options and right answers.
struct Generated {
    QString text;
    QStringList options;
    int right = 0;
};

// Depends on n alone, so each bank gets the same question for the same n. For n = 5 the sum is 5 +
// 5 = 10 and the right index is 1, which gives the options 7, 10, 13 and 16.
Generated question(int n)
{
    Generated q;
    q.text = QStringLiteral("Question %1: which of these numbers is the sum of %2 and %3?")
                 .arg(n)
                 .arg(n % 97)
                 .arg(n % 89);
    const int sum = n % 97 + n % 89;
    q.right = n % 4;
    // Steps of 3 keep the four options distinct, and only the one at q.right equals the sum. Small
    // sums give negative options: n = 3 yields -3, 0, 3 and 6.
    for (int i = 0; i < 4; ++i)
        q.options.append(QString::number(sum + (i - q.right) * 3));
    return q;
}

// `richer`: each question also has a general feedback, and every fourth one
// is multiple response (two answers at 50 %, the others at -50 %), as real
// course banks hold them.
QByteArray gift(bool richer)
{
    QString text;
    for (int n = 0; n < questionCount; ++n) {
        if (n % (questionCount / categoryCount) == 0)
            text += QStringLiteral("$CATEGORY: $course$/top/Sums %1\n\n").arg(n / 500 + 1);
        const Generated q = question(n);
        text += QStringLiteral("::Q%1::").arg(n) + q.text + QStringLiteral(" {\n");
        const bool multiple = richer && n % 4 == 0;
        for (int i = 0; i < q.options.size(); ++i) {
            if (multiple)
                text += i == q.right || i == (q.right + 1) % 4 ? QStringLiteral("~%50%")
                                                               : QStringLiteral("~%-50%");
            else
                text += i == q.right ? QStringLiteral("=") : QStringLiteral("~");
            text += q.options.at(i) + QStringLiteral("#Feedback\n");
        }
        if (richer)
            text += QStringLiteral("####The sum of %1 and %2 is worked out digit by digit.\n")
                        .arg(n % 97)
                        .arg(n % 89);
        text += QStringLiteral("}\n\n");
    }
    return text.toUtf8();
}

// As the platform exports questions it took from GIFT: texts in its auto
// format; `html` wraps each question text in a paragraph, as its editor does.
QByteArray moodleXml(bool html)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n");
    for (int n = 0; n < questionCount; ++n) {
        if (n % (questionCount / categoryCount) == 0)
            text += QStringLiteral("  <question type=\"category\">\n    <category><text>$course$/"
                                   "top/Sums %1</text></category>\n  </question>\n")
                        .arg(n / 500 + 1);
        const Generated q = question(n);
        text +=
            QStringLiteral("  <question type=\"multichoice\">\n    <name><text>Q%1</text></name>\n")
                .arg(n);
        // CDATA lets the paragraph tags stand unescaped. The generated texts hold no & or <, so
        // the other branch can insert them as they are; a new wording with either would need
        // escaping there.
        if (html)
            text += QStringLiteral("    <questiontext format=\"html\"><text><![CDATA[<p>%1</p>]]>"
                                   "</text></questiontext>\n")
                        .arg(q.text);
        else
            text += QStringLiteral("    <questiontext format=\"moodle_auto_format\"><text>%1</text>"
                                   "</questiontext>\n")
                        .arg(q.text);
        text += QStringLiteral(
            "    <single>true</single>\n    <shuffleanswers>true</shuffleanswers>\n");
        for (int i = 0; i < q.options.size(); ++i)
            text +=
                QStringLiteral("    <answer fraction=\"%1\" format=\"moodle_auto_format\"><text>"
                               "%2</text><feedback><text>Feedback</text></feedback></answer>\n")
                    .arg(i == q.right ? 100 : 0)
                    .arg(q.options.at(i));
        text += QStringLiteral("  </question>\n");
    }
    text += QStringLiteral("</quiz>\n");
    return text.toUtf8();
}

// Calls the work five times, the first run included, so it must be repeatable. Times of 9, 5, 7,
// 30 and 6 ms give 7: one slow run does not move the result.
double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // The middle index of five sorted times; it has to follow the loop's count.
    return times[2];
}

struct Figures {
    double importMs = 0;
    double appReadMs = 0;
    // Counted from the quizzes read back, not taken from questionCount, so questions lost in the
    // import show in the printed row.
    qsizetype questions = 0;
    double xmlReaderMs = 0; // Qt's XML reader alone over the file; 0 for other formats
};

Figures measure(const QString &work, const QString &name, const QByteArray &bank)
{
    const QString file = work + QLatin1Char('/') + name;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bank) != bank.size())
        qFatal("cannot write %s", qPrintable(file));
    // QFile buffers its writes, and this object lives until the function returns; closing it puts
    // the whole bank on disk before the import opens it.
    out.close();

    Figures figures;
    // Numbers the output folders, so that each run writes to a new one. The last, ending in -5, is
    // the one the app's read is measured on.
    int run = 0;
    QString folder;
    figures.importMs = medianMs([&] {
        folder = work + QStringLiteral("/out-%1-%2").arg(name).arg(++run);
        const Bank read = BankFile::read(file, std::nullopt, name);
        QuizFolder::assemble({read}, ImportOptions{}).write(folder);
    });

    if (name.endsWith(QLatin1String(".xml")))
        figures.xmlReaderMs = medianMs([&] {
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(file));
            // As the importer reads it: all of the file, then through a device.
            QBuffer bytes;
            bytes.setData(in.readAll());
            bytes.open(QIODevice::ReadOnly);
            QXmlStreamReader xml(&bytes);
            // atEnd() also turns true on a parse error, so the loop stops there and hasError() has
            // to be asked afterwards.
            while (!xml.atEnd())
                xml.readNext();
            if (xml.hasError())
                qFatal("%s: %s", qPrintable(file), qPrintable(xml.errorString()));
        });

    // Must come before the timed reads, which name the quiz file by the store's own path and not
    // by this folder.
    AssetBundle::setRoot(folder);
    figures.appReadMs = medianMs([&] {
        const QList<Quiz> quizzes =
            JsonUtil::loadFromJson<Quiz>(QString::fromLatin1(QuizStore::quizFilePath));
        // The work runs five times; without the reset the count would add up over the runs.
        figures.questions = 0;
        for (const Quiz &quiz : quizzes)
            figures.questions += quiz.questions.size();
    });
    return figures;
}

// Leaves the line open: the caller adds the verdict or note and the line break.
void row(const char *what, qsizetype questions, double ms, double appReadMs)
{
    std::printf("  %-34s %5lld questions  %8.2f ms  (app's read of its quiz.json %6.2f ms: %5.2fx)",
                what, static_cast<long long>(questions), ms, appReadMs, ms / appReadMs);
}

void print(const char *what, const Figures &f, bool goals)
{
    row(what, f.questions, f.importMs, f.appReadMs);
    // Both limits must hold: 600 ms against a read of 250 ms is 2.4x and met, but against 150 ms
    // it is 4.0x and missed.
    if (goals)
        std::printf("   goal <= 1000 ms and <= 3.0x: %s\n",
                    f.importMs <= 1000 && f.importMs / f.appReadMs <= 3.0 ? "met" : "MISSED");
    else
        std::printf("   (for reference, no goal)\n");
    // Zero means that the bank was not XML and the reader was not timed.
    if (f.xmlReaderMs > 0) {
        row("  of which Qt's XML reader alone", f.questions, f.xmlReaderMs, f.appReadMs);
        std::printf("   (its floor; the importer's own %.2f ms)\n", f.importMs - f.xmlReaderMs);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // As the tools: Qt's HTML reader needs the application object of Qt Gui,
    // and the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir work;
    if (!work.isValid())
        qFatal("no scratch folder");
    std::printf("Importing a bank of %d questions in %d categories, file to written folder; "
                "medians of 5 runs:\n",
                questionCount, categoryCount);
    print("GIFT", measure(work.path(), QStringLiteral("bank.gift"), gift(false)), true);
    print("GIFT, feedback, multiple response",
          measure(work.path(), QStringLiteral("bank-richer.gift"), gift(true)), true);
    print("Moodle XML", measure(work.path(), QStringLiteral("bank.xml"), moodleXml(false)), true);
    print("Moodle XML, texts in HTML <p>",
          measure(work.path(), QStringLiteral("bank-html.xml"), moodleXml(true)), false);
    return 0;
}
