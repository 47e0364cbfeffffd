// The data layer against Boost.JSON's bare parse of the same bytes, on a
// generated bank of 10,000 quizzes of 10 questions (about 40 MB) with the 100
// pictures it names, and a history of 10,000 entries; the same bank with every
// optional key on every quiz, question and option (explanations, option pictures,
// multiple answers, a pass mark); the checker against the store on both banks; the
// peak of heap memory that loading one category's list adds, against the file's
// size; and the longest stretch the calling thread was blocked during each
// operation. Prints the figures, their ratios and the goals.

#include "checker.h"
#include "data/asset_bundle.h"
#include "data/json_util.h"
#include "data/learning_records.h"
#include "data/quiz_result.h"
#include "data/quiz_store.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <boost/json.hpp>

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <time.h>

// Every heap allocation of the process goes through here, so that the peak of
// heap memory in use can be read around an operation, whichever thread runs it.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *pointer);
}

namespace {

// Counting is on only while memory is measured, so that it costs the timed
// runs nothing. Blocks from before that are freed meanwhile lower the count;
// the figure is then, if anything, on the low side by what was freed.
std::atomic<bool> counting{false};
std::atomic<long long> heapInUse{0};
std::atomic<long long> heapPeak{0};

void *counted(void *pointer)
{
    if (pointer && counting.load(std::memory_order_relaxed)) {
        const long long now = heapInUse += (long long)malloc_usable_size(pointer);
        long long peak = heapPeak.load(std::memory_order_relaxed);
        while (now > peak && !heapPeak.compare_exchange_weak(peak, now))
            ;
    }
    return pointer;
}

void uncount(void *pointer)
{
    if (pointer && counting.load(std::memory_order_relaxed))
        heapInUse -= (long long)malloc_usable_size(pointer);
}

} // namespace

extern "C" {
void *malloc(size_t size)
{
    return counted(__libc_malloc(size));
}
void *calloc(size_t count, size_t size)
{
    return counted(__libc_calloc(count, size));
}
void *realloc(void *pointer, size_t size)
{
    uncount(pointer);
    void *moved = __libc_realloc(pointer, size);
    if (!moved && size != 0 && pointer) {
        counted(pointer); // the old block stays
        return nullptr;
    }
    return counted(moved);
}
void *memalign(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}
void *aligned_alloc(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}
int posix_memalign(void **out, size_t alignment, size_t size)
{
    void *pointer = __libc_memalign(alignment, size);
    if (!pointer)
        return 12; // ENOMEM
    *out = counted(pointer);
    return 0;
}
void free(void *pointer)
{
    uncount(pointer);
    __libc_free(pointer);
}
}

