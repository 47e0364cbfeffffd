// The real application, measured from inside, one kind of figure per process.
// bench_app starts it and reads the "name value" lines it prints.
//
//   bench_app_probe startup <settings-file> [asset-folder]
//     The start-up steps of AppStartup::run, then the moment of the first frame
//     (which must show the splash screen) and the peak resident size once the
//     home screen is shown. With a folder, the pictures come from there instead
//     of the resources (to weigh what the pictures cost).
//   bench_app_probe pictures <folder> drawn|none
//     Writes the packaged pictures to a folder for "startup", scaled to the
//     size they are drawn at, or as single pixels.
//   bench_app_probe lists <folder> <runs>
//     Writes a bank of 10,000 quizzes (about 30 MB) and a history of 10,000
//     entries under <folder>, serves the data from there and, <runs> times each,
//     pushes the quiz list of one category, the history, the review of the latest
//     attempt and the progress screen: time from the push
//     to the first frame that shows the list, the longest frame interval and the
//     longest stall of the interface thread meanwhile.
//   bench_app_probe study <folder> <runs>
//     A bank of 1,000 quizzes of 10 questions, a history of 10,000 attempts (ten of each
//     quiz) and the learning records of their answers: 10,000 questions in memory after
//     100,000 reviews, and two exam dates. <runs> times, pushes the progress screen: time
//     from the push to the first frame that shows its list, and to the first that shows the
//     sections of the records whole (both exams, the ten hardest questions).
//   bench_app_probe review <folder> <runs>
//     The same bank, history and records. <runs> times, from home, asks for the round of
//     questions due (the drawer's "Review N due questions"): time from the tap to the first
//     frame that shows the round's first question.
//   bench_app_probe richList <folder> <runs>
//     The same bank with every optional key on every quiz, question and option
//     (explanations, a picture in each option, multiple answers, a pass mark) and
//     no history: the quiz list of one category, <runs> times, and the store's
//     read of the bank against Boost.JSON's parse of it.
//   bench_app_probe idle <settings-file> <seconds>
//     A question on screen with its countdown running: processor time of the
//     whole process over that many seconds.
//   bench_app_probe transitions <settings-file>
//     Pushes and pops the category screen 5 times each: frames drawn while the
//     pages slide, the longest interval between two of them, processor time.
//   bench_app_probe bank <settings-file> <bank-file>
//     The start-up of `brainhop --assets BANK` as AppStartup::run makes it: the
//     bank's bytes loaded by the command line, the store, the window, then the
//     bank read into its cache folder off the interface thread: the moments of
//     the first frame and of the reading's end, how it ended, the longest stall
//     of the interface thread meanwhile and the peak resident size.
//   bench_app_probe attempts <settings-file> <count>
//     Plays that many attempts through the real screens (quiz, result, back
//     home) with the engine in virtual time and the page transitions sped up;
//     resident size after each 50th attempt.

#include "data/asset_bundle.h"
#include "data/category.h"
#include "data/fsrs.h"
#include "data/learning_records.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/quiz_result.h"
#include "data/quiz_store.h"
#include "data/settings_file.h"
#include "navigation/navigator.h"
#include "navigation/route_generator.h"
#include "probe_report.h"
#include "screens/home_screen_state.h"
#include "screens/progress_screen_state.h"
#include "screens/quiz_category_details_screen_state.h"
#include "screens/quiz_history_screen_state.h"
#include "screens/quiz_review_screen_state.h"
#include "screens/quiz_screen_state.h"
#include "screens/splash_pictures.h"
#include "screens/splash_screen_state.h"
#include "shell/app_startup.h"
#include "shell/bank_opening.h"
#include "shell/command_line.h"
#include "support/items.h"
#include "support/virtual_time_source.h"

#include <QAnimationDriver>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;

namespace {

[[noreturn]] void die(const QString &why)
{
    std::fprintf(stderr, "bench_app_probe: %s\n", qUtf8Printable(why));
    std::exit(2);
}

using support::findItem;
using support::typeOf;

// Runs the event loop until `done` holds, checking every few milliseconds
// without ever blocking the thread; false after `timeoutMs`.
bool runUntil(const std::function<bool()> &done, int timeoutMs = 30000)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(2);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return done();
}

// Runs the event loop for `ms` without polling anything.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The root view loaded as AppStartup::run loads it, with hooks for the figures.
class Root {
public:
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    QQuickItem *stack = nullptr;
    Navigator *navigator = nullptr;

    // `created` runs as soon as the window exists, before it can draw.
    void open(const std::function<void(QQuickWindow *)> &created = {})
    {
        navigator = Navigator::forEngine(&engine);
        QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine,
                         [&, created](QObject *object) {
                             if (auto *w = qobject_cast<QQuickWindow *>(object); w && created)
                                 created(w);
                         });
        if (!AppStartup::showRoot(engine))
            die(QStringLiteral("the root view could not be made"));
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        stack = window ? window->findChild<QQuickItem *>(QStringLiteral("pageStack")) : nullptr;
        if (!stack)
            die(QStringLiteral("no page stack in the root view"));
    }

    QQuickItem *current() const { return stack->property("currentItem").value<QQuickItem *>(); }
    QString currentType() const { return typeOf(current()); }
    bool busy() const { return stack->property("busy").toBool(); }
    int depth() const { return stack->property("depth").toInt(); }
    bool settledOn(const QString &type) const { return !busy() && currentType() == type; }

    void waitFor(const QString &type, int timeoutMs = 30000) const
    {
        if (!runUntil([&] { return settledOn(type); }, timeoutMs))
            die(QStringLiteral("%1 did not come on top (top: %2)").arg(type, currentType()));
    }
};

void openStore(const QString &settingsFile)
{
    if (const auto error = AppStartup::waitFor(QuizStore::initPrefs(settingsFile)))
        die(QStringLiteral("cannot open the settings store: %1").arg(*error));
}

// --- startup ----------------------------------------------------------------

