// Start-up, memory, list loading, idle cost and memory over many attempts of
// the real application, each figure printed beside its goal. Every figure comes
// from child processes (bench_app_probe, bench_floor_window) so that each start
// is a fresh process and each resident size is that process's own. Start-up and
// memory are measured against two yardsticks: the content floor, a window that
// draws only what the app must draw (the goals are set against it), and an empty
// window. Part 10 gives the app banks of nested and long markup as --assets BANK and
// times the first frame and the bank's reading off the interface thread.
//
// Cold start is measured twice: on the machine as it is, and with one core kept
// busy by another process (this program started with "spin"), on two processors
// only, as on a two-core machine: with more, a busy core takes nothing from the app.
//
// Children run on the platform named by QT_QPA_PLATFORM, offscreen unless told.
// After the offscreen figures, bench_app runs itself once more under a real X
// server (xvfb-run, Mesa's OpenGL in software) for the start-up, memory and idle
// figures there, the app as it chooses its scene graph and with OpenGL forced;
// BRAINHOP_BENCH_X=0 leaves that out.
// BRAINHOP_BENCH_RUNS sets the number of runs for medians (at least 10),
// BRAINHOP_BENCH_IDLE_SECONDS the idle stretch (20), BRAINHOP_BENCH_ATTEMPTS
// the number of attempts played (500).

#include "probe_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sched.h>
#include <vector>

namespace {

// Both paths are filled in by main from the folder this program lies in, before the first child is
// started; the functions below take them as set.
QString probePath;
QString floorWindowPath;
// Overwritten by startOnce with each start that reports a renderer, so it holds the latest one. It
// stays 0 until then, which rendererName prints as "other".
double renderer = 0; // the scene graph's graphics API in the app, as reported

// Falls back both when the variable is unset and when its text is not an integer. A number out of
// a sensible range is passed on as it is: the caller sets the limits, as main does for the run
// count.
int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Exits with 1, which is how an outer bench_app learns in runUnderX that the run inside Xvfb
// failed. std::exit flushes stdout, so figures printed before the failure still reach the reader.
[[noreturn]] void die(const QString &why)
{
    std::fprintf(stderr, "bench_app: %s\n", qUtf8Printable(why));
    std::exit(1);
}

// What one finished child left behind. startedNs is read from this process's clock and later
// subtracted from times the child printed, so both sides must use the same system-wide clock.
struct Child {
    qint64 startedNs = 0;
    QList<QByteArray> lines;
    // A name printed twice keeps its last value, and text that is not a number is stored as 0.
    // Longer lines, such as those of the list pushes, are left to the callers, who read them from
    // `lines`.
    QMap<QByteArray, double> values; // the "name value" lines
};

// The environment of the next children: what bench_app has, plus these.
QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();

// OpenGL forced on the app, as a user would with QSG_RHI_BACKEND.
QProcessEnvironment withOpenGl()
{
    // Copies childEnvironment at the moment of the call, so main has to refresh that global before
    // this is used; otherwise the platform chosen there would be lost.
    QProcessEnvironment env = childEnvironment;
    env.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
    return env;
}

// Looks at this process's own environment. The run started by runUnderX sees "xcb" here, which
// makes main take the X figures, skip the parts meant for offscreen and not start another X
// server.
bool underX()
{
    return qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb");
}

// Starts a child, waits for its end and returns what it printed. Callers need no error handling: a
// child that does not start, runs past timeoutMs, crashes or exits with anything but 0 ends the
// whole benchmark with its error output. The default environment is evaluated at each call, so it
// is childEnvironment as it stands then.
Child run(const QString &program, const QStringList &arguments, int timeoutMs,
          const QProcessEnvironment &env = childEnvironment)
{
    QProcess process;
    process.setProcessEnvironment(env);
    // Warnings on the error stream must not mix with the figures on standard output, where they
    // could break up a line that is parsed below. They are shown only when the child fails.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    Child child;
    // Read before the start, so creating the process counts as part of the start-up time.
    child.startedNs = Probe::monotonicNs();
    process.start(program, arguments);
    // The order matters: the exit status and code mean something only once the process has started
    // and finished. Both are tested, as a crash is told by the status and a deliberate failure by
    // the code.
    if (!process.waitForStarted(30000) || !process.waitForFinished(timeoutMs) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QByteArray errors = process.readAllStandardError();
        process.kill();
        // Reaps the killed child, so that the QProcess is not destroyed while its process still
        // runs.
        process.waitForFinished();
        die(QStringLiteral("%1 %2 failed: %3")
                .arg(QFileInfo(program).fileName(), arguments.join(' '),
                     QString::fromUtf8(errors.right(4000))));
    }
    child.lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : std::as_const(child.lines)) {
        const QList<QByteArray> parts = line.split(' ');
        // Exactly two words make a figure: "firstFrameNs 5180000000" is kept, a line of 19 words
        // is not. A double holds whole nanoseconds exactly up to 2^53, about 104 days on the
        // clock; beyond that the rounding is still far below what the milliseconds printed can
        // show.
        if (parts.size() == 2)
            child.values.insert(parts.at(0), parts.at(1).toDouble());
    }
    return child;
}

// For figures that must be there. Reading the map directly would give 0 for a missing name, and 0
// would pass a goal of the form "at most"; here a missing name ends the run with the child's
// output shown.
double value(const Child &child, const char *name)
{
    if (!child.values.contains(name))
        die(QStringLiteral("no figure \"%1\" in the output:\n%2")
                .arg(QLatin1String(name), QString::fromUtf8(child.lines.join('\n'))));
    return child.values.value(name);
}

// Takes its own copy, so sorting leaves the caller's values in the order of the runs. The list
// must not be empty: for n = 0 the index n / 2 - 1 would wrap around.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // With 10 values this is the mean of the sorted values 4 and 5, counted from 0; with 11 it is
    // value 5 alone.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Needs at least one value, since the end iterator of an empty list must not be dereferenced.
double maxOf(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

// Only a word for the printed row. A missed goal does not change the exit status, so a caller that
// wants to act on it has to read the output.
const char *verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// The number travels through the child's output as a double, hence the cast before the switch.
// Numbers without a case here, including the 0 of a child that reported none, come out as "other".
const char *rendererName(double api)
{
    switch (int(api)) {
    case 1:
        return "software";
    case 3:
        return "OpenGL";
    case 5:
        return "Vulkan";
    default:
        return "other";
    }
}

// --- start-up and memory ------------------------------------------------------

// While it lives, this program and the children it starts run on two of the
// processors it may use (the first two), as on a two-core machine.
class TwoProcessors {
public:
    // Narrows the affinity of the calling thread. Children inherit the mask when they are started,
    // so an object of this class has to exist before them; processes already running keep theirs.
    TwoProcessors()
    {
        // The old mask is saved before anything changes, as the destructor needs it to give the
        // processors back.
        if (sched_getaffinity(0, sizeof _before, &_before) != 0)
            die(QStringLiteral("the processors this program may use are unknown"));
        cpu_set_t two;
        CPU_ZERO(&two);
        // Picks from the processors allowed now instead of assuming numbers 0 and 1: with a mask
        // of 4 to 7 it takes 4 and 5. The loop ends as soon as two are found.
        for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu) {
            if (CPU_ISSET(cpu, &_before))
                CPU_SET(cpu, &two);
        }
        // On a single processor the app and the busy process would share one core, a different
        // measurement from the one printed, so the run ends instead.
        if (CPU_COUNT(&two) < 2)
            die(QStringLiteral("two processors are needed to keep one of them busy"));
        if (sched_setaffinity(0, sizeof two, &two) != 0)
            die(QStringLiteral("could not keep to two processors"));
    }
    // Not to be copied: a second object would put the old mask back while the first still counts
    // on two processors.
    TwoProcessors(const TwoProcessors &) = delete;
    TwoProcessors &operator=(const TwoProcessors &) = delete;
    ~TwoProcessors() { sched_setaffinity(0, sizeof _before, &_before); }

private:
    cpu_set_t _before{};
};

