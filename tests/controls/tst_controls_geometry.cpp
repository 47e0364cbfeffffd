/*
 * Checks the geometry behind two controls without opening a window: the outline and shadow that
 * DiscoPainter makes for a given size, and the bar width that TimeIndicatorGeometry works out from
 * the time left. Each test function gets its rows from the function of the same name ending in
 * _data. The outline is first compared with a table of fractions kept here and then sampled as
 * real curves, while the shadow is measured pixel by pixel. The tests share constants but no
 * changing state, so none depends on another having run.
 */
#include "controls/disco_painter.h"
#include "controls/time_indicator_geometry.h"

#include <QImage>
#include <QPainterPath>
#include <QtTest>

#include <algorithm>
#include <array>

namespace {

struct Fraction {
    qreal x;
    qreal y;
};

// The blob as fractions of the box: start point, then control 1, control 2 and end
// point of each of the six curves.
constexpr Fraction kStart{0.123, 0.982};
// Control points only pull on a curve, so some lie below 0 or above 1: 1.01347 at a width of 250
// is x = 253.37, outside the box. Changing this table can also move the four extremes that
// blobPath_curveStaysInsideTheBox expects.
constexpr std::array<std::array<Fraction, 3>, 6> kCurves{{
    {{{0.02475, 0.9872}, {-0.01525, 0.796}, {0.013, 0.614}}},
    {{{0.07452, 0.19366}, {0.0645, -0.0162}, {0.194, 0.04}}},
    {{{0.3775, 0.112}, {0.69618, 0.2413}, {0.88668, 0.3113}}},
    {{{0.97568, 0.3491}, {1.01347, 0.37316}, {0.99487, 0.69336}}},
    {{{0.99632, 0.98126}, {0.96655, 0.9809}, {0.914, 0.98}}},
    {{{0.7215, 0.9805}, {0.7005, 0.9805}, {0.123, 0.982}}},
}};

QPointF cubicAt(QPointF p0, QPointF c1, QPointF c2, QPointF p1, qreal t)
{
    const qreal u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
}

} // namespace

class TestControlsGeometry : public QObject {
    Q_OBJECT

private slots:
    void blobPath_followsTheTable_data();
    void blobPath_followsTheTable();
    void blobPath_curveStaysInsideTheBox_data();
    void blobPath_curveStaysInsideTheBox();
    void shadow_fadesOutInsideTheItemAndFallsDown_data();
    void shadow_fadesOutInsideTheItemAndFallsDown();
    void barWidth_data();
    void barWidth();
};

// Shared by both outline tests. In the 1x1 row the coordinates are the fractions themselves.
static void addButtonSizes()
{
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("home 250x100") << QSizeF(250, 100);
    QTest::newRow("result 150x50") << QSizeF(150, 50);
    QTest::newRow("quiz 130x50") << QSizeF(130, 50);
    QTest::newRow("history 100x50") << QSizeF(100, 50);
    QTest::newRow("unit 1x1") << QSizeF(1, 1);
}

void TestControlsGeometry::blobPath_followsTheTable_data()
{
    addButtonSizes();
}

void TestControlsGeometry::blobPath_followsTheTable()
{
    QFETCH(QSizeF, size);
    const QPainterPath path = DiscoPainter::blobPath(size);
    // A failed check returns from this lambda only: the test counts as failed, but the elements
    // after it are still compared.
    const auto expect = [&](int index, QPainterPath::ElementType type, Fraction f) {
        const QPainterPath::Element e = path.elementAt(index);
        QCOMPARE(e.type, type);
        // qFuzzyCompare is relative and does not work near zero, so both sides are raised by 1 to
        // compare small coordinates such as 0.013 sensibly.
        QVERIFY2(qFuzzyCompare(1 + e.x, 1 + f.x * size.width()) &&
                     qFuzzyCompare(1 + e.y, 1 + f.y * size.height()),
                 qPrintable(QStringLiteral("element %1 is (%2, %3), expected (%4, %5)")
                                .arg(index)
                                .arg(e.x)
                                .arg(e.y)
                                .arg(f.x * size.width())
                                .arg(f.y * size.height())));
    };

    // A move and six curves; the last curve ends on the start point, so closing the
    // path adds no straight segment.
    QCOMPARE(path.elementCount(), 1 + 3 * int(kCurves.size()));
    expect(0, QPainterPath::MoveToElement, kStart);
    // Each curve takes three elements after the move: curve 0 has indices 1 to 3 and curve 5 has
    // 16 to 18, the last of 19. Just the first of the three has the type CurveToElement.
    for (int i = 0; i < int(kCurves.size()); ++i) {
        expect(1 + 3 * i, QPainterPath::CurveToElement, kCurves[i][0]);
        expect(2 + 3 * i, QPainterPath::CurveToDataElement, kCurves[i][1]);
        expect(3 + 3 * i, QPainterPath::CurveToDataElement, kCurves[i][2]);
    }
}

void TestControlsGeometry::blobPath_curveStaysInsideTheBox_data()
{
    addButtonSizes();
}