int startup(const QString &settingsFile, const QString &assetFolder)
{
    // Where the time before the first frame goes.
    Probe::report("appNs", Probe::monotonicNs());
    if (!assetFolder.isEmpty())
        AssetBundle::setRoot(assetFolder);
    // As AppStartup::run: the splash screen's pictures decode ahead, the fonts
    // come after the first frame (showRoot).
    SplashPictures::startDecoding(AppStartup::openingPixels());
    AppStartup::chooseSceneGraph();
    AppStartup::prepareStyleAndLocale();
    Probe::report("preparedNs", Probe::monotonicNs());
    openStore(settingsFile);
    Probe::report("storeOpenNs", Probe::monotonicNs());

    Root root;
    std::atomic<bool> firstFrameSeen{false};
    std::atomic<bool> splashAtFirstFrame{false};
    root.open([&](QQuickWindow *window) {
        // Both run on the thread that renders, the interface thread itself or
        // the render thread; the interface thread waits during synchronising.
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [&] {
                if (!firstFrameSeen && root.stack) {
                    // The splash screen as designed: its two pictures ready to draw.
                    const auto ready = [&](const char *name) {
                        const QQuickItem *image = findItem(root.current(), QLatin1String(name));
                        return image && image->property("status").toInt() == 1; // Image.Ready
                    };
                    splashAtFirstFrame = root.currentType() == QLatin1String("SplashScreen") &&
                                         ready("splashBackground") && ready("splashShape");
                }
            },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                if (!firstFrameSeen.exchange(true))
                    Probe::report("firstFrameNs", Probe::monotonicNs());
            },
            Qt::DirectConnection);
    });
    Probe::report("rootLoadedNs", Probe::monotonicNs());
    if (!runUntil([&] { return firstFrameSeen.load(); }))
        die(QStringLiteral("no frame was drawn"));
    Probe::report("firstFrameIsSplash", qint64(splashAtFirstFrame.load()));
    Probe::report("renderer", qint64(root.window->rendererInterface()->graphicsApi()));

    root.waitFor(QStringLiteral("HomeScreen"), 20000);
    // The home screen as drawn, not only made.
    std::atomic<int> frames{0};
    const auto counting = QObject::connect(
        root.window, &QQuickWindow::frameSwapped, root.window, [&] { ++frames; },
        Qt::DirectConnection);
    root.window->update();
    if (!runUntil([&] { return frames.load() > 0; }, 5000))
        die(QStringLiteral("the home screen was never drawn"));
    QObject::disconnect(counting);
    Probe::report("homePeakRssKb", Probe::peakRssKb());
    return 0;
}

// --- pictures ---------------------------------------------------------------

// Writes the packaged pictures to `folder` for a start-up run that weighs what
// they cost: "drawn" scales the two full-window backgrounds down to what a
// window of the start-up size shows of them (cover-cropped), as decoding at the
// drawn size would; "none" makes every picture a single pixel.
int writePictures(const QString &folder, const QString &kind)
{
    if (kind != QLatin1String("drawn") && kind != QLatin1String("none"))
        die(QStringLiteral("pictures: drawn or none"));
    const QStringList roots = {QStringLiteral("assets/images"), QStringLiteral("assets/icons"),
                               QStringLiteral("images")};
    const QSize window = AppStartup::windowSize(AppStartup::availableSize());
    for (const QString &root : roots) {
        QDirIterator files(QStringLiteral(":/") + root, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString relative = source.mid(2);
            const QString target = folder + QLatin1Char('/') + relative;
            QDir().mkpath(QFileInfo(target).absolutePath());
            QImage image(source);
            if (kind == QLatin1String("none"))
                image = QImage(1, 1, QImage::Format_ARGB32);
            else if (relative == QLatin1String("assets/images/SplashScreen.bg.png") ||
                     relative == QLatin1String("assets/images/back.png"))
                image =
                    image.scaled(window, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            if (image.isNull() || !image.save(target))
                die(QStringLiteral("cannot write %1").arg(target));
        }
    }
    return 0;
}

// --- lists ------------------------------------------------------------------

constexpr int bankQuizzes = 10000;
constexpr int bankCategories = 10;
constexpr int questionsPerQuiz = 10;
constexpr int historyEntries = 10000;
constexpr qint64 listedCategory = 3;

// The packaged question pictures.
const QStringList questionPictures = [] {
    QStringList paths;
    QDirIterator files(QStringLiteral(":/assets/images/quizzes"), QDir::Files);
    while (files.hasNext())
        paths.append(files.next().mid(2));
    if (paths.isEmpty())
        paths.append(QStringLiteral("assets/images/su.jpg"));
    return paths;
}();

Quiz bankQuiz(int index)
{
    Quiz quiz;
    quiz.id = index;
    quiz.title = QStringLiteral("اختبار المعرفة %1 / General knowledge quiz %1").arg(index);
    quiz.description = QStringLiteral("أسئلة متنوعة - mixed questions");
    quiz.shuffleQuestions = index % 3 == 0;
    quiz.imagePath = questionPictures.at(index % questionPictures.size());
    quiz.categoryId = index % bankCategories;
    for (int q = 0; q < questionsPerQuiz; ++q) {
        Question question;
        question.text =
            QStringLiteral("Question %1 of quiz %2: which one? ما الصحيح؟").arg(q).arg(index);
        question.picture = questionPictures.at((index + q) % questionPictures.size());
        question.duration = 10 + (q * 7) % 21;
        question.shuffleOptions = q % 2 == 0;
        for (int o = 0; o < 4; ++o) {
            Option option;
            option.text = QStringLiteral("Answer %1").arg(o);
            option.isCorrect = o == (q + index) % 4;
            question.options.append(option);
        }
        quiz.questions.append(question);
    }
    return quiz;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        die(QStringLiteral("cannot write %1").arg(path));
}

QByteArray serialized(const boost::json::array &array)
{
    const std::string text = boost::json::serialize(array);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The packaged pictures and icons, so that the screens look as in the app.
void copyResources(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::exists(target) && !QFile::copy(source, target))
            die(QStringLiteral("cannot copy %1").arg(source));
    }
}

struct Bank {
    qint64 quizBytes = 0;
    QString history;            // the stored history string
    QList<RoundAnswers> rounds; // every attempt's answers, for the learning records
    QuizHistory newest;         // the last entry of the history
    Category category;
};