namespace {

// The most heap memory that `work` added above what was in use before it.
template <typename Work> double peakHeapAddedMb(Work work)
{
    heapInUse.store(0);
    heapPeak.store(0);
    counting.store(true);
    work();
    counting.store(false);
    return double(heapPeak.load()) / 1e6;
}

constexpr int quizCount = 10000;
constexpr int questionsPerQuiz = 10;
constexpr int categoryCount = 10;
constexpr int quizPictures = 40;
constexpr int questionPictures = 60;
constexpr int optionPictures = 40;
constexpr int historyCount = 10000;
const QString historyKey = QString::fromLatin1(QuizStore::historyKey);

struct Fixture {
    QTemporaryDir dir;
    QTemporaryDir richDir;    // the bank with every optional key, and its pictures
    std::string quizBytes;    // the quiz file
    std::string richBytes;    // the quiz file with every optional key
    std::string historyBytes; // the stored history string, UTF-8
    QString settingsFile;
    QString recordsFile; // the learning records: the answers of every attempt of the history
    qint64 recordsBytes = 0;
};
Fixture *fixture = nullptr;

Quiz makeQuiz(int index)
{
    Quiz quiz;
    quiz.id = index;
    quiz.title = QStringLiteral("اختبار المعرفة %1 / General knowledge quiz %1").arg(index);
    quiz.description = QStringLiteral("أسئلة متنوعة - mixed questions");
    quiz.shuffleQuestions = index % 3 == 0;
    quiz.imagePath = QStringLiteral("assets/images/quiz_%1.png").arg(index % quizPictures);
    quiz.categoryId = index % categoryCount;
    for (int q = 0; q < questionsPerQuiz; ++q) {
        Question question;
        question.text =
            QStringLiteral("Question %1 of quiz %2: which one? ما الصحيح؟").arg(q).arg(index);
        question.picture =
            QStringLiteral("assets/images/question_%1.png").arg((index + q) % questionPictures);
        question.duration = 10 + (q * 7) % 21;
        question.shuffleOptions = q % 2 == 0;
        for (int o = 0; o < 4; ++o) {
            Option option;
            option.text = QStringLiteral("Answer %1 / الخيار %1").arg(o);
            option.isCorrect = o == (q + index) % 4;
            question.options.append(option);
        }
        quiz.questions.append(question);
    }
    return quiz;
}

// makeQuiz(index) with every optional key, written even where it holds its default: a
// multiple-answer question in three (with two correct options), an explanation on every
// question and option, a picture in every option, a pass mark of its own. The texts are
// short, as the bank has 400,000 options and the app reads at most 64 MiB.
boost::json::object makeRichQuizJson(int index)
{
    Quiz quiz = makeQuiz(index);
    quiz.passPercent = 40 + index % 61;
    for (qsizetype q = 0; q < quiz.questions.size(); ++q) {
        Question &question = quiz.questions[q];
        question.multipleAnswers = q % 3 == 0;
        question.explanation = QStringLiteral("See page %1 / الصفحة %1").arg(q + 1);
        for (qsizetype o = 0; o < question.options.size(); ++o) {
            Option &option = question.options[o];
            if (question.multipleAnswers && o == (q + index + 1) % 4)
                option.isCorrect = true;
            option.text = QStringLiteral("Answer %1").arg(o);
            option.explanation =
                option.isCorrect ? QStringLiteral("Yes / نعم") : QStringLiteral("No / لا");
            option.imagePath =
                QStringLiteral("assets/o/%1.png").arg((index + q * 4 + o) % optionPictures);
        }
    }
    boost::json::object json = quiz.toJson();
    json["passPercent"] = quiz.passPercent;
    auto &questions = json["questions"].as_array();
    for (qsizetype q = 0; q < quiz.questions.size(); ++q)
        questions[std::size_t(q)].as_object()["multipleAnswers"] =
            quiz.questions.at(q).multipleAnswers;
    return json;
}

// The answers of an attempt at a quiz of questionsPerQuiz questions: some right, some wrong,
// some out of time, some passed over.
AttemptAnswers answersOf(int index)
{
    const Quiz quiz = makeQuiz(index % quizCount);
    AttemptAnswers answers;
    for (int q = 0; q < questionsPerQuiz; ++q) {
        const Question &question = quiz.questions.at(q);
        const auto end = QuestionAnswer::End((index + q) % 5 < 3 ? 0 : (index + q) % 2 + 1);
        const qint64 chosen = end == QuestionAnswer::End::Answered ? (index + q) % 4 : -1;
        QuestionAnswer answer;
        answer.position = q;
        answer.check = QuestionAnswer::checkOf(question);
        answer.chosen = chosen;
        answer.correct = QuestionAnswer::correctOf(question, chosen);
        answer.end = end;
        answer.milliseconds = 1000 + (index * 37 + q * 101) % 20000;
        answer.text = question.text;
        answers.questions.append(answer);
    }
    return answers;
}

void writeFile(const QString &path, const std::string &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        qFatal("cannot write %s", qPrintable(path));
}

void makeFixture()
{
    fixture = new Fixture;
    boost::json::array quizzes;
    for (int i = 0; i < quizCount; ++i)
        quizzes.emplace_back(makeQuiz(i).toJson());
    fixture->quizBytes = boost::json::serialize(quizzes);
    writeFile(fixture->dir.filePath("assets/data/quiz.json"), fixture->quizBytes);
    writeFile(fixture->dir.filePath("assets/data/category.json"), "[]");
    // Real pictures: the checker decodes each one it names, and an empty file is a finding.
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(&pngBuffer, "PNG");
    const std::string pictureBytes = png.toStdString();
    for (int i = 0; i < std::max(quizPictures, questionPictures); ++i) {
        if (i < quizPictures)
            writeFile(fixture->dir.filePath(QStringLiteral("assets/images/quiz_%1.png").arg(i)),
                      pictureBytes);
        writeFile(fixture->dir.filePath(QStringLiteral("assets/images/question_%1.png").arg(i)),
                  pictureBytes);
    }
    boost::json::array richQuizzes;
    for (int i = 0; i < quizCount; ++i)
        richQuizzes.emplace_back(makeRichQuizJson(i));
    fixture->richBytes = boost::json::serialize(richQuizzes);
    writeFile(fixture->richDir.filePath("assets/data/quiz.json"), fixture->richBytes);
    writeFile(fixture->richDir.filePath("assets/data/category.json"), "[]");
    for (int i = 0; i < std::max({quizPictures, questionPictures, optionPictures}); ++i) {
        if (i < quizPictures)
            writeFile(fixture->richDir.filePath(QStringLiteral("assets/images/quiz_%1.png").arg(i)),
                      pictureBytes);
        if (i < questionPictures)
            writeFile(
                fixture->richDir.filePath(QStringLiteral("assets/images/question_%1.png").arg(i)),
                pictureBytes);
        if (i < optionPictures)
            writeFile(fixture->richDir.filePath(QStringLiteral("assets/o/%1.png").arg(i)),
                      pictureBytes);
    }
    AssetBundle::setRoot(fixture->dir.path());

    // One attempt every 3 h 17 min, about 4.5 years back from now.
    boost::json::array history;
    const QDateTime start = QDateTime::currentDateTime().addSecs(-qint64(historyCount) * 197 * 60);
    for (int i = 0; i < historyCount; ++i) {
        const QuizHistory entry(i % quizCount, makeQuiz(i % quizCount).title, i % categoryCount,
                                scoreText(i % 11, 10),
                                QStringLiteral("00:0%1:%2").arg(i % 10).arg(10 + i % 50),
                                start.addSecs(qint64(i) * 197 * 60).addMSecs(i % 1000),
                                QStringLiteral("Complete"), (i * 37) % 1000);
        history.emplace_back(entry.toJson());
    }
    fixture->historyBytes = boost::json::serialize(history);

    fixture->settingsFile = fixture->dir.filePath("settings.conf");
    fixture->recordsFile = LearningRecords::pathFor(fixture->settingsFile);
    // Each round is keyed by its entry as the store reads it back.
    const auto entries =
        JsonUtil::decode<QuizHistory>(QByteArray::fromStdString(fixture->historyBytes));
    {
        QList<RoundAnswers> rounds;
        for (int i = 0; i < historyCount; ++i)
            rounds.append({entries.at(i), AnswerRound::Quiz, answersOf(i)});
        LearningRecords records(fixture->recordsFile, false);
        records.addMissing(rounds);
    }
    // Closed: its journal is folded in.
    fixture->recordsBytes = QFileInfo(fixture->recordsFile).size();
    QuizStore::initPrefs(fixture->settingsFile).waitForFinished();
    QuizStore::prefs()->setValue(historyKey, QString::fromStdString(fixture->historyBytes));
    QuizStore::prefs()->sync();
    QCoreApplication::processEvents();
}

// Waits until every queued history operation (a save's file write included) is done.
void waitForHistoryIdle()
{
    QuizStore::waitForPendingSaves();
}

void BM_BareParse_QuizFile(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(fixture->quizBytes));
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(fixture->quizBytes.size()));
}