// Another process that keeps one core busy for as long as it lives: this program
// started with "spin".
class BusyCore {
public:
    // The spinner gets the affinity this program has at this moment, so TwoProcessors has to be
    // made first for it to occupy one of the two processors measured on.
    BusyCore()
    {
        _spinner.start(QCoreApplication::applicationFilePath(), {QStringLiteral("spin")});
        if (!_spinner.waitForStarted(30000))
            die(QStringLiteral("the busy process could not be started"));
    }
    BusyCore(const BusyCore &) = delete;
    BusyCore &operator=(const BusyCore &) = delete;
    ~BusyCore()
    {
        // The spinner loops without end and has to be killed. Waiting for it afterwards makes sure
        // the core is free again before the next measurement.
        _spinner.kill();
        _spinner.waitForFinished();
    }

private:
    QProcess _spinner;
};

// Runs in the child started by BusyCore, called by main before any Qt object exists. It ends only
// when the process is killed.
[[noreturn]] void spin()
{
    // volatile makes the compiler carry out each read and write, so the loop cannot be optimised
    // away. The type is unsigned because its overflow is defined: it wraps to 0 and the loop goes
    // on.
    volatile unsigned long long sink = 0;
    while (true)
        sink = sink + 1;
}

// One start: milliseconds from the process start to each reported moment.
struct Start {
    // Keyed by the reported name without its "Ns" ending, so the child's firstFrameNs is found
    // here as "firstFrame".
    QMap<QByteArray, double> at;
    double rssMb = 0;
    double renderer = 0;
};

// Runs one child and turns its absolute times into times since its start. rssName says which
// memory figure counts, as the yardsticks and the app's probe report theirs under different names.
// The start is rejected, ending the run, when its first frame is missing or shows the wrong thing.
Start startOnce(const QString &program, const QStringList &arguments, const char *rssName,
                const QProcessEnvironment &env = childEnvironment)
{
    const Child child = run(program, arguments, 60000, env);
    Start start;
    for (auto it = child.values.cbegin(); it != child.values.cend(); ++it) {
        // With startedNs 5,000,000,000 a reported firstFrameNs of 5,180,000,000 becomes firstFrame
        // = 180 ms. Each name ending in "Ns" is taken as a point in time, so a child must not use
        // that ending for a duration.
        if (it.key().endsWith("Ns"))
            start.at.insert(it.key().chopped(2), (it.value() - double(child.startedNs)) / 1e6);
    }
    // Optional figure. The value is kept in the Start as well as in the global, because the global
    // is overwritten by later starts that may draw in another way.
    if (child.values.contains("renderer")) {
        start.renderer = value(child, "renderer");
        renderer = start.renderer;
    }
    // A frame drawn before its pictures are ready would come sooner and make start-up look faster
    // than it is. The check applies only to children that report this figure.
    if (child.values.contains("firstFrameIsSplash") && value(child, "firstFrameIsSplash") != 1)
        die(QStringLiteral("the first frame of the app did not show the splash screen with its "
                           "pictures"));
    // The same condition for the yardstick: without its pictures it would be quicker than the app
    // for doing less, and the ratio would be unfair to the app.
    if (child.values.contains("firstFrameShowsContent") &&
        value(child, "firstFrameShowsContent") != 1)
        die(QStringLiteral("the first frame of the content floor did not show its pictures, the "
                           "background cut to the window"));
    // Called for its check alone: it ends the run when no first frame was reported. medianAt would
    // otherwise count the missing moment as 0 ms.
    value(child, "firstFrameNs");
    start.rssMb = value(child, rssName) / 1024;
    return start;
}

// A moment that a start did not report counts as 0 here. Only firstFrame is known to be present,
// as startOnce insists on it. The list of starts must not be empty.
double medianAt(const std::vector<Start> &starts, const char *moment)
{
    std::vector<double> values;
    for (const Start &start : starts)
        values.push_back(start.at.value(moment));
    return median(values);
}

// Peak sizes come from the same starts as the times, so memory costs no further launches. As with
// medianAt, at least one start is needed.
double medianRss(const std::vector<Start> &starts)
{
    std::vector<double> values;
    for (const Start &start : starts)
        values.push_back(start.rssMb);
    return median(values);
}

// One start of a yardstick window (bench_floor_window): "empty" or "content".
Start floorOnce(const char *kind, const QProcessEnvironment &env = childEnvironment)
{
    // The kind is the window program's one argument; the environment passed on lets startupUnderX
    // ask for the same windows with another scene graph.
    return startOnce(floorWindowPath, {QLatin1String(kind)}, "peakRssKb", env);
}

// `runs` starts of each kind, taking turns so that any drift in the machine's load
// spreads over all of them; with `warmUp`, one start of each first, not counted: all
// then find their files in the page cache, as on any start but the first after booting.
std::vector<std::vector<Start>>
takingTurns(int runs, const std::vector<std::function<Start()>> &kinds, bool warmUp = true)
{
    // The results are dropped, but startOnce still makes its checks, so a child that cannot
    // produce its figures stops the run here, before the counted starts.
    if (warmUp)
        for (const auto &start : kinds)
            start();
    const int count = int(kinds.size());
    std::vector<std::vector<Start>> starts(kinds.size());
    for (int i = 0; i < runs; ++i) {
        for (int turn = 0; turn < count; ++turn) {
            // Each round begins one kind later. With three kinds the rounds go 0 1 2, then 1 2 0,
            // then 2 0 1, so no kind keeps the first place of a round.
            const int kind = (turn + i) % count;
            // Stored by kind and not by turn: starts[k] belongs to kinds[k] whatever the order of
            // running. The callers rely on this when they pick results by index.
            starts[std::size_t(kind)].push_back(kinds[std::size_t(kind)]());
        }
    }
    return starts;
}

// The goal row of a figure: the app against the content floor, its goal, and the
// empty window beside them.
void printAgainstFloors(const char *unit, double content, double app, double empty)
{
    // Takes content, app, empty in that order, though callers print other rows as empty, content,
    // app. With a floor of 200 ms, an app at 224 ms has ratio 1.12 and meets the goal, one at 232
    // ms has 1.16 and misses it.
    std::printf("   content floor %7.1f %s   app %7.1f %s   ratio %.2f   goal <= 1.15   %s\n",
                content, unit, app, unit, app / content, verdict(app / content <= 1.15));
    std::printf("   empty window  %7.1f %s   (the app %.2fx, the content floor %.2fx that)\n",
                empty, unit, app / empty, content / empty);
}