// How attempt `index` at `quiz` went: some right, some wrong, some out of time, some passed.
AttemptAnswers bankAnswers(const Quiz &quiz, int index)
{
    AttemptAnswers answers;
    for (int q = 0; q < quiz.questions.size(); ++q) {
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

// The packaged pictures and the categories of a bank; the category listed.
Category writeBankFolder(const QString &folder)
{
    copyResources(QStringLiteral(":/assets/images"), folder + QStringLiteral("/assets/images"));
    copyResources(QStringLiteral(":/assets/icons"), folder + QStringLiteral("/assets/icons"));
    copyResources(QStringLiteral(":/images"), folder + QStringLiteral("/images"));

    Category listed;
    boost::json::array categories;
    for (int c = 0; c < bankCategories; ++c) {
        Category category;
        category.id = c;
        category.name = QStringLiteral("الفئة %1 / Category %1").arg(c);
        category.imagePath = QStringLiteral("assets/images/categories/category_%1.png").arg(c);
        if (c == listedCategory)
            listed = category;
        categories.emplace_back(category.toJson());
    }
    writeFile(folder + QStringLiteral("/assets/data/category.json"), serialized(categories));
    return listed;
}

Bank writeBank(const QString &folder)
{
    Bank bank;
    bank.category = writeBankFolder(folder);

    boost::json::array quizzes;
    for (int i = 0; i < bankQuizzes; ++i)
        quizzes.emplace_back(bankQuiz(i).toJson());
    const QByteArray quizText = serialized(quizzes);
    bank.quizBytes = quizText.size();
    writeFile(folder + QStringLiteral("/assets/data/quiz.json"), quizText);

    // One attempt every 3 h 17 min, about 4.5 years back from now.
    boost::json::array history;
    const QDateTime start =
        QDateTime::currentDateTime().addSecs(-qint64(historyEntries) * 197 * 60);
    for (int i = 0; i < historyEntries; ++i) {
        const Quiz quiz = bankQuiz(i % bankQuizzes);
        const QuizHistory entry(i % bankQuizzes, quiz.title, i % bankCategories,
                                scoreText(i % 11, 10),
                                QStringLiteral("00:0%1:%2").arg(i % 10).arg(10 + i % 50),
                                start.addSecs(qint64(i) * 197 * 60).addMSecs(i % 1000),
                                QStringLiteral("Complete"), (i * 37) % 1000);
        history.emplace_back(entry.toJson());
        bank.rounds.append({entry, AnswerRound::Quiz, bankAnswers(quiz, i)});
        bank.newest = entry;
    }
    bank.history = QString::fromUtf8(serialized(history));
    return bank;
}

constexpr int optionPictures = 40;

// bankQuiz(index) with every optional key, written even where it holds its default: a
// multiple-answer question in three (with two correct options), an explanation on every
// question and option, a picture in every option, a pass mark of its own. The texts are
// short: the bank has 400,000 options and the app reads at most 64 MiB.
boost::json::object richBankQuizJson(int index)
{
    Quiz quiz = bankQuiz(index);
    quiz.passPercent = 40 + index % 61;
    for (qsizetype q = 0; q < quiz.questions.size(); ++q) {
        Question &question = quiz.questions[q];
        question.multipleAnswers = q % 3 == 0;
        question.explanation = QStringLiteral("See page %1 / الصفحة %1").arg(q + 1);
        for (qsizetype o = 0; o < question.options.size(); ++o) {
            Option &option = question.options[o];
            if (question.multipleAnswers && o == (q + index + 1) % 4)
                option.isCorrect = true;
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

// The bank with every optional key, and the pictures of its options; its size in bytes.
qint64 writeRichBank(const QString &folder, Category &listed)
{
    listed = writeBankFolder(folder);
    for (int i = 0; i < optionPictures; ++i) {
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 9, 160, 220));
        const QString path = folder + QStringLiteral("/assets/o/%1.png").arg(i);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!picture.save(path))
            die(QStringLiteral("cannot write %1").arg(path));
    }
    boost::json::array quizzes;
    for (int i = 0; i < bankQuizzes; ++i)
        quizzes.emplace_back(richBankQuizJson(i));
    const QByteArray quizText = serialized(quizzes);
    writeFile(folder + QStringLiteral("/assets/data/quiz.json"), quizText);
    return quizText.size();
}

// Boost.JSON's parse of the file alone, the least any reading of it costs;
// median of 5, on this thread.
double bareParseMs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot read %1").arg(path));
    const QByteArray bytes = file.readAll();
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const qint64 start = Probe::monotonicNs();
        const boost::json::value document =
            boost::json::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
        times.push_back(double(Probe::monotonicNs() - start) / 1e6);
        if (!document.is_array())
            die(QStringLiteral("the bank is not an array"));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Frame times as the window reports them, from whichever thread renders, each
// marked with whether the page stack was in a transition (so that the next
// frame was due at once).
class FrameLog {
public:
    FrameLog(QQuickWindow *window, QQuickItem *stack)
    {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                const qint64 now = Probe::monotonicNs();
                const std::lock_guard lock(_mutex);
                _swaps.push_back({now, _animatingInFrame});
                if (_listInFrame && !_listShownAt)
                    _listShownAt = now;
            },
            Qt::DirectConnection);
        // After the items are polished (the list's delegates made) and before
        // the frame is drawn; the interface thread waits meanwhile.
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [this, stack] {
                const std::lock_guard lock(_mutex);
                if (_list && _list->property("count").toInt() > 0)
                    _listInFrame = true;
                _animatingInFrame = stack->property("busy").toBool();
            },
            Qt::DirectConnection);
    }

    void watch(QQuickItem *list)
    {
        const std::lock_guard lock(_mutex);
        _swaps.clear();
        _list = list;
        _listInFrame = false;
        _listShownAt = 0;
    }
    void stop() { watch(nullptr); }

    qint64 listShownAt() const
    {
        const std::lock_guard lock(_mutex);
        return _listShownAt;
    }

    // The longest wait for a frame that was due, from `start` (the push, which
    // starts the slide) to `end`: intervals after frames drawn during the slide.
    qint64 longestDueFrameNs(qint64 start, qint64 end) const
    {
        const std::lock_guard lock(_mutex);
        qint64 previous = start;
        bool due = true;
        qint64 longest = 0;
        for (const Swap &swap : _swaps) {
            if (swap.at > end)
                break;
            if (due)
                longest = std::max(longest, swap.at - previous);
            previous = swap.at;
            due = swap.animating;
        }
        return longest;
    }

    int framesBetween(qint64 start, qint64 end) const
    {
        const std::lock_guard lock(_mutex);
        return int(std::count_if(_swaps.begin(), _swaps.end(),
                                 [&](const Swap &s) { return s.at >= start && s.at <= end; }));
    }

private:
    struct Swap {
        qint64 at;
        bool animating;
    };
    mutable std::mutex _mutex;
    std::vector<Swap> _swaps;
    QQuickItem *_list = nullptr;
    bool _listInFrame = false;
    bool _animatingInFrame = false;
    qint64 _listShownAt = 0;
};

// The longest time the interface thread went without running its event loop,
// seen by a 1 ms timer: the wall-clock gap, and the thread's own processor time
// in it (the gap without the time the thread waited for a processor, which on
// a shared machine is not the app's doing).
class StallMeter {
public:
    StallMeter()
    {
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setInterval(1);
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            const qint64 now = Probe::monotonicNs();
            const qint64 cpu = Probe::threadCpuNs();
            if (now <= _until) {
                if (now - _last > _longest) {
                    _longest = now - _last;
                    _longestEnd = now;
                }
                _longestBusy = std::max(_longestBusy, cpu - _lastCpu);
            }
            _last = now;
            _lastCpu = cpu;
        });
        _timer.start();
    }
    void restart(qint64 from, qint64 until)
    {
        _last = from;
        _lastCpu = Probe::threadCpuNs();
        _until = until;
        _longest = 0;
        _longestBusy = 0;
    }
    void closeAt(qint64 until) { _until = until; }
    qint64 longestNs() const { return _longest; }
    qint64 longestBusyNs() const { return _longestBusy; }
    qint64 longestEndNs() const { return _longestEnd; }

private:
    QTimer _timer;
    qint64 _longestEnd = 0;
    qint64 _last = 0;
    qint64 _lastCpu = 0;
    qint64 _until = 0;
    qint64 _longest = 0;
    qint64 _longestBusy = 0;
};