// The store's reading from bytes already in memory, with no file read.
void BM_StreamRoad_QuizList(benchmark::State &state)
{
    const QByteArray bytes = QByteArray::fromStdString(fixture->quizBytes);
    for (auto _ : state) {
        const auto quizzes =
            JsonUtil::decode<Quiz>(bytes, JsonStream::Keep::where("categoryId", 3));
        if (quizzes.size() != quizCount / categoryCount)
            state.SkipWithError("wrong number of quizzes");
    }
}

// The same reader making every record of the file without its texts, handed over one by
// one and let go: the least that a check of every quiz reads, for comparison.
void BM_StreamRoad_EveryRecordTextless(benchmark::State &state)
{
    for (auto _ : state) {
        AssetText text(QString::fromLatin1(QuizStore::quizFilePath));
        qsizetype questions = 0;
        JsonStream::forEach<Quiz>(
            text, [&questions](Quiz &&quiz) { questions += quiz.questions.size(); },
            JsonStream::Keep::textless());
        if (questions != qsizetype(quizCount) * questionsPerQuiz)
            state.SkipWithError("wrong number of questions");
    }
}

void BM_LoadQuizListByCategoryAsync(benchmark::State &state)
{
    const QuizStore store;
    for (auto _ : state) {
        const auto quizzes = store.loadQuizListByCategoryAsync(3).result();
        if (quizzes.size() != quizCount / categoryCount)
            state.SkipWithError("wrong number of quizzes");
    }
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(fixture->quizBytes.size()));
}