// Cold start of the yardsticks and of the app on two processors while another
// process keeps one of them busy, median of `runs` each, printed with its goal;
// with `noPictures` (a folder "pictures ... none" wrote), the app with no pictures
// too, for what they weigh there.
void startupWithBusyCore(const QStringList &app, int runs, const QString &noPictures = {})
{
    // Must stand before BusyCore. The spinner then inherits the two processors, and as locals are
    // destroyed in reverse order, it is killed before the mask is widened again.
    const TwoProcessors two;
    const BusyCore busy;
    // The positions in this list are the indexes used below: 0 empty window, 1 content floor, 2
    // the app. The lambdas hold references to the parameters, which is fine as they all run before
    // this function returns.
    std::vector<std::function<Start()>> kinds{
        [] { return floorOnce("empty"); }, [] { return floorOnce("content"); },
        [&] { return startOnce(probePath, app, "homePeakRssKb"); }};
    // Added at the end so that the indexes 0 to 2 stay as they are; the size of the result later
    // tells whether this kind was measured.
    if (!noPictures.isEmpty())
        kinds.emplace_back(
            [&] { return startOnce(probePath, app + QStringList{noPictures}, "homePeakRssKb"); });
    // No warm-up: both callers have already started the same programs through takingTurns, so
    // their files have been read before.
    const auto starts = takingTurns(runs, kinds, false);
    const double emptyStart = medianAt(starts[0], "firstFrame");
    const double contentStart = medianAt(starts[1], "firstFrame");
    const double appStart = medianAt(starts[2], "firstFrame");
    std::printf("   on two processors, one kept busy by another process:\n");
    printAgainstFloors("ms", contentStart, appStart, emptyStart);
    if (starts.size() > 3)
        std::printf("   there, the app with no pictures %.1f ms (%.2f the content floor)\n",
                    medianAt(starts[3], "firstFrame"),
                    medianAt(starts[3], "firstFrame") / contentStart);
}

// Start-up with a long history and the learning records of its 100,000 answers, against the
// same history with none (as before the records): the records are checked behind the
// store's opening, which start-up waits for, so the first frame should not move.
void startupWithRecords(const QString &folder, int runs)
{
    // Each history gets a folder of its own, so that what the app keeps beside one settings file
    // cannot be found by the starts with the other.
    const QString with = folder + QStringLiteral("/with-records/startup.conf");
    const QString without = folder + QStringLiteral("/without-records/startup.conf");
    // One child prepares both histories before the timed starts. It has ten minutes for that,
    // against the one minute each start gets in startOnce.
    const Child made = run(probePath, {QStringLiteral("records"), with, without}, 600000);
    const QStringList withApp{QStringLiteral("startup"), with};
    const QStringList withoutApp{QStringLiteral("startup"), without};
    const auto starts =
        takingTurns(runs, {[&] { return startOnce(probePath, withApp, "homePeakRssKb"); },
                           [&] { return startOnce(probePath, withoutApp, "homePeakRssKb"); }});
    const double withStart = medianAt(starts[0], "firstFrame");
    const double withoutStart = medianAt(starts[1], "firstFrame");
    // The verdict uses the unrounded ratio: 200.8 ms against 200.0 ms is 1.004, printed as 1.00
    // and yet MISSED. The size of the records is read without a check and shows 0 when the child
    // did not report it.
    std::printf("7. Cold start with a history of 10,000 attempts, median of %d: with the learning "
                "records of their\n   answers (%.1f MB) %7.1f ms, without them %7.1f ms   ratio "
                "%.2f   goal <= 1.00   %s\n",
                runs, made.values.value("recordsMB"), withStart, withoutStart,
                withStart / withoutStart, verdict(withStart / withoutStart <= 1.0));
}

// Takes its times and sizes from one set of starts, five kinds in turns, and then repeats the cold
// start with a busy core. The pictures folders have to be written before the first timed start.
void startupAndMemory(const QString &folder, int runs)
{
    const QString settings = folder + QStringLiteral("/startup.conf");
    const QStringList app = {QStringLiteral("startup"), settings};
    // The same app with the two full-window pictures scaled to what the window
    // shows of them, and with no pictures at all: what the pictures weigh.
    QStringList pictures;
    // The order fixes the indexes used below: pictures 0 is "drawn", pictures 1 is "none". The
    // folder is passed to the app's probe as one more argument after the settings file.
    for (const QString &kind : {QStringLiteral("drawn"), QStringLiteral("none")}) {
        pictures.append(folder + QStringLiteral("/pictures-") + kind);
        run(probePath, {QStringLiteral("pictures"), pictures.last(), kind}, 60000);
    }
    const auto starts = takingTurns(
        runs,
        {[] { return floorOnce("empty"); }, [] { return floorOnce("content"); },
         [&] { return startOnce(probePath, app, "homePeakRssKb"); },
         [&] { return startOnce(probePath, app + QStringList{pictures.at(0)}, "homePeakRssKb"); },
         [&] { return startOnce(probePath, app + QStringList{pictures.at(1)}, "homePeakRssKb"); }});
    // These names follow the order of the kinds above. A kind put in between shifts the ones
    // behind it, and both places have to be changed together.
    const std::vector<Start> &empty = starts[0], &content = starts[1], &full = starts[2],
                             &drawn = starts[3], &none = starts[4];

    const double emptyStart = medianAt(empty, "firstFrame");
    const double contentStart = medianAt(content, "firstFrame");
    const double appStart = medianAt(full, "firstFrame");
    // Can be printed only after the starts, since startOnce sets the renderer from what the
    // children report.
    std::printf("Scene graph renderer: %s\n\n", rendererName(renderer));
    std::printf("1. Cold start, process start to the first frame (of the splash screen), median "
                "of %d; the content floor\n   draws only what that frame shows (the splash "
                "pictures) and one text in the app's font\n",
                runs);
    printAgainstFloors("ms", contentStart, appStart, emptyStart);
    // The dashes stand for moments that are asked of the app alone: fonts and style, and the
    // opening of the settings store.
    std::printf("   moments (ms, empty / content / app): main() %.0f / %.0f / %.0f, application "
                "object %.0f / %.0f / %.0f,\n   fonts and style - / - / %.0f, settings store "
                "open - / - / %.0f, root view made %.0f / %.0f / %.0f,\n   first frame %.0f / "
                "%.0f / %.0f\n",
                medianAt(empty, "main"), medianAt(content, "main"), medianAt(full, "main"),
                medianAt(empty, "app"), medianAt(content, "app"), medianAt(full, "app"),
                medianAt(full, "prepared"), medianAt(full, "storeOpen"),
                medianAt(empty, "rootLoaded"), medianAt(content, "rootLoaded"),
                medianAt(full, "rootLoaded"), emptyStart, contentStart, appStart);
    std::printf("   the app with the full-window pictures at the size drawn %.1f ms (ratio %.2f), "
                "with no pictures %.1f ms (%.2f)\n",
                medianAt(drawn, "firstFrame"), medianAt(drawn, "firstFrame") / contentStart,
                medianAt(none, "firstFrame"), medianAt(none, "firstFrame") / contentStart);
    // Comes after the quiet starts, which serve as its warm-up, and gets the folder of kind "none"
    // for its extra row.
    startupWithBusyCore(app, runs, pictures.at(1));

    const double emptyRss = medianRss(empty);
    const double contentRss = medianRss(content);
    const double appRss = medianRss(full);
    std::printf("2. Peak resident memory, home screen shown vs the content floor shown, median "
                "of %d\n",
                runs);
    printAgainstFloors("MB", contentRss, appRss, emptyRss);
    std::printf("   the app with the full-window pictures at the size drawn %.1f MB (ratio %.2f), "
                "with no pictures %.1f MB (%.2f)\n\n",
                medianRss(drawn), medianRss(drawn) / contentRss, medianRss(none),
                medianRss(none) / contentRss);
    // Output sent to a file or pipe is buffered in blocks. Flushing after a part shows progress
    // during a long run and keeps the figures if a later part is cut off.
    std::fflush(stdout);
}