template <typename State, typename Signal>
void measureList(Root &root, FrameLog &frames, StallMeter &stalls, const char *name,
                 const QString &route, const QVariant &argument, const QString &screen,
                 const QString &listName, int expected, Signal listChanged)
{
    // The peak from here on is what loading the list adds.
    const qint64 baseKb = Probe::resetPeakRss();
    const qint64 start = Probe::monotonicNs();
    stalls.restart(start, std::numeric_limits<qint64>::max());
    frames.watch(nullptr);
    root.navigator->push(route, argument);
    QQuickItem *page = root.current();
    if (typeOf(page) != screen)
        die(QStringLiteral("%1 was not pushed (top: %2)").arg(screen, typeOf(page)));
    QQuickItem *list = findItem(page, listName);
    if (!list)
        die(QStringLiteral("no %1 on %2").arg(listName, screen));
    State *state = page->findChild<State *>();
    if (!state)
        die(QStringLiteral("no state on %1").arg(screen));
    qint64 dataAt = 0; // the store's result reached the state
    QObject::connect(state, listChanged, state, [&] { dataAt = Probe::monotonicNs(); });
    frames.watch(list);
    if (!runUntil([&] { return frames.listShownAt() != 0; }))
        die(QStringLiteral("the list of %1 was never shown").arg(screen));
    const qint64 shown = frames.listShownAt();
    stalls.closeAt(shown);
    if (list->property("count").toInt() != expected)
        die(QStringLiteral("%1 lists %2 entries, not %3")
                .arg(screen)
                .arg(list->property("count").toInt())
                .arg(expected));
    const qint64 stall = stalls.longestNs();
    const qint64 addedKb = Probe::peakRssKb() - baseKb;
    root.waitFor(screen);
    const qint64 settled = Probe::monotonicNs();

    std::printf("%s shownMs %.3f stallMs %.3f dueFrameMs %.3f settledMs %.3f frames %d dataMs "
                "%.3f stallEndMs %.3f busyMs %.3f addedKb %lld\n",
                name, double(shown - start) / 1e6, double(stall) / 1e6,
                double(frames.longestDueFrameNs(start, std::max(shown, settled))) / 1e6,
                double(settled - start) / 1e6, frames.framesBetween(start, settled),
                double(dataAt - start) / 1e6, double(stalls.longestEndNs() - start) / 1e6,
                double(stalls.longestBusyNs()) / 1e6, static_cast<long long>(addedKb));
    std::fflush(stdout);
    frames.stop();

    root.navigator->pop();
    root.waitFor(QStringLiteral("HomeScreen"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runFor(150);
}

// --- bank -------------------------------------------------------------------

int bank(const QString &settingsFile, const QString &bankFile)
{
    CommandLine line =
        CommandLine::parse({QStringLiteral("brainhop"), QStringLiteral("--assets"), bankFile});
    Probe::report("parsedNs", Probe::monotonicNs());
    if (line.exitStatus || !line.bank) {
        // Refused by its bytes, before any window.
        Probe::report("outcome", qint64{3});
        Probe::report("peakRssKb", Probe::peakRssKb());
        return 0;
    }
    SplashPictures::startDecoding(AppStartup::openingPixels());
    AppStartup::chooseSceneGraph();
    AppStartup::prepareStyleAndLocale();
    openStore(settingsFile);
    Root root;
    std::atomic<bool> firstFrameSeen{false};
    root.open([&](QQuickWindow *window) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                if (!firstFrameSeen.exchange(true))
                    Probe::report("firstFrameNs", Probe::monotonicNs());
            },
            Qt::DirectConnection);
    });
    AppStartup::openGivenBank(line);
    // The interface thread's longest stall while the bank is read: the longest
    // interval between ticks of a 10 ms timer.
    QElapsedTimer sinceTick;
    qint64 longestStallMs = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { longestStallMs = std::max(longestStallMs, sinceTick.restart()); });
    sinceTick.start();
    tick.start();
    if (!runUntil([&] { return firstFrameSeen.load(); }))
        die(QStringLiteral("no frame was drawn"));
    if (!runUntil([] { return !BankOpening::instance()->reading(); }, 600000))
        die(QStringLiteral("the bank was still being read after 10 minutes"));
    Probe::report("readNs", Probe::monotonicNs());
    tick.stop();
    Probe::report("longestStallMs", longestStallMs);
    // 1: imported and played; 2: refused.
    Probe::report("outcome", qint64{line.quizFolder.isEmpty() ? 2 : 1});
    Probe::report("peakRssKb", Probe::peakRssKb());
    return 0;
}

// --- records ----------------------------------------------------------------

// Two settings files for "startup" with the same history of 10,000 attempts: `with` has the
// learning records of their 100,000 answers beside it, `without` none, as before them.
int records(const QString &with, const QString &without)
{
    boost::json::array history;
    QList<RoundAnswers> rounds;
    const QDateTime start =
        QDateTime::currentDateTime().addSecs(-qint64(historyEntries) * 197 * 60);
    for (int i = 0; i < historyEntries; ++i) {
        const Quiz quiz = bankQuiz(i % bankQuizzes);
        const QuizHistory entry(i % bankQuizzes, quiz.title, i % bankCategories,
                                scoreText(i % 11, 10), QStringLiteral("00:01:00"),
                                start.addSecs(qint64(i) * 197 * 60), QStringLiteral("Complete"),
                                (i * 37) % 1000);
        history.emplace_back(entry.toJson());
        rounds.append({entry, AnswerRound::Quiz, bankAnswers(quiz, i)});
    }
    const QString text = QString::fromUtf8(serialized(history));
    for (const QString &file : {with, without}) {
        QDir().mkpath(QFileInfo(file).path());
        QSettings settings(file, SettingsFile::format());
        settings.setValue(QLatin1String(QuizStore::historyKey), text);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            die(QStringLiteral("cannot write %1").arg(file));
    }
    LearningRecords(LearningRecords::pathFor(with), false).addMissing(rounds);
    Probe::report("recordsMB", double(QFileInfo(LearningRecords::pathFor(with)).size()) / 1e6);
    return 0;
}