// brainhop-check's work on the same file: read, decoded, every text and picture
// checked. The bank is clean, so any finding is a fault of the benchmark.
void BM_CheckQuizFile(benchmark::State &state)
{
    const QString file = fixture->dir.filePath("assets/data/quiz.json");
    for (auto _ : state) {
        Checker checker(fixture->dir.path());
        checker.readQuizzes(file);
        checker.checkContent();
        if (!checker.findings().isEmpty())
            state.SkipWithError(qPrintable(checker.findings().constFirst().line()));
    }
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(fixture->quizBytes.size()));
}

// The bank with every optional key: the store reads it from its own folder.
class RichBank {
public:
    RichBank() { AssetBundle::setRoot(fixture->richDir.path()); }
    ~RichBank() { AssetBundle::setRoot(fixture->dir.path()); }
    RichBank(const RichBank &) = delete;
    RichBank &operator=(const RichBank &) = delete;
};

void BM_BareParse_RichQuizFile(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(fixture->richBytes));
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(fixture->richBytes.size()));
}

void BM_StreamRoad_RichQuizList(benchmark::State &state)
{
    const QByteArray bytes = QByteArray::fromStdString(fixture->richBytes);
    for (auto _ : state) {
        const auto quizzes =
            JsonUtil::decode<Quiz>(bytes, JsonStream::Keep::where("categoryId", 3));
        if (quizzes.size() != quizCount / categoryCount ||
            quizzes.constFirst().questions.constFirst().options.constFirst().imagePath.isEmpty())
            state.SkipWithError("wrong quizzes");
    }
}

void BM_LoadRichQuizListByCategoryAsync(benchmark::State &state)
{
    const RichBank rich;
    const QuizStore store;
    for (auto _ : state) {
        const auto quizzes = store.loadQuizListByCategoryAsync(3).result();
        if (quizzes.size() != quizCount / categoryCount)
            state.SkipWithError("wrong number of quizzes");
    }
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(fixture->richBytes.size()));
}

// The checker on the rich bank: every option's picture looked up too.
void BM_CheckRichQuizFile(benchmark::State &state)
{
    const RichBank rich;
    const QString file = fixture->richDir.filePath("assets/data/quiz.json");
    for (auto _ : state) {
        Checker checker(fixture->richDir.path());
        checker.readQuizzes(file);
        checker.checkContent();
        if (!checker.findings().isEmpty())
            state.SkipWithError(qPrintable(checker.findings().constFirst().line()));
    }
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(fixture->richBytes.size()));
}