// Under a real X server: the yardsticks as Qt sets them up there (OpenGL), the app as
// it chooses its scene graph, and the app with OpenGL forced.
void startupUnderX(const QString &folder, int runs)
{
    const QStringList app = {QStringLiteral("startup"), folder + QStringLiteral("/startup-x.conf")};
    // The yardsticks once more with the software scene graph, to weigh the app
    // against windows that draw the same way.
    QProcessEnvironment software = childEnvironment;
    // Only the two yardstick kinds that are given this environment use it. The app's own start
    // keeps childEnvironment, so that its choice of scene graph is not decided for it.
    software.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    const auto starts = takingTurns(
        runs, {[] { return floorOnce("empty"); }, [] { return floorOnce("content"); },
               [&] { return startOnce(probePath, app, "homePeakRssKb"); },
               [&] { return floorOnce("empty", software); },
               [&] { return floorOnce("content", software); },
               [&] { return startOnce(probePath, app, "homePeakRssKb", withOpenGl()); }});
    // Bound by position, as in startupAndMemory: the kinds above and these names have to stay in
    // the same order.
    const std::vector<Start> &empty = starts[0], &content = starts[1], &chosen = starts[2],
                             &emptySoftware = starts[3], &contentSoftware = starts[4],
                             &gl = starts[5];
    const double appStart = medianAt(chosen, "firstFrame");
    const double appRss = medianRss(chosen);
    // Reads the renderer from a start of the kind "chosen". The global holds whatever the latest
    // start reported, which may be the one with OpenGL forced.
    std::printf("Under a real X server (Xvfb, Mesa's OpenGL in software), median of %d; the app "
                "chose the %s scene graph,\nthe yardsticks have Qt's default (OpenGL)\n",
                runs, rendererName(chosen.front().renderer));
    std::printf("1. Cold start, process start to the first frame (window mapped and drawn)\n");
    printAgainstFloors("ms", medianAt(content, "firstFrame"), appStart,
                       medianAt(empty, "firstFrame"));
    // A fixed limit beside the relative one: the app may keep within 1.15 times the content floor
    // and still miss this goal on a machine where the floor itself is slow.
    std::printf("   the app's first frame %.1f ms   goal <= 200 ms (half a peer desktop quiz "
                "app's 400 ms)   %s\n",
                appStart, verdict(appStart <= 200));
    // Without a pictures folder, so three kinds are measured and the row about the app with no
    // pictures is left out.
    startupWithBusyCore(app, runs);
    std::printf("2. Peak resident memory, home screen shown\n");
    printAgainstFloors("MB", medianRss(content), appRss, medianRss(empty));
    std::printf("   the app's peak %.1f MB   goal <= 136 MB (the peer's)   %s\n", appRss,
                verdict(appRss <= 136));
    std::printf("   for comparison, the app with OpenGL forced (%s): first frame %.1f ms, peak "
                "%.1f MB;\n   the yardsticks with the software scene graph: content floor %.1f "
                "ms, %.1f MB (the app %.2fx and %.2fx that),\n   empty window %.1f ms, %.1f MB\n\n",
                rendererName(gl.front().renderer), medianAt(gl, "firstFrame"), medianRss(gl),
                medianAt(contentSoftware, "firstFrame"), medianRss(contentSoftware),
                appStart / medianAt(contentSoftware, "firstFrame"),
                appRss / medianRss(contentSoftware), medianAt(emptySoftware, "firstFrame"),
                medianRss(emptySoftware));
    std::fflush(stdout);
}

// --- lists -------------------------------------------------------------------

struct ListRun {
    // One push of a screen: times in milliseconds, and addedMb in units of 1024 KB.
    double shown = 0, stall = 0, busy = 0, dueFrame = 0, data = 0, addedMb = 0;
};

// The pushes a probe reported, by screen.
QMap<QByteArray, QList<ListRun>> listRuns(const Child &probe)
{
    // The pushes of a screen are appended in the order printed. listFigures depends on that to
    // know which one was the first.
    QMap<QByteArray, QList<ListRun>> byScreen;
    for (const QByteArray &line : probe.lines) {
        const QList<QByteArray> parts = line.split(' ');
        // A push is the screen's name followed by nine pairs of name and value, 19 words in all,
        // so the values stand at the even positions. A change to the line the probe prints has to
        // be matched here; lines of another length are passed over.
        if (parts.size() != 19 || parts.at(1) != "shownMs")
            continue;
        ListRun r;
        r.shown = parts.at(2).toDouble();
        r.stall = parts.at(4).toDouble();
        r.dueFrame = parts.at(6).toDouble();
        r.data = parts.at(12).toDouble();
        r.busy = parts.at(16).toDouble();
        r.addedMb = parts.at(18).toDouble() / 1024;
        byScreen[parts.at(0)].append(r);
    }
    return byScreen;
}

// The first push of a screen also compiles its view: it is left out of the medians.
struct ListFigures {
    // Kept apart from the vectors, which hold the later pushes only; the printed rows show it in
    // brackets.
    ListRun first;
    std::vector<double> shown, stall, busy, dueFrame, data, added;
};

// Insists on exactly runs + 1 pushes. A screen the probe did not report arrives as an empty list
// and ends the run here, and as main asks for at least 10 runs, the vectors are not empty when
// median and maxOf get them.
ListFigures listFigures(const QList<ListRun> &all, int runs, const QByteArray &key)
{
    if (all.size() != runs + 1)
        die(QStringLiteral("%1 runs of %2 reported").arg(all.size()).arg(QString::fromLatin1(key)));
    ListFigures figures;
    figures.first = all.first();
    // Starts at 1 to leave out the first push. With 10 runs, 11 pushes are reported and each
    // vector gets 10 values.
    for (qsizetype i = 1; i < all.size(); ++i) {
        figures.shown.push_back(all[i].shown);
        figures.stall.push_back(all[i].stall);
        figures.busy.push_back(all[i].busy);
        figures.dueFrame.push_back(all[i].dueFrame);
        figures.data.push_back(all[i].data);
        figures.added.push_back(all[i].addedMb);
    }
    return figures;
}

// The quiz list's rows: time to the list shown, and the memory its load adds against the
// file's size.
void printQuizList(const char *title, const ListFigures &f, double fileMb)
{
    // Both numbers have to hold: a good median does not make up for a first push above 150 ms.
    std::printf("   %-24s list shown    %7.1f ms (%7.1f)   goal <= 100 ms, first push <= "
                "150 ms   %s\n",
                title, median(f.shown), f.first.shown,
                verdict(median(f.shown) <= 100 && f.first.shown <= 150));
    // The file's size comes in units of 1,000,000 bytes, the added memory in units of 1024 * 1024,
    // so one has to be converted. A file of 100 MB is 95.4 MiB, and the goal of 1.5 times allows
    // about 143 MiB.
    const double fileMiB = fileMb * 1e6 / (1024 * 1024);
    std::printf("   %-24s peak memory added while it loads %.1f MB (%.1f) = %.2fx the "
                "file   goal <= 1.5x   %s\n",
                "", median(f.added), f.first.addedMb, median(f.added) / fileMiB,
                verdict(median(f.added) <= 1.5 * fileMiB));
}