int lists(const QString &folder, int runs)
{
    QElapsedTimer writing;
    writing.start();
    const Bank bank = writeBank(folder);
    Probe::report("bankQuizMB", double(bank.quizBytes) / 1e6);
    Probe::report("bankHistoryMB", double(bank.history.toUtf8().size()) / 1e6);

    AssetBundle::setRoot(folder);
    AppStartup::chooseSceneGraph();
    AppStartup::prepare();
    LearningRecords(LearningRecords::pathFor(folder + QStringLiteral("/settings.conf")), false)
        .addMissing(bank.rounds);
    openStore(folder + QStringLiteral("/settings.conf"));
    QuizStore::prefs()->setValue(QLatin1String(QuizStore::historyKey), bank.history);
    QuizStore::prefs()->sync();
    if (QuizStore::prefs()->status() != QSettings::NoError)
        die(QStringLiteral("cannot write the history"));
    Probe::report("bankWriteMs", writing.elapsed());
    Probe::report("bareParseMs", bareParseMs(folder + QStringLiteral("/assets/data/quiz.json")));
    SplashScreenState::setDelay(10ms);
    Root root;
    root.open();
    root.waitFor(QStringLiteral("HomeScreen"));
    Probe::report("renderer", qint64(root.window->rendererInterface()->graphicsApi()));
    // The store's own share, with no view around it.
    {
        std::vector<double> loads;
        for (int i = 0; i < 3; ++i) {
            const qint64 begin = Probe::monotonicNs();
            QuizStore().loadQuizListByCategoryAsync(listedCategory).waitForFinished();
            loads.push_back(double(Probe::monotonicNs() - begin) / 1e6);
        }
        std::sort(loads.begin(), loads.end());
        Probe::report("storeLoadMs", loads[1]);
    }
    FrameLog frames(root.window, root.stack);
    StallMeter stalls;
    runFor(300);

    const int perCategory = bankQuizzes / bankCategories;
    for (int run = 0; run < runs; ++run) {
        measureList<QuizCategoryDetailsScreenState>(
            root, frames, stalls, "quizList", QStringLiteral("/categoryDetails"),
            QVariant::fromValue(bank.category), QStringLiteral("QuizCategoryDetailsScreen"),
            QStringLiteral("categoryDetailsView"), perCategory,
            &QuizCategoryDetailsScreenState::quizListChanged);
        measureList<QuizHistoryScreenState>(
            root, frames, stalls, "history", QStringLiteral("/quizHistory"), {},
            QStringLiteral("QuizHistoryScreen"), QStringLiteral("quizHistoryView"), historyEntries,
            &QuizHistoryScreenState::quizHistoryListChanged);
        // The review of the latest attempt, as its "Review" opens it.
        measureList<QuizReviewScreenState>(
            root, frames, stalls, "review", QStringLiteral("/quizReview"),
            QVariant::fromValue(AttemptRef{bank.newest, historyEntries - 1}),
            QStringLiteral("QuizReviewScreen"), QStringLiteral("reviewList"), questionsPerQuiz,
            &QuizReviewScreenState::rowsChanged);
        measureList<ProgressScreenState>(
            root, frames, stalls, "progress", QStringLiteral("/progress"), {},
            QStringLiteral("ProgressScreen"), QStringLiteral("progressList"),
            std::min(historyEntries, bankQuizzes), &ProgressScreenState::figuresChanged);
    }
    return 0;
}

// --- the progress screen with learning records ---------------------------------

constexpr int studyQuizzes = 1000;
constexpr int studyAttempts = 10000;

// The bank, the history and the learning records of "study" under `folder`: every answer
// reviews its question as its attempt ends, as the app keeps them.
void writeStudy(const QString &folder)
{
    writeBankFolder(folder);
    boost::json::array quizzes;
    QList<Quiz> bank;
    for (int i = 0; i < studyQuizzes; ++i) {
        bank.append(bankQuiz(i));
        quizzes.emplace_back(bank.last().toJson());
    }
    writeFile(folder + QStringLiteral("/assets/data/quiz.json"), serialized(quizzes));

    // One attempt an hour, ending now.
    boost::json::array history;
    QList<RoundAnswers> rounds;
    const QDateTime start = QDateTime::currentDateTime().addSecs(-qint64(studyAttempts) * 3600);
    for (int i = 0; i < studyAttempts; ++i) {
        const Quiz &quiz = bank.at(i % studyQuizzes);
        const QuizHistory entry(quiz.id, quiz.title, quiz.categoryId, scoreText(i % 11, 10),
                                QStringLiteral("00:01:00"), start.addSecs(qint64(i) * 3600),
                                QStringLiteral("Complete"), (i * 37) % 1000);
        history.emplace_back(entry.toJson());
        AttemptAnswers answers = bankAnswers(quiz, i);
        for (QuestionAnswer &answer : answers.questions)
            answer.limitMilliseconds = quiz.questions.at(answer.position).duration * 1000;
        rounds.append({entry, AnswerRound::Quiz, answers});
    }
    const QString settingsFile = folder + QStringLiteral("/settings.conf");
    {
        LearningRecords records(LearningRecords::pathFor(settingsFile), false);
        records.addMissing(rounds);
        const QDate today = QDate::currentDate();
        records.setExamDate(1, today.addDays(30));
        records.setExamDate(2, today.addDays(7));
        // Every review counted: those since 1970.
        const StudyReport all =
            records.studyReport(QuestionsOnFile::unreadableFile(),
                                qint64(StudyReport::retentionDays) * 86400 * 1000 * 1000);
        Probe::report("studyMemories", double(all.overall.questions));
        Probe::report("studyReviews", double(all.overall.reviews));
    }
    Probe::report("studyRecordsMB",
                  double(QFileInfo(LearningRecords::pathFor(settingsFile)).size()) / 1e6);
    QSettings settings(settingsFile, SettingsFile::format());
    settings.setValue(QLatin1String(QuizStore::historyKey), QString::fromUtf8(serialized(history)));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        die(QStringLiteral("cannot write the history"));
}