void BM_BareParse_History(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(fixture->historyBytes));
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(fixture->historyBytes.size()));
}

void BM_LoadQuizHistoryAsync(benchmark::State &state)
{
    const QuizStore store;
    for (auto _ : state) {
        const auto entries = store.loadQuizHistoryAsync().result();
        if (entries.size() < historyCount)
            state.SkipWithError("history too short");
    }
}

// Until the save completes: the new string is in the store's file.
void BM_SaveQuizHistory(benchmark::State &state)
{
    const QuizStore store;
    const QuizHistory entry(1, QStringLiteral("Saved"), 1, QStringLiteral("3.0/5"),
                            QStringLiteral("00:01:00"), QDateTime::currentDateTime(),
                            QStringLiteral("Complete"), 123);
    for (auto _ : state) {
        state.PauseTiming();
        waitForHistoryIdle();
        state.ResumeTiming();
        store.saveQuizHistory(entry).waitForFinished();
    }
    waitForHistoryIdle();
}

// A finished attempt of 30 questions.
AttemptAnswers attemptOf30()
{
    AttemptAnswers answers;
    for (int i = 0; i < 3; ++i)
        answers.questions += answersOf(historyCount + i).questions;
    return answers;
}

// The answers' share of saving an attempt: the learning records of 100,000 answers get a
// round of 30, written and synced before the history entry and confirmed after it, as the
// save does, on a connection kept open as the store keeps its own.
void BM_RecordAttempt(benchmark::State &state)
{
    const AttemptAnswers answers = attemptOf30();
    LearningRecords records(fixture->recordsFile, false);
    QDateTime date = QDateTime::currentDateTime();
    for (auto _ : state) {
        date = date.addSecs(1);
        const QuizHistory entry(1, QStringLiteral("Saved"), 1, QStringLiteral("3.0/5"),
                                QStringLiteral("00:01:00"), date, QStringLiteral("Complete"), 123);
        records.confirm(records.add({entry, AnswerRound::Quiz, answers}, true));
    }
}

// The whole save of a finished 30-question attempt: the history entry and its answers.
void BM_SaveAttemptWithAnswers(benchmark::State &state)
{
    const QuizStore store;
    const AttemptAnswers answers = attemptOf30();
    QDateTime date = QDateTime::currentDateTime().addDays(1);
    for (auto _ : state) {
        state.PauseTiming();
        waitForHistoryIdle();
        date = date.addSecs(1);
        const QuizHistory entry(1, QStringLiteral("Saved"), 1, QStringLiteral("3.0/5"),
                                QStringLiteral("00:01:00"), date, QStringLiteral("Complete"), 123);
        state.ResumeTiming();
        store.saveQuizHistory(entry, answers).waitForFinished();
    }
    waitForHistoryIdle();
}

// What start-up waits for: the store opened on the history of 10,000 attempts, with the
// learning records of their 100,000 answers beside it (checked behind it on the worker) or
// with none, as before them. The store is opened again on the fixture afterwards.
void openStoreOn(benchmark::State &state, const QString &settingsFile, bool untilChecked)
{
    for (auto _ : state) {
        state.PauseTiming();
        QuizStore::closePrefs();
        state.ResumeTiming();
        QuizStore::initPrefs(settingsFile).waitForFinished();
        if (untilChecked)
            QuizStore::waitForPendingSaves();
        state.PauseTiming();
        QuizStore::waitForPendingSaves();
        state.ResumeTiming();
    }
    QuizStore::closePrefs();
    QuizStore::initPrefs(fixture->settingsFile).waitForFinished();
}

void BM_OpenStoreWithRecords(benchmark::State &state)
{
    openStoreOn(state, fixture->settingsFile, false);
}

void BM_OpenStoreWithoutRecords(benchmark::State &state)
{
    const QString bare = fixture->dir.filePath(QStringLiteral("bare/settings.conf"));
    if (!QFileInfo::exists(bare)) {
        QDir().mkpath(QFileInfo(bare).path());
        QFile::copy(fixture->settingsFile, bare);
    }
    openStoreOn(state, bare, false);
}

