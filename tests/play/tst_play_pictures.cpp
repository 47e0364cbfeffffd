// The quiz and result screens as a person sees them, with the packaged data, pictures and
// fonts, checked at a few telling pixels. With BRAINHOP_PLAY_SHOTS set to a folder, every
// picture is also saved there as PNG.

#include "controls/disco_painter.h"
#include "controls/painted_box.h"
#include "data/app_settings.h"
#include "data/asset_bundle.h"
#include "data/quiz_result.h"
#include "play_fixture.h"
#include "screens/quiz_screen_state.h"
#include "support/test_support.h"
#include "support/virtual_time_source.h"
#include "theme/theme_helper.h"

#include <QAccessibleInterface>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QQuickPaintedItem>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <numbers>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;

namespace {

int distance(const QColor &a, const QColor &b)
{
    return std::max(
        {qAbs(a.red() - b.red()), qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())});
}

// Pixels of `image` inside `box` within a small distance of `colour`.
int countNear(const QImage &image, const QRect &box, const QColor &colour, int tolerance = 40)
{
    int count = 0;
    const QRect area = box.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += distance(image.pixelColor(x, y), colour) <= tolerance;
    }
    return count;
}

// The pixels of `image` inside `box` (and outside `skip`) near neither `ink` nor `paper`, per
// pixel of the length of the edges between them: how many pixels wide the edges of a shape in
// `ink` on `paper` are drawn. About 0.7 for a shape painted at the size it is shown at; a shape
// painted smaller and enlarged has edges wider by the enlargement.
double edgeWidth(const QImage &image, const QRect &box, const QColor &ink, const QColor &paper,
                 double edgeLength, const QRect &skip = {})
{
    const int tolerance = 24;
    int between = 0;
    const QRect area = box.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            between += !skip.contains(x, y) && distance(c, ink) > tolerance &&
                       distance(c, paper) > tolerance;
        }
    }
    return between / edgeLength;
}

// The share of the pixels of `image` about `path` (outside `skip`) that are off the path
// stroked with `pen` on `paper`, as a painter draws it at the size shown: a picture painted
// smaller and enlarged is off along all its edges. The picture, made at `pictureAt`, lies on
// whole pixels: the stroke is compared at the whole pixels on either side of that point.
double offStroke(const QImage &image, const QPainterPath &path, const QPen &pen,
                 const QColor &paper, QPointF pictureAt, const QRect &skip)
{
    QPainterPathStroker around;
    around.setWidth(pen.widthF() + 6);
    const QPainterPath near = around.createStroke(path);
    const QRect box = near.boundingRect().toAlignedRect().intersected(image.rect());
    const QPointF fraction(pictureAt.x() - std::floor(pictureAt.x()),
                           pictureAt.y() - std::floor(pictureAt.y()));
    double best = 1;
    for (const qreal dx : {-fraction.x(), 1 - fraction.x()}) {
        for (const qreal dy : {-fraction.y(), 1 - fraction.y()}) {
            QImage drawn(image.size(), QImage::Format_ARGB32);
            drawn.fill(paper);
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(dx, dy);
            painter.strokePath(path, pen);
            painter.end();
            int compared = 0, off = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (skip.contains(x, y) || !near.contains(QPointF(x + 0.5, y + 0.5)))
                        continue;
                    ++compared;
                    off += distance(image.pixelColor(x, y), drawn.pixelColor(x, y)) > 40;
                }
            }
            best = std::min(best, compared ? double(off) / compared : 1.0);
        }
    }
    return best;
}

// Every painted item under `item`, shown or not.
void paintedItems(QQuickItem *item, QList<QQuickPaintedItem *> &found)
{
    if (auto *painted = qobject_cast<QQuickPaintedItem *>(item))
        found.append(painted);
    for (QQuickItem *child : item->childItems())
        paintedItems(child, found);
}

const QColor deepPurple(0xFF673AB7u);
const QColor accent(0xFFBE2020u);
const QColor white(Qt::white);

} // namespace

class TestPlayPictures : public QObject {
    Q_OBJECT

    VirtualTimeSource _time;
    QTemporaryDir _settingsDir;
    int _settingsNumber = 0;
    PlayRoot _root;