void TestControlsGeometry::blobPath_curveStaysInsideTheBox()
{
    QFETCH(QSizeF, size);
    const QPainterPath path = DiscoPainter::blobPath(size);

    // Sample each curve of the path finely: its control points lie outside the box,
    // the curve itself must not.
    qreal minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    QPointF from(path.elementAt(0).x, path.elementAt(0).y);
    for (int i = 1; i + 2 < path.elementCount(); i += 3) {
        const QPointF c1 = path.elementAt(i);
        const QPointF c2 = path.elementAt(i + 1);
        const QPointF to = path.elementAt(i + 2);
        for (int s = 0; s <= 4000; ++s) {
            const QPointF p = cubicAt(from, c1, c2, to, s / 4000.0);
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
        // A curve element stores no start point of its own; it begins where the previous curve
        // ended.
        from = to;
    }
    const qreal w = size.width();
    const qreal h = size.height();
    QVERIFY(minX > 0 && maxX < w && minY > 0 && maxY < h);
    // Divided by the size, the extremes are the same for each row, so one set of numbers serves
    // them all.
    QVERIFY2(qAbs(minX / w - 0.0041) < 0.0001, qPrintable(QString::number(minX / w)));
    QVERIFY2(qAbs(maxX / w - 0.9995) < 0.0001, qPrintable(QString::number(maxX / w)));
    QVERIFY2(qAbs(minY / h - 0.031) < 0.0001, qPrintable(QString::number(minY / h)));
    // The bottom lies about 0.0001 past the start point's 0.982, because control 1 of the first
    // curve, at 0.9872, pulls the curve down a little before it rises.
    QVERIFY2(qAbs(maxY / h - 0.982) < 0.0002, qPrintable(QString::number(maxY / h)));
}

void TestControlsGeometry::shadow_fadesOutInsideTheItemAndFallsDown_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("250x100") << QSizeF(250, 100) << 1.0;
    QTest::newRow("100x50") << QSizeF(100, 50) << 1.0;
    QTest::newRow("130x50 at 2x") << QSizeF(130, 50) << 2.0;
}

void TestControlsGeometry::shadow_fadesOutInsideTheItemAndFallsDown()
{
    QFETCH(QSizeF, size);
    QFETCH(qreal, scale);
    const QImage shadow = DiscoPainter::shadowImage(size, QColor(0xFF6758C0u), scale);
    const qreal bleed = DiscoPainter::kBleed;
    // The image holds the box plus the bleed on all four sides, in device pixels: at scale 2 both
    // the box and the bleed take twice as many.
    QCOMPARE(shadow.size(), ((size + QSizeF(2 * bleed, 2 * bleed)) * scale).toSize());

    // Dense under the blob, and gone before the edges of the painted item, so that the
    // item's bounds never show as a cut in the shadow.
    int densest = 0, atEdge = 0;
    long above = 0, below = 0;
    // The box's first row, and the first row below it. Rows between the two count towards neither
    // sum.
    const int boxTop = qRound(bleed * scale);
    const int boxBottom = qRound((bleed + size.height()) * scale);
    for (int y = 0; y < shadow.height(); ++y) {
        for (int x = 0; x < shadow.width(); ++x) {
            const int alpha = qAlpha(shadow.pixel(x, y));
            densest = std::max(densest, alpha);
            if (x == 0 || y == 0 || x == shadow.width() - 1 || y == shadow.height() - 1)
                atEdge = std::max(atEdge, alpha);
            if (y < boxTop)
                above += alpha;
            if (y >= boxBottom)
                below += alpha;
        }
    }
    QVERIFY2(densest >= 128, qPrintable(QString::number(densest)));
    QVERIFY2(atEdge <= 1, qPrintable(QString::number(atEdge)));
    // The light comes from above: more of the shadow shows below the box than above.
    QVERIFY2(below > 3 * above,
             qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
}

void TestControlsGeometry::barWidth_data()
{
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<int>("totalTime");
    QTest::addColumn<qreal>("frameWidth");
    QTest::addColumn<qreal>("borderWidth");
    QTest::addColumn<qreal>("expected");

    // The expected width is frameWidth * timeLeft / totalTime less both borders, and not below 0:
    // a quarter of 300 is 75, less 8 is 67.
    QTest::newRow("full") << 20 << 20 << 300.0 << 4.0 << 292.0;
    QTest::newRow("quarter") << 5 << 20 << 300.0 << 4.0 << 67.0;
    QTest::newRow("one second of thirty") << 1 << 30 << 300.0 << 4.0 << 2.0;
    QTest::newRow("nothing left") << 0 << 20 << 300.0 << 4.0 << 0.0;
    QTest::newRow("overdue") << -1 << 20 << 300.0 << 4.0 << 0.0;
    // A sixtieth of 300 is 5, less than the 8 the borders take, so the result is 0 and not -3.
    QTest::newRow("too little to show") << 1 << 60 << 300.0 << 4.0 << 0.0;
    // There is no upper limit: 30 of 20 gives 450 - 8 = 442, wider than the frame.
    QTest::newRow("more than the total") << 30 << 20 << 300.0 << 4.0 << 442.0;
    // A total of zero or less gives 0, so the division must not be reached with it.
    QTest::newRow("no total time") << 10 << 0 << 300.0 << 4.0 << 0.0;
    QTest::newRow("negative total time") << 10 << -5 << 300.0 << 4.0 << 0.0;
    QTest::newRow("nothing of nothing") << 0 << 0 << 300.0 << 4.0 << 0.0;
    QTest::newRow("other frame") << 3 << 4 << 200.0 << 2.0 << 146.0;
}

void TestControlsGeometry::barWidth()
{
    QFETCH(int, timeLeft);
    QFETCH(int, totalTime);
    QFETCH(qreal, frameWidth);
    QFETCH(qreal, borderWidth);
    QFETCH(qreal, expected);
    QCOMPARE(TimeIndicatorGeometry::barWidth(timeLeft, totalTime, frameWidth, borderWidth),
             expected);
}

// Runs with a plain QCoreApplication, which is enough for paths and images held in memory.
QTEST_GUILESS_MAIN(TestControlsGeometry)
#include "tst_controls_geometry.moc"