void BM_RecordsCheckedAtStart(benchmark::State &state)
{
    openStoreOn(state, fixture->settingsFile, true);
}

// For comparison: QSettings' INI form writing the same history.
void BM_IniFileWrite(benchmark::State &state)
{
    const QString value = QString::fromStdString(fixture->historyBytes);
    QSettings writer(fixture->dir.filePath("ini-form.ini"), QSettings::IniFormat);
    int round = 0;
    for (auto _ : state) {
        writer.setValue(historyKey, value + QString::number(++round % 2));
        writer.sync();
    }
}

BENCHMARK(BM_BareParse_QuizFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StreamRoad_QuizList)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StreamRoad_EveryRecordTextless)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadQuizListByCategoryAsync)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckQuizFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareParse_RichQuizFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StreamRoad_RichQuizList)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadRichQuizListByCategoryAsync)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckRichQuizFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareParse_History)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadQuizHistoryAsync)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveQuizHistory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RecordAttempt)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveAttemptWithAnswers)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_IniFileWrite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenStoreWithRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenStoreWithoutRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RecordsCheckedAtStart)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Keeps the median of each benchmark, in milliseconds, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const auto &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Blocking {
    double worstMs = 0;       // longest wall-clock gap between ticks
    double medianMs = 0;      // median over the runs of each run's longest gap
    double worstBusyMs = 0;   // longest stretch of this thread's own CPU time between ticks
    double longestCallMs = 0; // the operation's call itself, before it returns its future
};

qint64 threadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Runs the loop until the future is finished. The watcher is handed back so that
// the result, and the memory it holds, outlives the measured stretch: freeing a
// result is its receiver's business.
template <typename T>
std::unique_ptr<QFutureWatcherBase> runUntilFinished(QEventLoop &loop, const QFuture<T> &future)
{
    auto watcher = std::make_unique<QFutureWatcher<T>>();
    QObject::connect(watcher.get(), &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher->setFuture(future);
    loop.exec();
    return watcher;
}

// Runs `start` `runs` times on this thread's event loop, with a 1 ms timer
// beside it, and returns the longest gap between the timer's ticks (or between
// the start and the first tick) while the operation ran.
template <typename Start, typename Prepare>
Blocking measureBlocking(Start start, int runs, Prepare prepare)
{
    std::vector<double> gaps;
    qint64 longestCall = 0;
    qint64 worstBusy = 0;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QEventLoop loop;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 worst = 0;
        qint64 lastCpu = threadCpuNanoseconds();
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            worst = std::max(worst, now - last);
            last = now;
            const qint64 cpu = threadCpuNanoseconds();
            worstBusy = std::max(worstBusy, cpu - lastCpu);
            lastCpu = cpu;
        });
        clock.start();
        ticker.start();
        QElapsedTimer call;
        call.start();
        auto future = start();
        longestCall = std::max(longestCall, call.nsecsElapsed());
        const auto result = runUntilFinished(loop, future);
        // A few more ticks, so that work done right after completion counts too.
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
        worst = std::max(worst, clock.nsecsElapsed() - last);
        worstBusy = std::max(worstBusy, threadCpuNanoseconds() - lastCpu);
        gaps.push_back(double(worst) / 1e6);
    }
    std::sort(gaps.begin(), gaps.end());
    return {gaps.back(), gaps[gaps.size() / 2], double(worstBusy) / 1e6, double(longestCall) / 1e6};
}

template <typename Start> Blocking measureBlocking(Start start, int runs)
{
    return measureBlocking(start, runs, [] {});
}

// A figure of the app's own, with its goal.
void printRatio(const char *what, double ours, double bare, double goal)
{
    const double ratio = ours / bare;
    std::printf("  %-44s %8.2f / %8.2f = %5.2fx   goal <= %.1fx   %s\n", what, ours, bare, ratio,
                goal, ratio <= goal ? "met" : "MISSED");
}