int study(const QString &folder, int runs)
{
    writeStudy(folder);
    AssetBundle::setRoot(folder);
    AppStartup::chooseSceneGraph();
    AppStartup::prepare();
    openStore(folder + QStringLiteral("/settings.conf"));
    SplashScreenState::setDelay(10ms);
    Root root;
    root.open();
    root.waitFor(QStringLiteral("HomeScreen"));
    FrameLog frames(root.window, root.stack);
    StallMeter stalls;
    runFor(300);

    for (int run = 0; run < runs; ++run) {
        const qint64 start = Probe::monotonicNs();
        stalls.restart(start, std::numeric_limits<qint64>::max());
        frames.watch(nullptr);
        root.navigator->push(QStringLiteral("/progress"));
        QQuickItem *page = root.current();
        auto *state = page ? page->findChild<ProgressScreenState *>() : nullptr;
        QQuickItem *list = findItem(page, QStringLiteral("progressList"));
        if (!state || !list)
            die(QStringLiteral("no progress screen was pushed"));
        const StudyProgress *study = state->study();
        // The sections whole in a frame: both exams and the ten hardest made.
        std::atomic<bool> whole{false};
        std::atomic<qint64> wholeAt{0};
        const auto complete = [study] {
            return study->exams().size() == 2 && study->hardest().size() == 10;
        };
        const QMetaObject::Connection sync = QObject::connect(
            root.window, &QQuickWindow::beforeSynchronizing, root.window,
            [&] {
                if (complete())
                    whole = true;
            },
            Qt::DirectConnection);
        const QMetaObject::Connection swap = QObject::connect(
            root.window, &QQuickWindow::frameSwapped, root.window,
            [&] {
                if (whole && !wholeAt)
                    wholeAt = Probe::monotonicNs();
            },
            Qt::DirectConnection);
        frames.watch(list);
        if (!runUntil([&] { return frames.listShownAt() != 0 && wholeAt != 0; }))
            die(QStringLiteral("the progress screen never showed its sections whole"));
        QObject::disconnect(sync);
        QObject::disconnect(swap);
        stalls.closeAt(wholeAt);
        std::printf("study shownMs %.3f wholeMs %.3f stallMs %.3f questions %d\n",
                    double(frames.listShownAt() - start) / 1e6, double(wholeAt - start) / 1e6,
                    double(stalls.longestNs()) / 1e6, study->overall().questions);
        std::fflush(stdout);
        frames.stop();
        root.waitFor(QStringLiteral("ProgressScreen"));
        root.navigator->pop();
        root.waitFor(QStringLiteral("HomeScreen"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        runFor(150);
    }
    return 0;
}

// --- the round of questions due --------------------------------------------------

int dueReview(const QString &folder, int runs)
{
    writeStudy(folder);
    AssetBundle::setRoot(folder);
    AppStartup::chooseSceneGraph();
    AppStartup::prepare();
    openStore(folder + QStringLiteral("/settings.conf"));
    SplashScreenState::setDelay(10ms);
    Root root;
    root.open();
    root.waitFor(QStringLiteral("HomeScreen"));
    StallMeter stalls;
    runFor(300);

    for (int run = 0; run < runs; ++run) {
        auto *home = root.current()->findChild<HomeScreenState *>();
        if (!home)
            die(QStringLiteral("home is not on top"));
        // The round's first question in a frame: the quiz screen on top of the stack, with
        // it, as the frame is synchronised.
        std::atomic<bool> inFrame{false};
        std::atomic<qint64> shownAt{0};
        QQuickItem *stack = root.stack;
        const QMetaObject::Connection sync = QObject::connect(
            root.window, &QQuickWindow::beforeSynchronizing, root.window,
            [&inFrame, stack] {
                auto *page = stack->property("currentItem").value<QQuickItem *>();
                auto *round = page ? page->findChild<QuizScreenState *>() : nullptr;
                if (round && round->reviewing() && !round->questionText().isEmpty())
                    inFrame = true;
            },
            Qt::DirectConnection);
        const QMetaObject::Connection swap = QObject::connect(
            root.window, &QQuickWindow::frameSwapped, root.window,
            [&inFrame, &shownAt] {
                if (inFrame && !shownAt)
                    shownAt = Probe::monotonicNs();
            },
            Qt::DirectConnection);
        const qint64 start = Probe::monotonicNs();
        stalls.restart(start, std::numeric_limits<qint64>::max());
        home->openReview();
        if (!runUntil([&] { return shownAt != 0; }))
            die(QStringLiteral("the round of review never showed its first question"));
        QObject::disconnect(sync);
        QObject::disconnect(swap);
        stalls.closeAt(shownAt);
        auto *round = root.current()->findChild<QuizScreenState *>();
        std::printf("review shownMs %.3f stallMs %.3f questions %lld due %d\n",
                    double(shownAt - start) / 1e6, double(stalls.longestNs()) / 1e6,
                    qint64(round->quiz().questions.size()), home->review()->dueCount());
        std::fflush(stdout);
        root.waitFor(QStringLiteral("QuizScreen"));
        round->cancel();
        root.waitFor(QStringLiteral("HomeScreen"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        runFor(150);
    }
    return 0;
}

int richList(const QString &folder, int runs)
{
    Category listed;
    Probe::report("richQuizMB", double(writeRichBank(folder, listed)) / 1e6);
    AssetBundle::setRoot(folder);
    AppStartup::chooseSceneGraph();
    AppStartup::prepare();
    openStore(folder + QStringLiteral("/settings.conf"));
    Probe::report("bareParseMs", bareParseMs(folder + QStringLiteral("/assets/data/quiz.json")));
    SplashScreenState::setDelay(10ms);
    Root root;
    root.open();
    root.waitFor(QStringLiteral("HomeScreen"));
    {
        std::vector<double> loads;
        for (int i = 0; i < 3; ++i) {
            const qint64 begin = Probe::monotonicNs();
            const auto quizzes = QuizStore().loadQuizListByCategoryAsync(listedCategory).result();
            loads.push_back(double(Probe::monotonicNs() - begin) / 1e6);
            if (quizzes.size() != bankQuizzes / bankCategories || quizzes.constFirst()
                                                                      .questions.constFirst()
                                                                      .options.constFirst()
                                                                      .imagePath.isEmpty())
                die(QStringLiteral("the store did not read the optional keys"));
        }
        std::sort(loads.begin(), loads.end());
        Probe::report("storeLoadMs", loads[1]);
    }
    FrameLog frames(root.window, root.stack);
    StallMeter stalls;
    runFor(300);
    for (int run = 0; run < runs; ++run)
        measureList<QuizCategoryDetailsScreenState>(
            root, frames, stalls, "richQuizList", QStringLiteral("/categoryDetails"),
            QVariant::fromValue(listed), QStringLiteral("QuizCategoryDetailsScreen"),
            QStringLiteral("categoryDetailsView"), bankQuizzes / bankCategories,
            &QuizCategoryDetailsScreenState::quizListChanged);
    return 0;
}

// --- picture options ----------------------------------------------------------

constexpr int pictureQuestions = 20;

// A quiz of questions whose four options are each an 800x600 PNG of its own: a gradient
// and a few shapes, so that each file is of a drawing's size and none is like another.
Quiz writePictureOptionQuiz(const QString &folder)
{
    QDir(folder).mkpath(QStringLiteral("assets/images/options"));
    Quiz quiz;
    quiz.id = 1;
    quiz.categoryId = 1;
    quiz.title = QStringLiteral("Pictures as options");
    for (int q = 0; q < pictureQuestions; ++q) {
        Question question;
        question.text = QStringLiteral("Which picture is number %1?").arg(q * 4 + 1);
        question.duration = 600;
        for (int o = 0; o < 4; ++o) {
            const int hue = (q * 37 + o * 90) % 360;
            QImage image(800, 600, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, 800, 600);
            gradient.setColorAt(0, QColor::fromHsv(hue, 180, 230));
            gradient.setColorAt(1, QColor::fromHsv((hue + 120) % 360, 200, 110));
            painter.fillRect(image.rect(), gradient);
            painter.setRenderHint(QPainter::Antialiasing);
            for (int shape = 0; shape < 6; ++shape) {
                painter.setBrush(QColor::fromHsv((hue + shape * 50) % 360, 150, 250, 160));
                painter.drawEllipse(QPointF(100 + shape * 110, 150 + (shape * 97 + q * 31) % 300),
                                    60 + shape * 7, 40 + shape * 9);
            }
            painter.end();
            const QString path = QStringLiteral("assets/images/options/%1-%2.png").arg(q).arg(o);
            if (!image.save(folder + QLatin1Char('/') + path))
                die(QStringLiteral("cannot write %1").arg(path));
            Option option = Option::of(QStringLiteral("Picture %1").arg(q * 4 + o + 1), o == 0);
            option.imagePath = path;
            question.options.append(option);
        }
        quiz.questions.append(question);
    }
    return quiz;
}

// Each question of the picture quiz from the moment it is served to the first frame that
// shows its four pictures, and the longest wait of the interface thread meanwhile.
int pictureOptions(const QString &folder)
{
    const Quiz quiz = writePictureOptionQuiz(folder);
    AssetBundle::setRoot(folder, QStringLiteral(":/"));
    AppStartup::chooseSceneGraph();
    AppStartup::prepare();
    openStore(folder + QStringLiteral("/settings.conf"));
    SplashScreenState::setDelay(10ms);
    Root root;
    root.open();
    root.waitFor(QStringLiteral("HomeScreen"));

    qint64 servedAt = 0;
    qint64 shownAt = 0;
    bool picturesInFrame = false;
    QList<QQuickItem *> pictures;
    QObject::connect(
        root.window, &QQuickWindow::beforeSynchronizing, root.window,
        [&] {
            picturesInFrame =
                !pictures.isEmpty() &&
                std::all_of(pictures.cbegin(), pictures.cend(), [](const QQuickItem *picture) {
                    return picture->property("status").toInt() == 1;
                });
        },
        Qt::DirectConnection);
    QObject::connect(
        root.window, &QQuickWindow::frameSwapped, root.window,
        [&] {
            if (picturesInFrame && servedAt && !shownAt)
                shownAt = Probe::monotonicNs();
        },
        Qt::DirectConnection);

    root.navigator->push(QStringLiteral("/quiz"), QVariant::fromValue(quiz));
    root.waitFor(QStringLiteral("QuizScreen"));
    auto *state = root.current()->findChild<QuizScreenState *>();
    if (!state)
        die(QStringLiteral("no state on the quiz screen"));
    QObject::connect(state, &QuizScreenState::questionChanged, state, [&] {
        servedAt = Probe::monotonicNs();
        shownAt = 0;
        pictures.clear();
    });
    const auto findPictures = [&] {
        pictures.clear();
        for (int o = 0; o < 4; ++o) {
            QQuickItem *option = findItem(root.current(), QStringLiteral("option%1").arg(o));
            QQuickItem *picture =
                option ? findItem(option, QStringLiteral("optionPicture")) : nullptr;
            if (picture)
                pictures.append(picture);
        }
        return pictures.size() == 4;
    };

    StallMeter stalls;
    std::vector<double> shown;
    double longestStallMs = 0;
    for (int q = 1; q < pictureQuestions; ++q) {
        runFor(100); // the question before is read a moment
        state->next();
        if (!runUntil([&] { return servedAt != 0; }, 5000))
            die(QStringLiteral("question %1 was not served").arg(q + 1));
        const qint64 from = servedAt;
        stalls.restart(from, std::numeric_limits<qint64>::max());
        if (!runUntil([&] { return (pictures.size() == 4 || findPictures()) && shownAt != 0; },
                      10000))
            die(QStringLiteral("the pictures of question %1 were not shown").arg(q + 1));
        stalls.closeAt(Probe::monotonicNs());
        shown.push_back(double(shownAt - from) / 1e6);
        longestStallMs = std::max(longestStallMs, double(stalls.longestNs()) / 1e6);
        servedAt = 0;
    }
    std::sort(shown.begin(), shown.end());
    Probe::report("pictureShownMedianMs", shown[shown.size() / 2]);
    Probe::report("pictureShownWorstMs", shown.back());
    Probe::report("pictureLongestStallMs", longestStallMs);
    return 0;
}

// --- idle -------------------------------------------------------------------

// A quiz whose first question stays on screen for the whole measurement.
Quiz longQuestionQuiz(int seconds)
{
    Quiz quiz;
    quiz.id = 1;
    quiz.categoryId = 1;
    quiz.title = QStringLiteral("Rivers / الأنهار");
    Question question;
    question.text = QStringLiteral("Which river is the longest? ما أطول نهر؟");
    question.duration = seconds;
    question.options = {Option::of(QStringLiteral("Nile / النيل"), true),
                        Option::of(QStringLiteral("Rhine / الراين"), false),
                        Option::of(QStringLiteral("Danube / الدانوب"), false)};
    quiz.questions = {question};
    return quiz;
}

int idle(const QString &settingsFile, int seconds)
{
    AppStartup::chooseSceneGraph();
    AppStartup::prepare();
    openStore(settingsFile);
    SplashScreenState::setDelay(10ms);
    Root root;
    root.open();
    root.waitFor(QStringLiteral("HomeScreen"));
    root.navigator->push(QStringLiteral("/quiz"),
                         QVariant::fromValue(longQuestionQuiz(seconds + 30)));
    root.waitFor(QStringLiteral("QuizScreen"));
    auto *state = root.current()->findChild<QuizScreenState *>();
    if (!state || state->questionText().isEmpty())
        die(QStringLiteral("no question on the quiz screen"));
    runFor(2000); // the first countdown steps and any start-up work are over

    std::atomic<int> frames{0};
    QObject::connect(
        root.window, &QQuickWindow::frameSwapped, root.window, [&] { ++frames; },
        Qt::DirectConnection);
    const qint64 remainingBefore = state->remainingSeconds();
    const qint64 wallStart = Probe::monotonicNs();
    const qint64 cpuStart = Probe::cpuNs();
    runFor(seconds * 1000);
    const qint64 cpu = Probe::cpuNs() - cpuStart;
    const qint64 wall = Probe::monotonicNs() - wallStart;
    if (typeOf(root.current()) != QLatin1String("QuizScreen") || state->questionText().isEmpty())
        die(QStringLiteral("the question left the screen during the measurement"));
    Probe::report("idleWallMs", double(wall) / 1e6);
    Probe::report("idleCpuMs", double(cpu) / 1e6);
    Probe::report("idleCpuPercent", 100.0 * double(cpu) / double(wall));
    Probe::report("idleFrames", qint64(frames.load()));
    Probe::report("idleCountdownSteps", remainingBefore - state->remainingSeconds());
    Probe::report("renderer", qint64(root.window->rendererInterface()->graphicsApi()));
    return 0;
}

// --- transitions ------------------------------------------------------------

int transitions(const QString &settingsFile)
{
    AppStartup::chooseSceneGraph();
    AppStartup::prepare();
    openStore(settingsFile);
    SplashScreenState::setDelay(10ms);
    Root root;
    root.open();
    root.waitFor(QStringLiteral("HomeScreen"));
    runFor(500);
    std::mutex mutex;
    std::vector<qint64> swaps;
    QObject::connect(
        root.window, &QQuickWindow::frameSwapped, root.window,
        [&] {
            const std::lock_guard lock(mutex);
            swaps.push_back(Probe::monotonicNs());
        },
        Qt::DirectConnection);
    qint64 sliding = 0;
    qint64 longest = 0;
    int frames = 0;
    const qint64 cpuStart = Probe::cpuNs();
    const auto slide = [&](const std::function<void()> &move, const QString &to) {
        {
            const std::lock_guard lock(mutex);
            swaps.clear();
        }
        const qint64 start = Probe::monotonicNs();
        move();
        root.waitFor(to);
        const qint64 end = Probe::monotonicNs();
        sliding += end - start;
        {
            const std::lock_guard lock(mutex);
            qint64 previous = start;
            for (const qint64 at : swaps) {
                longest = std::max(longest, at - previous);
                previous = at;
            }
            frames += int(swaps.size());
        }
        runFor(200);
    };
    for (int i = 0; i < 5; ++i) {
        slide([&] { root.navigator->push(QStringLiteral("/quizCategory")); },
              QStringLiteral("QuizCategoryScreen"));
        slide([&] { root.navigator->pop(); }, QStringLiteral("HomeScreen"));
    }
    const qint64 cpu = Probe::cpuNs() - cpuStart;
    Probe::report("slideFps", double(frames) / (double(sliding) / 1e9));
    Probe::report("slideLongestMs", double(longest) / 1e6);
    Probe::report("slideCpuPercent", 100.0 * double(cpu) / double(sliding + 10 * 200'000'000LL));
    Probe::report("renderer", qint64(root.window->rendererInterface()->graphicsApi()));
    return 0;
}

// --- attempts ---------------------------------------------------------------

// Page transitions at `speed` times their pace: the animation clock runs that
// much faster than the wall clock.
class FastAnimationDriver : public QAnimationDriver {
public:
    explicit FastAnimationDriver(double speed) : _speed(speed)
    {
        _clock.start();
        _ticks.setTimerType(Qt::PreciseTimer);
        _ticks.setInterval(4);
        QObject::connect(&_ticks, &QTimer::timeout, this, [this] { advance(); });
    }
    qint64 elapsed() const override { return qint64(double(_clock.elapsed()) * _speed); }

protected:
    void start() override
    {
        QAnimationDriver::start();
        _ticks.start();
    }
    void stop() override
    {
        _ticks.stop();
        QAnimationDriver::stop();
    }

private:
    double _speed;
    QElapsedTimer _clock;
    QTimer _ticks;
};

int attempts(const QString &settingsFile, int count)
{
    AppStartup::chooseSceneGraph();
    AppStartup::prepare();
    openStore(settingsFile);
    FastAnimationDriver animations(25);
    animations.install();
    VirtualTimeSource time;
    QuizScreenState::setTimeSourceForTesting(&time);
    SplashScreenState::setDelay(10ms);

    const auto quizzes = [] {
        QList<Quiz> all;
        const QuizStore store;
        for (const Category &category : store.loadCategoriesAsync().result())
            all += store.loadQuizListByCategoryAsync(category.id).result();
        return all;
    }();
    if (quizzes.isEmpty())
        die(QStringLiteral("no quizzes in the packaged data"));

    Root root;
    root.open();
    root.waitFor(QStringLiteral("HomeScreen"));
    QElapsedTimer wall;
    wall.start();
    for (int attempt = 1; attempt <= count; ++attempt) {
        const Quiz &quiz = quizzes.at((attempt - 1) % quizzes.size());
        root.navigator->push(QStringLiteral("/quiz"), QVariant::fromValue(quiz));
        root.waitFor(QStringLiteral("QuizScreen"));
        auto *state = root.current()->findChild<QuizScreenState *>();
        if (!state)
            die(QStringLiteral("no state on the quiz screen"));
        // Answer every question at once, one option in turn, then go on; the
        // engine serves the next question on its next tick.
        int answered = 0;
        const auto ended = [state] {
            return state->completionStep() != QuizScreenState::CompletionStep::None;
        };
        while (!ended()) {
            if (!runUntil([&] { return !state->questionText().isEmpty() || ended(); }, 5000))
                die(QStringLiteral("no question served"));
            if (ended())
                break;
            state->selectOption((attempt + answered) % int(state->optionTexts().size()));
            state->next();
            ++answered;
            time.advance(600ms);
            if (answered > 100)
                die(QStringLiteral("the attempt does not end"));
        }
        root.waitFor(QStringLiteral("QuizResultScreen"));
        root.navigator->pop();
        root.waitFor(QStringLiteral("HomeScreen"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (attempt % 50 == 0) {
            // Let the event loop finish whatever the last pages left to do.
            runFor(50);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            std::printf("attempt %d rssKb %lld wallMs %lld\n", attempt,
                        static_cast<long long>(Probe::rssKb()),
                        static_cast<long long>(wall.elapsed()));
            std::fflush(stdout);
        }
    }
    const auto history = QuizStore().loadQuizHistoryAsync().result();
    Probe::report("historyEntries", qint64(history.size()));
    QuizScreenState::setTimeSourceForTesting(nullptr);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const qint64 mainNs = Probe::monotonicNs();
    AppStartup::keepLargeBlocksMapped(); // as AppStartup::run, first thing
    QGuiApplication app(argc, argv);
    if (qstrcmp(argv[argc > 1 ? 1 : 0], "startup") == 0 ||
        qstrcmp(argv[argc > 1 ? 1 : 0], "bank") == 0)
        Probe::report("mainNs", mainNs);
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    int status = 2;
    if (mode == QLatin1String("startup") && (args.size() == 3 || args.size() == 4))
        status = startup(args.at(2), args.value(3));
    else if (mode == QLatin1String("pictures") && args.size() == 4)
        status = writePictures(args.at(2), args.at(3));
    else if (mode == QLatin1String("lists") && args.size() == 4)
        status = lists(args.at(2), args.at(3).toInt());
    else if (mode == QLatin1String("pictureOptions") && args.size() == 3)
        status = pictureOptions(args.at(2));
    else if (mode == QLatin1String("richList") && args.size() == 4)
        status = richList(args.at(2), args.at(3).toInt());
    else if (mode == QLatin1String("idle") && args.size() == 4)
        status = idle(args.at(2), args.at(3).toInt());
    else if (mode == QLatin1String("transitions") && args.size() == 3)
        status = transitions(args.at(2));
    else if (mode == QLatin1String("attempts") && args.size() == 4)
        status = attempts(args.at(2), args.at(3).toInt());
    else if (mode == QLatin1String("study") && args.size() == 4)
        status = study(args.at(2), args.at(3).toInt());
    else if (mode == QLatin1String("review") && args.size() == 4)
        status = dueReview(args.at(2), args.at(3).toInt());
    else if (mode == QLatin1String("records") && args.size() == 4)
        status = records(args.at(2), args.at(3));
    else if (mode == QLatin1String("bank") && args.size() == 4)
        status = bank(args.at(2), args.at(3));
    else
        die(QStringLiteral(
            "usage: startup <settings-file> [asset-folder] | pictures <folder> drawn|none | "
            "lists <folder> <runs> | richList <folder> <runs> | pictureOptions <folder> | "
            "idle <settings-file> <seconds> | "
            "transitions <settings-file> "
            "| "
            "attempts <settings-file> "
            "<count> | records <settings-file> <settings-file> | study <folder> <runs> | "
            "review <folder> <runs> | bank <settings-file> <bank-file>"));
    QuizStore::closePrefs();
    return status;
}