// The rows every list has: its longest frame, and what the interface thread did meanwhile.
void printFrames(const ListFigures &f)
{
    // The goal is judged by the median; the worst push is printed beside it but does not decide.
    std::printf("   %-24s longest frame %7.1f ms (%7.1f), worst %.1f ms   goal <= 20 ms   "
                "%s\n",
                "", median(f.stall), f.first.stall, maxOf(f.stall), verdict(median(f.stall) <= 20));
    // Read against the row above: a long frame with little work of its own means that the
    // interface thread was waiting or not scheduled, not computing.
    std::printf("   %-24s   its own work %5.1f ms (%5.1f), worst %.1f ms; the store's result "
                "arrived at %.1f ms (%.1f)\n",
                "", median(f.busy), f.first.busy, maxOf(f.busy), median(f.data), f.first.data);
    std::printf("   %-24s   longest wait for a frame while the page slides in: %.1f ms "
                "(%.1f)\n",
                "", median(f.dueFrame), f.first.dueFrame);
}

void printStoreAlone(const Child &probe)
{
    // Both times come from the same probe process, so the ratio compares them on the same machine
    // under much the same load. It is at most 1.0 when the store needs no longer than the bare
    // parse.
    const double storeRatio = value(probe, "storeLoadMs") / value(probe, "bareParseMs");
    std::printf("   the store alone (loadQuizListByCategoryAsync, no view) %.1f ms vs Boost.JSON's "
                "bare DOM parse of the\n   quiz file %.1f ms = %.2fx   goal <= 1.0x   %s\n",
                value(probe, "storeLoadMs"), value(probe, "bareParseMs"), storeRatio,
                verdict(storeRatio <= 1.0));
}

// The quiz list of the same bank with every optional key on every quiz, question and
// option, in a probe of its own.
void richList(const QString &folder, int runs)
{
    // Asks for one push more than the median uses, the first being set apart by listFigures. The
    // half hour allowed has to cover all that the probe does before it exits, not just the pushes.
    const Child probe = run(probePath,
                            {QStringLiteral("richList"), folder + QStringLiteral("/rich-bank"),
                             QString::number(runs + 1)},
                            1800000);
    std::printf("   The same bank with every optional key on every quiz, question and option "
                "(explanations, a picture\n   in each option, multiple answers, a pass mark; "
                "%.1f MB), no history:\n",
                value(probe, "richQuizMB"));
    // Should the probe report no such pushes, the lookup gives an empty list and listFigures ends
    // the run with the screen's name.
    const ListFigures f =
        listFigures(listRuns(probe).value("richQuizList"), runs, QByteArray("richQuizList"));
    printQuizList("quiz list, every key", f, value(probe, "richQuizMB"));
    printFrames(f);
    printStoreAlone(probe);
}

// One probe measures the four screens on one bank, and its output is then sorted by screen. The
// richer bank follows in a process of its own, so its memory figures do not start from what this
// one left allocated.
void lists(const QString &folder, int runs)
{
    // The first push of each screen also compiles its view; it is shown apart.
    const Child probe =
        run(probePath,
            {QStringLiteral("lists"), folder + QStringLiteral("/bank"), QString::number(runs + 1)},
            1800000);
    const QMap<QByteArray, QList<ListRun>> byScreen = listRuns(probe);
    std::printf("3. Tap (navigator push) to the first frame showing the list; bank of 10,000 "
                "quizzes (%.1f MB, 1,000 of them\n   in the category listed) and 10,000 history "
                "entries (%.1f MB) with the answers of each; the review is of the\n   latest "
                "attempt (10 questions), the progress of 10,000 quizzes played once each; median "
                "of %d pushes, the first push in brackets.\n"
                "   Longest frame: the longest time the interface thread did not get back to its "
                "event loop (1 ms timer;\n   drawing included), and the most processor time it "
                "spent in one such stretch (its own work).\n",
                value(probe, "bankQuizMB"), value(probe, "bankHistoryMB"), runs);
    // Carried from the history's turn in the loop to the progress screen's, which is judged by the
    // difference. The history therefore has to stay before the progress in the list below.
    double historyAddedMb = 0;
    for (const auto &[key, title] : {std::pair{QByteArray("quizList"), "quiz list of a category"},
                                     std::pair{QByteArray("history"), "history"},
                                     std::pair{QByteArray("review"), "review of an attempt"},
                                     std::pair{QByteArray("progress"), "progress"}}) {
        const ListFigures f = listFigures(byScreen.value(key), runs, key);
        // The screens differ in their goals and in the rows printed, so each has its branch; the
        // rows about frames are common and follow after the branches.
        if (key == "quizList") {
            printQuizList(title, f, value(probe, "bankQuizMB"));
        } else if (key == "history") {
            std::printf("   %-24s list shown    %7.1f ms (%7.1f)   goal <= 250 ms   %s\n", title,
                        median(f.shown), f.first.shown, verdict(median(f.shown) <= 250));
            // The median, like the figure it is compared with. If the history adds 30.0 MB and the
            // progress 38.5 MB, the difference is 8.5 MB and the goal of 10 is met.
            historyAddedMb = median(f.added);
            std::printf("   %-24s peak memory added while it loads %.1f MB (%.1f)\n", "",
                        median(f.added), f.first.addedMb);
        } else if (key == "review") {
            std::printf("   %-24s rows shown    %7.1f ms (%7.1f)   goal <= 100 ms   %s\n", title,
                        median(f.shown), f.first.shown, verdict(median(f.shown) <= 100));
        } else {
            std::printf("   %-24s list shown    %7.1f ms (%7.1f)   goal <= 150 ms   %s\n", title,
                        median(f.shown), f.first.shown, verdict(median(f.shown) <= 150));
            std::printf("   %-24s peak memory added while it loads %.1f MB (%.1f), %.1f MB more "
                        "than the history's   goal <= 10 MB more   %s\n",
                        "", median(f.added), f.first.addedMb, median(f.added) - historyAddedMb,
                        verdict(median(f.added) - historyAddedMb <= 10));
        }
        printFrames(f);
    }
    printStoreAlone(probe);
    richList(folder, runs);
    std::printf("\n");
    std::fflush(stdout);
}

// --- idle and attempts -----------------------------------------------------------