    QImage shoot(const QString &name)
    {
        if (!_root.render())
            return {};
        QImage image = _root.window->grabWindow();
        const QString folder = qEnvironmentVariable("BRAINHOP_PLAY_SHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        }
        return image;
    }

    // The rectangle of a piece of the page on top, in window pixels.
    QRect rectOf(const char *name) const
    {
        QQuickItem *item = _root.item(QLatin1String(name));
        return item ? item->mapRectToScene(QRectF(QPointF(), item->size())).toAlignedRect()
                    : QRect();
    }

    // The centre of the marker circle of an option, in window pixels.
    QPoint markerOf(int position) const
    {
        QQuickItem *option = _root.item(QStringLiteral("option%1").arg(position));
        QQuickItem *marker = option ? PlayRoot::find(option, QStringLiteral("marker")) : nullptr;
        return marker ? marker->mapToScene(QPointF(30, 20)).toPoint() : QPoint(-1, -1);
    }

    void openQuiz(qint64 id, qint64 categoryId)
    {
        const Quiz quiz = QuizStore().getQuizByIdAsync(id, categoryId).result();
        _root.navigator->push(QStringLiteral("/quiz"), QVariant::fromValue(quiz));
        QTRY_VERIFY(_root.settled());
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("QuizScreen"));
    }