// A figure to compare with, which has no goal of its own.
void printReference(const char *what, double ours, double bare)
{
    std::printf("  %-44s %8.2f / %8.2f = %5.2fx   (reference)\n", what, ours, bare, ours / bare);
}

void printBlocking(const char *what, const Blocking &blocking, bool reference = false)
{
    std::printf("  %-36s wall gap worst %6.2f ms (median %5.2f); busy worst %5.2f ms; call %5.2f "
                "ms   ",
                what, blocking.worstMs, blocking.medianMs, blocking.worstBusyMs,
                blocking.longestCallMs);
    if (reference)
        std::printf("(reference)\n");
    else
        std::printf("goal < 5 ms: %s\n", blocking.worstBusyMs < 5 ? "met" : "MISSED");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    makeFixture();
    std::printf("quiz file: %d quizzes x %d questions, %.2f MB (%.2f MB with every optional "
                "key); history: %d entries, %.2f MB\n",
                quizCount, questionsPerQuiz, double(fixture->quizBytes.size()) / 1e6,
                double(fixture->richBytes.size()) / 1e6, historyCount,
                double(fixture->historyBytes.size()) / 1e6);
    std::fflush(stdout);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const QuizStore store;
    const QuizHistory entry(2, QStringLiteral("Blocking"), 1, QStringLiteral("1.0/5"),
                            QStringLiteral("00:00:30"), QDateTime::currentDateTime(),
                            QStringLiteral("Complete"), 0);
    constexpr int runs = 15;
    const Blocking idle = measureBlocking(
        [] {
            return QtConcurrent::run(
                [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
        },
        runs);
    const Blocking spinning = measureBlocking(
        [] {
            return QtConcurrent::run([] {
                QElapsedTimer spin;
                spin.start();
                volatile quint64 sink = 0;
                while (spin.elapsed() < 20)
                    sink = sink + 1;
            });
        },
        runs);
    const Blocking list =
        measureBlocking([&] { return store.loadQuizListByCategoryAsync(3); }, runs);
    const Blocking load = measureBlocking([&] { return store.loadQuizHistoryAsync(); }, runs);
    const Blocking save =
        measureBlocking([&] { return store.saveQuizHistory(entry); }, runs, waitForHistoryIdle);

    auto &m = reporter.medians;
    std::printf("\nMedians of 5 runs (real time):\n");
    printRatio("loadQuizListByCategoryAsync vs bare parse", m["BM_LoadQuizListByCategoryAsync"],
               m["BM_BareParse_QuizFile"], 1);
    printRatio("  the same reading, from bytes in memory", m["BM_StreamRoad_QuizList"],
               m["BM_BareParse_QuizFile"], 1);
    printRatio("checker on the quiz file vs the store's read", m["BM_CheckQuizFile"],
               m["BM_LoadQuizListByCategoryAsync"], 1.5);
    // The store makes one category's records in ten; the checker reads every one.
    printReference("  every record read, no texts, vs the store",
                   m["BM_StreamRoad_EveryRecordTextless"], m["BM_LoadQuizListByCategoryAsync"]);
    printReference("  checker vs every record read, no texts", m["BM_CheckQuizFile"],
                   m["BM_StreamRoad_EveryRecordTextless"]);
    std::printf("  every optional key on every quiz, question and option (%.2f MB):\n",
                double(fixture->richBytes.size()) / 1e6);
    printRatio("  loadQuizListByCategoryAsync vs bare parse",
               m["BM_LoadRichQuizListByCategoryAsync"], m["BM_BareParse_RichQuizFile"], 1);
    printRatio("    the same reading, from bytes in memory", m["BM_StreamRoad_RichQuizList"],
               m["BM_BareParse_RichQuizFile"], 1);
    printRatio("  checker vs the store's read", m["BM_CheckRichQuizFile"],
               m["BM_LoadRichQuizListByCategoryAsync"], 1.5);
    printReference("  the store's read vs the plain bank's",
                   m["BM_LoadRichQuizListByCategoryAsync"], m["BM_LoadQuizListByCategoryAsync"]);
    printRatio("loadQuizHistoryAsync vs bare parse", m["BM_LoadQuizHistoryAsync"],
               m["BM_BareParse_History"], 2);
    printRatio("saveQuizHistory vs bare parse", m["BM_SaveQuizHistory"], m["BM_BareParse_History"],
               3);
    std::printf("  with %d answers in the learning records (%d attempts of %d questions):\n",
                historyCount * questionsPerQuiz, historyCount, questionsPerQuiz);
    printRatio("  a 30-question attempt's answers, ms vs 10 ms", m["BM_RecordAttempt"], 10, 1);
    printRatio("  the same vs the history's save", m["BM_RecordAttempt"], m["BM_SaveQuizHistory"],
               1);
    printReference("  the whole save, answers and entry", m["BM_SaveAttemptWithAnswers"],
                   m["BM_SaveQuizHistory"]);
    const double recordsMb = double(fixture->recordsBytes) / 1e6;
    printRatio("  the database on disk, MB vs 20 MB", recordsMb, 20, 1);
    printRatio("  opening the store (what start-up waits for)", m["BM_OpenStoreWithRecords"],
               m["BM_OpenStoreWithoutRecords"], 1);
    printReference("  the same until the records are checked", m["BM_RecordsCheckedAtStart"],
                   m["BM_OpenStoreWithoutRecords"]);
    std::printf("  %-44s %8.2f ms (why the store's file is not INI)\n",
                "same history written in QSettings' INI form", m["BM_IniFileWrite"]);
    std::printf("\nLongest block of the calling thread, %d runs each, with a 1 ms timer on it. "
                "Wall gap: longest\n"
                "time between ticks, waits for a CPU on this loaded machine included. Busy: "
                "longest stretch of\n"
                "this thread's own CPU time between ticks, the work that holds it up:\n",
                runs);
    printBlocking("baseline: a worker sleeps 20 ms", idle, true);
    printBlocking("baseline: a worker computes 20 ms", spinning, true);
    printBlocking("loadQuizListByCategoryAsync", list);
    printBlocking("loadQuizHistoryAsync", load);
    printBlocking("saveQuizHistory", save);

    // Peak heap memory added while one category's list loads, the list itself
    // and what is read of the file included; median of 5.
    const double fileMb = double(fixture->quizBytes.size()) / 1e6;
    std::vector<double> storePeaks, decodedPeaks;
    for (int i = 0; i < 5; ++i) {
        storePeaks.push_back(
            peakHeapAddedMb([&] { store.loadQuizListByCategoryAsync(3).waitForFinished(); }));
        decodedPeaks.push_back(peakHeapAddedMb([&] {
            const QByteArray bytes =
                AssetBundle::read(QString::fromLatin1(QuizStore::quizFilePath));
            boost::json::monotonic_resource arena;
            const auto document = boost::json::parse(
                std::string_view(bytes.constData(), std::size_t(bytes.size())), &arena);
            benchmark::DoNotOptimize(document);
        }));
    }
    const double readPeak = peakHeapAddedMb([] {
        benchmark::DoNotOptimize(AssetBundle::read(QString::fromLatin1(QuizStore::quizFilePath)));
    });
    std::sort(storePeaks.begin(), storePeaks.end());
    std::sort(decodedPeaks.begin(), decodedPeaks.end());
    std::printf("\nPeak heap memory added while the list of one category loads (%.1f MB file), "
                "median of 5:\n",
                fileMb);
    printRatio("loadQuizListByCategoryAsync, MB vs file MB", storePeaks[2], fileMb, 1.5);
    printReference("  before: the file and its decoded document", decodedPeaks[2], fileMb);
    std::printf("  %-44s %8.2f MB\n", "  the file's bytes alone, read whole", readPeak);

    QuizStore::closePrefs();
    delete fixture;
    return 0;
}