void idle(const QString &folder, int seconds)
{
    // Under X both ways: the scene graph the app chooses, and OpenGL.
    const bool both = underX();
    // One probe runs for the environment as it is and, under X, a second one with OpenGL forced,
    // which is printed for comparison and has no goal.
    std::printf("4. Idle: a question on screen with its countdown running\n");
    for (const bool forcedGl : {false, true}) {
        // Offscreen the loop ends after its first pass, as forcing OpenGL is measured under X
        // only.
        if (forcedGl && !both)
            break;
        // The time limit grows with the stretch measured: 20 seconds give 140,000 ms, two minutes
        // beyond the stretch for start-up and the way to the question.
        const Child probe = run(probePath,
                                {QStringLiteral("idle"), folder + QStringLiteral("/idle.conf"),
                                 QString::number(seconds)},
                                (seconds + 120) * 1000, forcedGl ? withOpenGl() : childEnvironment);
        const double percent = value(probe, "idleCpuPercent");
        // Ends without a line break: the goal or the note about the reference completes the row
        // below. The frame count is raised to at least 1 for the division, so a stretch in which
        // nothing was drawn does not divide by zero.
        std::printf("   %-8s %.1f s: processor time %.0f ms = %.2f%% of one core (%d frames "
                    "drawn, %d countdown steps, %.1f ms a frame)   ",
                    rendererName(value(probe, "renderer")), value(probe, "idleWallMs") / 1000,
                    value(probe, "idleCpuMs"), percent, int(value(probe, "idleFrames")),
                    int(value(probe, "idleCountdownSteps")),
                    value(probe, "idleCpuMs") / std::max(1.0, value(probe, "idleFrames")));
        // OpenGL forced is what the app does not choose here: a figure to compare with.
        if (forcedGl)
            std::printf("(reference: OpenGL forced)\n");
        else
            std::printf("goal < 2%%   %s\n", verdict(percent < 2));
    }
    if (both) {
        // What the choice costs where pages move: both ways again.
        std::printf("   page slides (category screen pushed and popped 5 times each):\n");
        // Smoothness and processor time are printed for both ways without a verdict, to be weighed
        // against the idle and memory figures.
        for (const bool forcedGl : {false, true}) {
            const Child probe =
                run(probePath,
                    {QStringLiteral("transitions"), folder + QStringLiteral("/transitions.conf")},
                    120000, forcedGl ? withOpenGl() : childEnvironment);
            std::printf("   %-8s %.1f frames a second while sliding, longest frame interval "
                        "%.1f ms, processor %.1f%% of one core\n",
                        rendererName(value(probe, "renderer")), value(probe, "slideFps"),
                        value(probe, "slideLongestMs"), value(probe, "slideCpuPercent"));
        }
    }
    std::printf("\n");
    std::fflush(stdout);
}

void pictureOptions(const QString &folder)
{
    const QString own = folder + QStringLiteral("/picture-options");
    // The folder is made here, before the probe is given its path.
    QDir().mkpath(own);
    const Child probe = run(probePath, {QStringLiteral("pictureOptions"), own}, 600000);
    // This local hides the function median for the rest of this scope. The probe has already
    // worked out the median, so the function is not needed here.
    const double median = value(probe, "pictureShownMedianMs");
    const double worst = value(probe, "pictureShownWorstMs");
    const double stall = value(probe, "pictureLongestStallMs");
    // The worst question decides, not the median: with a median of 30 ms and a worst of 52 ms the
    // goal is missed.
    std::printf("6. A quiz of 20 questions whose four options are each an 800x600 PNG: from a "
                "question served to\n   the first frame with its four pictures, median %.1f ms, "
                "worst %.1f ms   goal <= 50 ms   %s\n",
                median, worst, verdict(worst <= 50));
    std::printf("   longest wait of the interface thread meanwhile (a frame or anything else) "
                "%.1f ms   goal <= 20 ms   %s\n\n",
                stall, verdict(stall <= 20));
    std::fflush(stdout);
}

void attempts(const QString &folder, int count)
{
    // All attempts are played in one process, as growth shows only when nothing is started afresh.
    // It may take up to an hour.
    const Child probe = run(probePath,
                            {QStringLiteral("attempts"), folder + QStringLiteral("/attempts.conf"),
                             QString::number(count)},
                            3600000);
    QMap<int, double> rssMb;
    double wallMs = 0;
    for (const QByteArray &line : probe.lines) {
        const QList<QByteArray> parts = line.split(' ');
        // Such a line has six words, with values at positions 1, 3 and 5: the attempt's number,
        // the resident size in KB and the elapsed milliseconds. The time is overwritten by each
        // line, so the last one printed gives the total.
        if (parts.size() == 6 && parts.at(0) == "attempt") {
            rssMb.insert(parts.at(1).toInt(), parts.at(3).toDouble() / 1024);
            wallMs = parts.at(5).toDouble();
        }
    }
    // Growth is counted from attempt 50, which leaves out what is loaded or cached during the
    // first ones. For 500 attempts it spans 50 to 500; for 50 or fewer both ends are the same
    // attempt and the growth is 0. The probe must report a size at both ends, or the run stops.
    const int from = std::min(50, count);
    if (!rssMb.contains(from) || !rssMb.contains(count))
        die(QStringLiteral("the attempts run reported no resident size at %1 and %2")
                .arg(from)
                .arg(count));
    const double growth = rssMb.value(count) - rssMb.value(from);
    std::printf("5. Memory over %d attempts played through the quiz and result screens "
                "(%.0f s; %d entries in the history)\n",
                count, wallMs / 1000, int(value(probe, "historyEntries")));
    std::printf("   resident:");
    // A QMap is walked in the order of its keys, so the sizes appear by rising attempt number.
    for (auto it = rssMb.cbegin(); it != rssMb.cend(); ++it)
        std::printf(" %d: %.1f", it.key(), it.value());
    std::printf(" MB\n   growth from attempt %d to %d: %.2f MB   goal < 5 MB   %s\n\n", from, count,
                growth, verdict(growth < 5));
    std::fflush(stdout);
}

// This program once more under a real X server, for the figures that differ
// there: start-up, memory and idle.
// --- 10. banks of nested and long markup ------------------------------------------

void writeBank(const QString &path, const std::function<void(QFile &)> &fill)
{
    // The file is closed, and its buffer written out, when this function returns, so the bank is
    // complete on disk before a child is given its path.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        die(QStringLiteral("%1 cannot be written").arg(path));
    fill(file);
}

// Small questions up to some 63 MiB, each made by `question` from its number.
void fillToTheLimit(QFile &file, const std::function<QByteArray(int)> &question)
{
    // Stops with the question that reaches 63 * 1024 * 1024 = 66,060,288 bytes, so the file goes
    // past that by less than one question. `question` has to return some bytes, as the loop ends
    // only when the file grows.
    for (int n = 0; file.size() < qint64{63} * 1024 * 1024; ++n)
        file.write(question(n));
}