    void openResult(qint64 id, qint64 categoryId, double score)
    {
        const Quiz quiz = QuizStore().getQuizByIdAsync(id, categoryId).result();
        _root.navigator->push(QStringLiteral("/quizResult"),
                              QVariant::fromValue(QuizResult(quiz, score)));
        QTRY_VERIFY(_root.settled());
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("QuizResultScreen"));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppStartup::prepare();
        QVERIFY(_settingsDir.isValid());
        AssetBundle::setRoot(QStringLiteral(":/"));
        QuizScreenState::setTimeSourceForTesting(&_time);
    }

    void init()
    {
        QVERIFY(openFreshHistory(
            _settingsDir.filePath(QStringLiteral("settings-%1.ini").arg(++_settingsNumber))));
    }

    void cleanup() { _root.close(); }

    void cleanupTestCase()
    {
        QuizScreenState::setTimeSourceForTesting(nullptr);
        QuizStore::closePrefs();
    }

    // A quiz in play, six seconds into its first question, the second option chosen.
    void quizInPlay_data()
    {
        QTest::addColumn<qint64>("quizId");
        QTest::addColumn<qint64>("categoryId");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << qint64(202) << qint64(2) << QSize(1200, 900) << "quiz-playing";
        QTest::newRow("Arabic") << qint64(102) << qint64(1) << QSize(1200, 900) << "quiz-arabic";
        // Laptop and smallest windows, on first display.
        QTest::newRow("1366x720") << qint64(202) << qint64(2) << QSize(1366, 720)
                                  << "quiz-1366x720";
        QTest::newRow("800x600") << qint64(202) << qint64(2) << QSize(800, 600) << "quiz-800x600";
    }

    void quizInPlay()
    {
        QFETCH(qint64, quizId);
        QFETCH(qint64, categoryId);
        QFETCH(QSize, window);
        QFETCH(QString, name);
        QVERIFY(_root.open(window));
        openQuiz(quizId, categoryId);
        _time.advance(6s);
        _root.click(_root.item(QStringLiteral("option1")));
        auto *state = _root.state<QuizScreenState>();
        QCOMPARE(state->selectedOption(), 1);
        QCOMPARE(state->remainingSeconds(), state->totalTime() - 6);
        // Nothing needs scrolling into view.
        for (const char *piece :
             {"quizQuestion", "questionOptions", "quizProgress", "cancelButton", "nextButton"})
            QVERIFY2(QRect(QPoint(), window).contains(rectOf(piece)), piece);
        const QImage image = shoot(name);
        QVERIFY(!image.isNull());

        // The background picture shows at the edges, not the window's plain white.
        QVERIFY(distance(image.pixelColor(2, 2), white) > 4);
        // The chosen option's marker is filled deep purple, the others white.
        QVERIFY(distance(image.pixelColor(markerOf(1)), deepPurple) <= 8);
        QVERIFY(distance(image.pixelColor(markerOf(2)), white) <= 2);
        // The question's picture is drawn in its box, and the countdown bar is partly red.
        const QRect picture = rectOf("quizImage");
        QVERIFY(countNear(image, picture, white, 4) < picture.width() * picture.height());
        const QRect bar = rectOf("timeIndicator");
        QVERIFY(countNear(image, bar, accent) > 0);
        QVERIFY(countNear(image, bar, accent) < bar.width() * bar.height() * 0.9);
    }

    // The keyboard focus on an option is drawn as a ring around it.
    void quizKeyboardFocus()
    {
        QVERIFY(_root.open(QSize(1200, 900)));
        openQuiz(202, 2);
        QTRY_VERIFY(_root.current()->hasActiveFocus());
        QTest::keyClick(_root.window, Qt::Key_Tab);
        QTest::keyClick(_root.window, Qt::Key_Tab);
        QTRY_VERIFY(_root.item(QStringLiteral("option1"))->hasActiveFocus());
        const QImage image = shoot(QStringLiteral("quiz-keyboard-focus"));
        const QRect focused =
            _root.item(QStringLiteral("option1"))
                ->mapRectToScene(QRectF(QPointF(), _root.item(QStringLiteral("option1"))->size()))
                .toAlignedRect();
        const QColor ring(0xFF009688u);
        QVERIFY(countNear(image, focused, ring, 30) > focused.width());
    }

    // The settings screen with its defaults: the first choice of each group marked.
    void settingsScreen()
    {
        QVERIFY(_root.open(QSize(1200, 900)));
        _root.navigator->push(QStringLiteral("/settings"));
        QVERIFY(_root.reached(QStringLiteral("SettingsScreen")));
        const QImage image = shoot(QStringLiteral("settings"));
        QVERIFY(!image.isNull());
        QVERIFY(distance(image.pixelColor(2, 2), white) > 4);
        for (const char *name : {"timeChoice0", "zoomChoice0"}) {
            QQuickItem *marker =
                PlayRoot::find(_root.item(QLatin1String(name)), QStringLiteral("marker"));
            const QPoint centre = marker->mapToScene(QPointF(14, 14)).toPoint();
            QVERIFY2(distance(image.pixelColor(centre), deepPurple) <= 8, name);
        }
        QQuickItem *unchosen =
            PlayRoot::find(_root.item(QStringLiteral("timeChoice1")), QStringLiteral("marker"));
        QVERIFY(distance(image.pixelColor(unchosen->mapToScene(QPointF(14, 14)).toPoint()),
                         white) <= 2);
        QVERIFY(countNear(image, rectOf("announceCheck"), deepPurple, 8) > 300);
    }

    // A zoomed quiz on a laptop screen and the smallest window: everything that much larger,
    // the picture and then the options' box giving way, the countdown and the buttons in view.
    void quizZoomed_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("150%") << 150 << QSize(1366, 768) << "quiz-zoom-150";
        QTest::newRow("200%") << 200 << QSize(1366, 768) << "quiz-zoom-200";
        QTest::newRow("200%, 800x600") << 200 << QSize(800, 600) << "quiz-zoom-200-800x600";
    }

    void quizZoomed()
    {
        QFETCH(int, percent);
        QFETCH(QSize, window);
        QFETCH(QString, name);
        AppSettings::instance()->setZoomPercent(percent);
        const auto restore = qScopeGuard([] { AppSettings::instance()->setZoomPercent(100); });
        QVERIFY(_root.open(window));
        openQuiz(202, 2);
        _time.advance(6s);
        const QImage image = shoot(name);
        QVERIFY(!image.isNull());
        const int factor100 = percent;
        QCOMPARE(rectOf("timeIndicator").size(), QSize(3 * factor100, (25 * factor100 + 50) / 100));
        if (window.width() >= 1000)
            QCOMPARE(rectOf("quizQuestion").width(), 5 * factor100);
        for (const char *piece : {"quizQuestion", "timeIndicator", "remainingText", "cancelButton",
                                  "nextButton", "questionOptions"})
            QVERIFY2(QRect(QPoint(), window).contains(rectOf(piece)), piece);
        QVERIFY(countNear(image, rectOf("timeIndicator"), accent) > 0);

        // Every painted piece makes its picture at the size it is shown at, as the text is drawn.
        QList<QQuickPaintedItem *> painted;
        paintedItems(_root.window->contentItem(), painted);
        QVERIFY(painted.size() >= 4); // the buttons, the countdown's frame and bar
        for (QQuickPaintedItem *item : std::as_const(painted)) {
            const QSizeF shown = item->mapRectToScene(QRectF(QPointF(), item->size())).size();
            // An item without a size of its own for its picture makes it at its own size.
            const QSizeF made =
                item->textureSize().isEmpty() ? item->size() : QSizeF(item->textureSize());
            QVERIFY2(qAbs(made.width() - shown.width()) < 1 &&
                         qAbs(made.height() - shown.height()) < 1,
                     qPrintable(QStringLiteral("%1 shown at %2x%3 is painted at %4x%5")
                                    .arg(PlayRoot::typeOf(item))
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(made.width())
                                    .arg(made.height())));
        }

        // So the first option's ring has edges a pixel wide, and the outline of "Cancel" is the
        // blob's path stroked at the size it is shown at.
        const qreal zoom = percent / 100.0;
        // At 800x600 the options scroll in a box too low to show the first ring whole.
        if (window.width() >= 1000) {
            QQuickItem *marker =
                PlayRoot::find(_root.item(QStringLiteral("option0")), QStringLiteral("marker"));
            QVERIFY(marker);
            auto *ring = marker->findChild<PaintedBox *>();
            QVERIFY(ring);
            const QRect ringBox = ring->mapRectToScene(QRectF(QPointF(), ring->size()))
                                      .toAlignedRect()
                                      .adjusted(-2, -2, 2, 2);
            const double ringEdges =
                std::numbers::pi * (ring->width() + ring->width() - 2 * ring->borderWidth()) * zoom;
            const double ringWidth =
                edgeWidth(image, ringBox, ring->borderColor(), ThemeHelper::cardColor(), ringEdges);
            QVERIFY2(
                ringWidth < 0.9,
                qPrintable(QStringLiteral("ring edges %1 pixels wide").arg(ringWidth, 0, 'f', 2)));
        }

        QQuickItem *cancel = _root.item(QStringLiteral("cancelButton"));
        auto *painter = cancel->findChild<DiscoPainter *>();
        QVERIFY(painter);
        auto *label = cancel->findChild<QQuickItem *>(QStringLiteral("label"));
        QVERIFY(label);
        const QSizeF blob =
            painter->size() - 2 * QSizeF(DiscoPainter::kBleed, DiscoPainter::kBleed);
        const QPointF blobAt =
            painter->mapToScene(QPointF(DiscoPainter::kBleed, DiscoPainter::kBleed));
        const QPainterPath shown = QTransform::fromTranslate(blobAt.x(), blobAt.y())
                                       .scale(zoom, zoom)
                                       .map(DiscoPainter::blobPath(blob));
        // The page's background inside the outline, above the label.
        const QColor paper = image.pixelColor(
            (blobAt + QPointF(0.3 * blob.width(), 0.3 * blob.height()) * zoom).toPoint());
        const double off = offStroke(
            image, shown, QPen(ThemeHelper::buttonColor(), DiscoPainter::kStrokeWidth * zoom),
            paper, painter->mapToScene(QPointF(0, 0)),
            label->mapRectToScene(QRectF(QPointF(), label->size())).toAlignedRect());
        QVERIFY2(
            off < 0.02,
            qPrintable(
                QStringLiteral("%1% of the outline's pixels are off").arg(100 * off, 0, 'f', 1)));
    }

    // Questions as teachers write them, from a folder of their own: all that apply ticked, the
    // options that are pictures, and the answer with its explanations after a question of a
    // practice round; on a laptop screen and the smallest window, on first display.
    void richQuestions_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("practice");
        QTest::addColumn<int>("question");
        for (const QSize &size : {QSize(1366, 768), QSize(800, 600)}) {
            const QString at = size.width() == 800 ? QStringLiteral("-800x600") : QString();
            QTest::addRow("all that apply, %dx%d", size.width(), size.height())
                << size << "quiz-multiple-answers" + at << false << 0;
            QTest::addRow("picture options, %dx%d", size.width(), size.height())
                << size << "quiz-picture-options" + at << false << 1;
            QTest::addRow("answer shown, %dx%d", size.width(), size.height())
                << size << "quiz-answer-shown" + at << true << 0;
        }
    }

    void richQuestions()
    {
        QFETCH(QSize, window);
        QFETCH(QString, name);
        QFETCH(bool, practice);
        QFETCH(int, question);
        AssetBundle::setRoot(QStringLiteral(BRAINHOP_FIXTURES "/rich"), QStringLiteral(":/"));
        const auto restore = qScopeGuard([] { AssetBundle::setRoot(QStringLiteral(":/")); });
        QVERIFY(_root.open(window));
        const Quiz quiz = QuizStore().getQuizByIdAsync(51, 5).result();
        _root.navigator->push(practice ? QStringLiteral("/practice") : QStringLiteral("/quiz"),
                              QVariant::fromValue(quiz));
        QVERIFY(_root.reached(QStringLiteral("QuizScreen")));
        auto *state = _root.state<QuizScreenState>();
        if (question == 1) {
            state->next();
            _time.advance(500ms);
            QTRY_VERIFY(_root.settled());
        }
        _time.advance(4s);
        // The first and second options ticked or chosen by a click, as a person would.
        _root.click(_root.item(QStringLiteral("option0")));
        if (question == 0)
            _root.click(_root.item(QStringLiteral("option1")));
        if (practice) {
            state->next();
            QVERIFY(state->answerShown());
        }
        QCOMPARE(state->multipleAnswers(), question == 0);
        const QImage image = shoot(name);
        QVERIFY(!image.isNull());

        const QRect inside(QPoint(), window);
        for (const char *piece : {"questionCounter", "quizQuestion", "timeIndicator",
                                  "remainingText", "cancelButton", "nextButton"})
            QVERIFY2(inside.contains(rectOf(piece)), piece);
        if (practice) {
            QVERIFY(inside.contains(rectOf("answerPanel")));
            QCOMPARE(_root.item(QStringLiteral("nextButton"))->property("label").toString(),
                     QStringLiteral("Continue"));
            QVERIFY(support::accessibleOf(_root.item(QStringLiteral("answerPanel")))
                        ->text(QAccessible::Name)
                        .contains(QStringLiteral("Mars is a small rocky")));
        }
        if (question == 0 && !practice) {
            // Ticked boxes are filled and carry the tick; the others stay white. Looked at
            // beside the tick, low in the box.
            const auto boxOf = [this](int position) {
                QQuickItem *marker = PlayRoot::find(
                    _root.item(QStringLiteral("option%1").arg(position)), QStringLiteral("marker"));
                return marker ? marker->mapToScene(QPointF(22, 34)).toPoint() : QPoint(-1, -1);
            };
            QVERIFY(distance(image.pixelColor(boxOf(0)), deepPurple) <= 8);
            QVERIFY(distance(image.pixelColor(boxOf(2)), white) <= 2);
            QVERIFY(rectOf("chooseAllText").isValid() && inside.contains(rectOf("chooseAllText")));
        } else if (question == 1) {
            // Each option's picture is drawn in its row, inside the window.
            for (int option = 0; option < 4; ++option) {
                QQuickItem *picture =
                    PlayRoot::find(_root.item(QStringLiteral("option%1").arg(option)),
                                   QStringLiteral("optionPicture"));
                QVERIFY(picture);
                QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
                const QRect box =
                    picture->mapRectToScene(QRectF(QPointF(), picture->size())).toAlignedRect();
                QVERIFY2(inside.contains(box), qPrintable(QString::number(option)));
                QVERIFY(box.height() >= 48 && box.height() <= 120);
            }
            const QImage drawn = shoot(name);
            const QRect first = rectOf("option0");
            QVERIFY(countNear(drawn, first, QColor(0xFF1B1440u), 12) > 500); // the night sky
        }
    }

    void result_data()
    {
        QTest::addColumn<qint64>("quizId");
        QTest::addColumn<qint64>("categoryId");
        QTest::addColumn<double>("score");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("passed") << qint64(202) << qint64(2) << 5.0 << QSize(1200, 900)
                                << "result-passed";
        QTest::newRow("failed") << qint64(102) << qint64(1) << 1.0 << QSize(1200, 900)
                                << "result-failed";
        QTest::newRow("1366x720") << qint64(202) << qint64(2) << 2.0 << QSize(1366, 720)
                                  << "result-1366x720";
        QTest::newRow("800x600") << qint64(202) << qint64(2) << 2.0 << QSize(800, 600)
                                 << "result-800x600";
    }

    void result()
    {
        QFETCH(qint64, quizId);
        QFETCH(qint64, categoryId);
        QFETCH(double, score);
        QFETCH(QSize, window);
        QFETCH(QString, name);
        QVERIFY(_root.open(window));
        openResult(quizId, categoryId, score);
        const QImage image = shoot(name);
        QVERIFY(!image.isNull());
        QVERIFY(distance(image.pixelColor(2, 2), white) > 4);
        // The picture at its natural size, the message and the "Your Score" line in the
        // accent colour, and the filled "History" button.
        QCOMPARE(rectOf("resultPicture").size(), QSize(300, 200));
        QVERIFY(countNear(image, rectOf("resultMessage"), accent) > 50);
        QVERIFY(countNear(image, rectOf("yourScoreText"), accent) > 50);
        QVERIFY(countNear(image, rectOf("historyButton"), QColor(0xFF6758C0u), 10) > 3000);
        for (const char *button : {"closeButton", "correctionButton", "historyButton"})
            QVERIFY2(QRect(QPoint(), window).contains(rectOf(button)), button);
    }
};

QTEST_MAIN(TestPlayPictures)
#include "tst_play_pictures.moc"