// Writes the banks first, then gives them one by one to a fresh probe, removing each bank and the
// cache after its turn. A bank outside the limits does not stop the others: it shows in its own
// row and in the last line.
void banks(const QString &folder)
{
    const QString dir = folder + QStringLiteral("/banks");
    QDir().mkpath(dir);
    struct Bank {
        const char *what;
        QString path;
    };
    std::vector<Bank> banks;
    // Records the bank and writes it at once, so the measuring loop goes through the banks in the
    // order of the calls below. The title is kept as a pointer, so it has to be a string literal
    // or live as long.
    const auto make = [&](const char *what, const char *name,
                          const std::function<void(QFile &)> &fill) {
        banks.push_back({what, dir + QLatin1Char('/') + QLatin1String(name)});
        writeBank(banks.back().path, fill);
    };
    const auto nestedDivs = [](int depth) {
        // depth is captured by value because the returned function is used after nestedDivs has
        // ended. A depth of 2 writes "[html]<div><div>Deep?</div></div> {=Yes ~No}".
        return [depth](QFile &file) {
            file.write("[html]" + QByteArray("<div>").repeated(depth) + "Deep?" +
                       QByteArray("</div>").repeated(depth) + " {=Yes ~No}\n");
        };
    };
    // One level takes 11 bytes with its closing tag, so this file has only some 440 KB and the
    // next 2.2 MB: what they strain is the depth, not the size.
    make("GIFT, <div> nested 40,000 deep", "div40k.gift", nestedDivs(40000));
    make("GIFT, <div> nested 200,000 deep", "div200k.gift", nestedDivs(200000));
    make("GIFT, Markdown quoted 9,000,000 deep", "quoted.gift", [](QFile &file) {
        file.write("[markdown]" + QByteArray(9000000, '>') + " Deep? {=Yes ~No}\n");
    });
    // An opening "*a " and a closing " a*" for each level, 6 bytes together, which makes about 6
    // MB.
    make("GIFT, Markdown emphasis nested 1,000,000 deep", "emphasis.gift", [](QFile &file) {
        file.write("[markdown]" + QByteArray("*a ").repeated(1000000) + "x" +
                   QByteArray(" a*").repeated(1000000) + " {T}\n");
    });
    make("GIFT, Markdown lists nested 4,500,000 deep", "lists.gift", [](QFile &file) {
        file.write("[markdown]" + QByteArray("- ").repeated(4500000) + "x {T}\n");
    });
    // The opposite of depth: a question has 4,015 bytes and the file about 16,450 of them, each
    // with 1,000 short emphasised words side by side.
    make("GIFT, Markdown texts of 1,000 emphasised words", "words.gift", [](QFile &file) {
        fillToTheLimit(
            file, [](int) { return "[markdown]" + QByteArray("*a* ").repeated(1000) + "{T}\n\n"; });
    });
    make("GIFT, one plain text of 60 MB", "plain.gift", [](QFile &file) {
        file.write("[plain]" + QByteArray("word ").repeated(12000000) + "{=Yes ~No}\n");
    });
    // Many questions instead of large ones: at 13 to 18 bytes each, the file has about 17.9 MB.
    // The empty line after a question is what separates it from the next in GIFT.
    make("GIFT, 1,000,000 small questions", "million.gift", [](QFile &file) {
        for (int n = 0; n < 1000000; ++n)
            file.write("Q" + QByteArray::number(n) + "? {=a ~b}\n\n");
    });
    make("GIFT, questions in HTML paragraphs", "paragraphs.gift", [](QFile &file) {
        fillToTheLimit(file, [](int n) {
            return "[html]<p>Question number " + QByteArray::number(n) +
                   " with some words</p> {=[html]<p>yes</p> ~[html]<p>no</p>}\n\n";
        });
    });
    // For n = 7 this writes "$CATEGORY: c7", an empty line, then "Q7 {=a ~b}": as many different
    // categories as questions.
    make("GIFT, a category for each question", "categories.gift", [](QFile &file) {
        fillToTheLimit(file, [](int n) {
            const QByteArray number = QByteArray::number(n);
            return "$CATEGORY: c" + number + "\n\nQ" + number + " {=a ~b}\n\n";
        });
    });

    std::printf("10. Banks of nested and long markup, given as --assets BANK (each once):\n"
                "    the first frame, the end of the reading (imported, or refused as too "
                "large), from the start;\n"
                "    the interface thread's longest stall meanwhile; the peak resident size\n");
    // Turns the probe's number into the word of the row. What is neither 1 nor 2 is shown as
    // refused at once.
    const auto outcome = [](double value) {
        switch (int(value)) {
        case 1:
            return "imported";
        case 2:
            return "refused";
        default:
            return "refused at once";
        }
    };
    // Stays true only if each bank keeps its limits; the last line prints it as the verdict for
    // the whole part.
    bool met = true;
    // The banks' cache folders in a folder of the run's own.
    QProcessEnvironment env = childEnvironment;
    const QString cache = folder + QStringLiteral("/bank-cache");
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    for (const Bank &bank : banks) {
        const Child child = run(probePath,
                                {QStringLiteral("bank"),
                                 folder + QStringLiteral("/bank-history/Brainhop.conf"), bank.path},
                                900000, env);
        // Milliseconds from the child's start, as in startOnce. A moment the child did not report
        // ends the run, so optional ones are looked up first.
        const auto at = [&](const char *moment) {
            return (value(child, moment) - double(child.startedNs)) / 1e6;
        };
        const double mb = double(QFileInfo(bank.path).size()) / 1e6;
        // A child that showed no frame counts as 0 here, and the other two limits decide alone.
        const double frame = child.values.contains("firstFrameNs") ? at("firstFrameNs") : 0;
        // The end of the reading is readNs where the child reports it and parsedNs otherwise; one
        // of the two has to be there.
        const double read = child.values.contains("readNs") ? at("readNs") : at("parsedNs");
        const double peakMb = value(child, "peakRssKb") / 1024;
        // The three limits have to hold together. The longest stall is printed for information and
        // is not part of the verdict.
        const bool within = frame <= 1000 && read <= 10000 && peakMb <= 1024;
        met = met && within;
        std::printf("    %-48s %6.1f MB  first frame %6.0f ms  %-15s %7.0f ms  stall %4.0f ms  "
                    "peak %6.0f MB  %s\n",
                    bank.what, mb, frame, outcome(value(child, "outcome")), read,
                    child.values.value("longestStallMs"), peakMb, verdict(within));
        std::fflush(stdout);
        // The banks were all written beforehand and take hundreds of megabytes together, so each
        // is deleted once measured. Emptying the cache as well makes the next bank start without
        // anything kept from this one.
        QFile::remove(bank.path);
        QDir(cache).removeRecursively();
    }
    std::printf("    goal: first frame <= 1000 ms, read or refused <= 10000 ms, peak <= 1024 MB: "
                "%s\n",
                verdict(met));
}

void runUnderX(const QString &only)
{
    QStringList parts;
    // Only these parts have figures under X. A choice of "1,3" passes on "1"; a choice of "3"
    // alone leaves nothing, and no X server is started. With no choice made, all three are run.
    for (const char *part : {"1", "2", "4"}) {
        if (only.isEmpty() || only.split(',').contains(QLatin1String(part)))
            parts.append(QLatin1String(part));
    }
    if (parts.isEmpty())
        return;
    QProcess xvfb;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Replaces the "offscreen" that main may have set. It is also what makes underX() true in the
    // inner run.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("BRAINHOP_BENCH_ONLY"), parts.join(','));
    // A scene graph forced from outside would decide for the app and the yardsticks, while the
    // figures there are about the app's own choice and Qt's default.
    env.remove(QStringLiteral("QT_QUICK_BACKEND"));
    xvfb.setProcessEnvironment(env);
    // The inner run prints straight to this program's output, past its stdout buffer. What was
    // printed before has to be flushed by then, or the two would appear out of order.
    xvfb.setProcessChannelMode(QProcess::ForwardedChannels);
    // -noreset: a server that regenerates when its last client leaves makes the
    // next client fail at random.
    xvfb.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"),
                                            QStringLiteral("-noreset -screen 0 1280x1024x24"),
                                            QCoreApplication::applicationFilePath()});
    if (!xvfb.waitForStarted(30000))
        die(QStringLiteral("xvfb-run could not be started (Debian package xvfb)"));
    // Waits without a limit, as the inner run gives each of its children a time limit of its own.
    // Its exit status comes back through xvfb-run, so a failure inside ends this run too.
    xvfb.waitForFinished(-1);
    if (xvfb.exitStatus() != QProcess::NormalExit || xvfb.exitCode() != 0)
        die(QStringLiteral("the run under Xvfb failed"));
}

} // namespace

// --- the progress screen with learning records ----------------------------------

void studyProgress(const QString &folder, int runs)
{
    // One push more than the median uses is asked for, the first being set apart below.
    const Child probe =
        run(probePath,
            {QStringLiteral("study"), folder + QStringLiteral("/study"), QString::number(runs + 1)},
            1800000);
    std::vector<double> shown, whole, stalls;
    double firstShown = 0, firstWhole = 0;
    for (const QByteArray &line : probe.lines) {
        const QList<QByteArray> parts = line.split(' ');
        // The values stand at the even positions: 2 for the list shown, 4 for the sections
        // complete, 6 for the longest stall. Other lines, such as single figures, fail this test
        // and are read through value().
        if (parts.value(0) != "study" || parts.size() < 7)
            continue;
        const double shownMs = parts.at(2).toDouble(), wholeMs = parts.at(4).toDouble();
        // The first push is known by both times still being 0, so nothing but it can take this
        // branch as long as the probe reports times above 0.
        if (firstShown == 0 && firstWhole == 0) { // the first push also compiles the view
            firstShown = shownMs;
            firstWhole = wholeMs;
            continue;
        }
        shown.push_back(shownMs);
        whole.push_back(wholeMs);
        stalls.push_back(parts.at(6).toDouble());
    }
    // median needs at least one value, so a probe that reported no push, or just the first, ends
    // the run here.
    if (shown.empty())
        die(QStringLiteral("no figure of the progress screen with learning records"));
    std::printf("8. The progress screen with learning records: %.0f questions in memory after "
                "%.0f reviews (10,000 attempts\n   of 1,000 quizzes; database %.1f MB), two "
                "exam dates; tap (navigator push) to the first frame showing\n   it; median of "
                "%d pushes, the first push in brackets.\n",
                value(probe, "studyMemories"), value(probe, "studyReviews"),
                value(probe, "studyRecordsMB"), int(shown.size()));
    std::printf("   %-24s list shown    %7.1f ms (%7.1f)   goal <= 150 ms   %s\n", "progress",
                median(shown), firstShown, verdict(median(shown) <= 150));
    std::printf("   %-24s sections whole %6.1f ms (%7.1f)   goal <= 150 ms   %s\n", "",
                median(whole), firstWhole, verdict(median(whole) <= 150));
    std::printf("   %-24s longest stall of the interface thread meanwhile %.1f ms\n\n", "",
                median(stalls));
    std::fflush(stdout);
}

// --- the round of questions due ---------------------------------------------------

void reviewRound(const QString &folder, int runs)
{
    // Follows the pattern of studyProgress in a probe and folder of its own; its lines are longer,
    // as they also carry how many questions were asked and due.
    const Child probe = run(
        probePath,
        {QStringLiteral("review"), folder + QStringLiteral("/review"), QString::number(runs + 1)},
        1800000);
    std::vector<double> shown, stalls;
    double firstShown = 0;
    QByteArray asked, due;
    for (const QByteArray &line : probe.lines) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.value(0) != "review" || parts.size() < 9)
            continue;
        // Both counts are kept as the text the probe printed and overwritten by each round, so the
        // heading shows those of the last one.
        asked = parts.at(6);
        due = parts.at(8);
        if (firstShown == 0) { // the first round also compiles the quiz screen
            firstShown = parts.at(2).toDouble();
            continue;
        }
        shown.push_back(parts.at(2).toDouble());
        stalls.push_back(parts.at(4).toDouble());
    }
    // As in studyProgress, the first round alone is not enough for a median.
    if (shown.empty())
        die(QStringLiteral("no figure of the round of review"));
    std::printf("9. Review due questions with the same records: %.0f questions in memory after "
                "%.0f reviews, %s due;\n   from home's drawer entry (HomeScreenState::openReview) "
                "to the first frame showing the round's\n   first question (%s asked); median of "
                "%d rounds, the first in brackets.\n",
                value(probe, "studyMemories"), value(probe, "studyReviews"), due.constData(),
                asked.constData(), int(shown.size()));
    std::printf("   %-24s first question %6.1f ms (%7.1f)   goal <= 100 ms   %s\n", "review",
                median(shown), firstShown, verdict(median(shown) <= 100));
    std::printf("   %-24s longest stall of the interface thread meanwhile %.1f ms\n\n", "",
                median(stalls));
    std::fflush(stdout);
}

int main(int argc, char *argv[])
{
    // Comes before the QCoreApplication, as the busy process needs nothing of Qt and does not
    // return from spin.
    if (argc == 2 && qstrcmp(argv[1], "spin") == 0)
        spin();
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    // The folder of this program is known only once the QCoreApplication exists. Both helper
    // programs have to lie beside it.
    probePath = here + QStringLiteral("/bench_app_probe");
    floorWindowPath = here + QStringLiteral("/bench_floor_window");
    // A platform named by the user is kept. The variable is set in this process's environment, so
    // that underX() and the children both see it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The global was filled before main began, without the platform set just above, so it has to
    // be read again before the first child is started.
    childEnvironment = QProcessEnvironment::systemEnvironment();
    // Raises a smaller or negative number to 10, so the medians have values to work on.
    const int runs = std::max(10, envInt("BRAINHOP_BENCH_RUNS", 10));
    const int idleSeconds = envInt("BRAINHOP_BENCH_IDLE_SECONDS", 20);
    const int attemptCount = envInt("BRAINHOP_BENCH_ATTEMPTS", 500);
    const QString only = qEnvironmentVariable("BRAINHOP_BENCH_ONLY"); // e.g. "1,3"

    // Settings, banks and histories of the run are written below this folder, which is removed
    // with its contents when main returns.
    QTemporaryDir folder;
    if (!folder.isValid())
        die(QStringLiteral("no temporary folder"));
    std::printf("The application, measured (platform %s%s)\n",
                qgetenv("QT_QPA_PLATFORM").constData(),
                qEnvironmentVariableIsSet("QT_QUICK_BACKEND")
                    ? qPrintable(QStringLiteral(", QT_QUICK_BACKEND=") +
                                 qEnvironmentVariable("QT_QUICK_BACKEND"))
                    : "");
    std::fflush(stdout);
    // Compares whole entries, so "10" does not select part 1. Spaces are not trimmed: "1, 3"
    // selects part 1 only, as the second entry is " 3".
    const auto wanted = [&](const char *part) {
        return only.isEmpty() || only.split(',').contains(QLatin1String(part));
    };
    // Parts 1 and 2 come from the same starts, so asking for either prints both.
    if ((wanted("1") || wanted("2")) && underX())
        startupUnderX(folder.path(), runs);
    else if (wanted("1") || wanted("2"))
        startupAndMemory(folder.path(), runs);
    if (wanted("3"))
        lists(folder.path(), runs);
    if (wanted("4"))
        idle(folder.path(), idleSeconds);
    // This part and the ones after it are measured offscreen only; the inner run under X passes
    // over them.
    if (wanted("5") && !underX())
        attempts(folder.path(), attemptCount);
    if (wanted("6") && !underX())
        pictureOptions(folder.path());
    if (wanted("7") && !underX())
        startupWithRecords(folder.path(), runs);
    if (wanted("8") && !underX())
        studyProgress(folder.path(), runs);
    if (wanted("9") && !underX())
        reviewRound(folder.path(), runs);
    if (wanted("10") && !underX())
        banks(folder.path());
    // The test of underX() keeps the inner run from starting yet another one. The X figures come
    // last and follow the same choice of parts.
    if (!underX() && qEnvironmentVariable("BRAINHOP_BENCH_X") != QLatin1String("0"))
        runUnderX(only);
    return 0;
}
