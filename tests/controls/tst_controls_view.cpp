/*
 * Shows each QML control in a real window and compares grabbed pixels, geometry, clicks and
 * accessibility data with worked values. A test hands a piece of QML to show(), which builds an
 * engine and a window around it, then sends input through click() or key events and grabs images
 * before and after. The engine and window are shared members, so show() is meant to be called once
 * per test, with cleanup() dropping both in between. initTestCase() must come first, because it
 * sets the style and the asset root that the controls use. The zoom tests also change the shared
 * AppSettings, which cleanup() loads afresh.
 */
#include "controls/disco_painter.h"
#include "controls/painted_box.h"
#include "data/app_settings.h"
#include "data/asset_bundle.h"
#include "navigation/navigator.h"
#include "theme/theme_helper.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

// Pulls in the plugin of the statically linked QML module. Without it the linker may leave the
// plugin out, and "import Brainhop" would then fail at run time.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

namespace {

// Taken from the theme, so the checks on the button follow a change of its colour.
const QColor kBlobColor = ThemeHelper::buttonColor();
const QColor kWhite(Qt::white);

// The largest difference in any one channel, with alpha left out: white against (250, 255, 240)
// gives 15. A shift in a single channel is thus not averaged away by the other two.
int distance(const QColor &a, const QColor &b)
{
    return std::max(
        {qAbs(a.red() - b.red()), qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())});
}

bool isWhite(const QColor &c)
{
    // Leaves room for rounding in the rendering, but still counts the faintest visible tint as not
    // white.
    return distance(c, kWhite) <= 2;
}

// Written as #AARRGGBB for the failure messages, so that an unexpected alpha shows as well.
QString describe(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

} // namespace

// Each test builds one control from a line of QML, places it at `offset` in a white
// window and shows the window offscreen.
class TestControlsView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void discoButton_layout_data();
    void discoButton_layout();
    void discoButton_inactiveIsOnlyAnOutline_data();
    void discoButton_inactiveIsOnlyAnOutline();
    void discoButton_activeIsFilledOverItsShadow_data();
    void discoButton_activeIsFilledOverItsShadow();
    void discoButton_shadowShowsThroughATranslucentBlob();
    void discoButton_tapAnywhereInTheBoxClicksOnce_data();
    void discoButton_tapAnywhereInTheBoxClicksOnce();
    void discoButton_keyboard();
    void discoButton_accessibility();

    void focusRing_onlyForKeyboardFocus_data();
    void focusRing_onlyForKeyboardFocus();

    void timeIndicator_data();
    void timeIndicator();

    void questionOption_marker_data();
    void questionOption_marker();
    void questionOption_longTextWrapsAndMarkerStaysCentred();
    void questionOption_tapKeysAndAccessibleClickButNeverCheck();

    void screenHeader_iconAsksToGoBack();

    void listCard_tapKeysAndAccessibility();

    void zoom_paintedPartsAreMadeAtTheShownSize_data();
    void zoom_paintedPartsAreMadeAtTheShownSize();
    void zoom_paintedBoxDrawnAtTheZoom();

private:
    // The learner's zoom, as if read from the settings.
    void setZoom(int percent);

    // Gives null if the QML does not load or the window does not appear, so callers check the
    // result first. The item belongs to the window and is gone after cleanup().
    QQuickItem *show(const QByteArray &qml, QSize windowSize, QPoint offset = {});
    // Tests use window coordinates directly as positions in this image, which holds at a device
    // pixel ratio of 1.
    QImage grab() { return _window->grabWindow(); }
    // `local` is in the item's own coordinates, wherever the item lies in the window.
    void click(QQuickItem *item, QPointF local);

    // Owned here and deleted by cleanup(), after the window whose items still need it.
    QQmlEngine *_engine = nullptr;
    std::unique_ptr<QQuickWindow> _window;
    // The asset root for these tests; setZoom() keeps its settings file here too.
    QTemporaryDir _assets;
};

void TestControlsView::initTestCase()
{
    // The style can only be chosen before the first Qt Quick Controls type is loaded, so it is set
    // ahead of all tests.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // A back icon of 80 x 60, so that its height at 40 wide is 30.
    QVERIFY(_assets.isValid());
    QVERIFY(QDir(_assets.path()).mkpath(QStringLiteral("assets/icons")));
    QImage icon(80, 60, QImage::Format_ARGB32);
    icon.fill(Qt::darkGray);
    QVERIFY(icon.save(_assets.filePath(QStringLiteral("assets/icons/back.png"))));
    // The QML in the tests names the icon by its path relative to this root,
    // "assets/icons/back.png".
    AssetBundle::setRoot(_assets.path());
}

void TestControlsView::cleanup()
{
    // Loads the shared settings without a store, so that a zoom set by one test is not carried
    // into the next.
    AppSettings::instance()->load(nullptr);
    // The window goes first because it owns the item, and an object made from QML must not outlive
    // its engine.
    _window.reset();
    delete _engine;
    _engine = nullptr;
}

// Compiles the QML, takes over the item it makes and shows it in a new white window. It returns
// only once the window is exposed, so a grab or a click can follow at once.
QQuickItem *TestControlsView::show(const QByteArray &qml, QSize windowSize, QPoint offset)
{
    _engine = new QQmlEngine;
    // The module's QML files live under qrc:/Brainhop/.
    _engine->addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(_engine);
    // The two import lines come first, so a line number in an error message is two higher than the
    // line in the test's own text.
    component.setData("import QtQuick\nimport Brainhop\n" + qml,
                      QUrl(QStringLiteral("inline.qml")));
    // Also null when the QML is fine but its root is not a visual item; the list of errors is then
    // empty.
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        qWarning() << component.errors();
        return nullptr;
    }
    // Keeps the QML engine's garbage collector from deleting the item, which the window is about
    // to own.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    _window = std::make_unique<QQuickWindow>();
    _window->setColor(Qt::white);
    _window->resize(windowSize);
    // Two different parents: the first decides who deletes the item, the second puts it into the
    // scene so that it is drawn and takes input.
    item->setParent(_window.get());
    item->setParentItem(_window->contentItem());
    item->setPosition(offset);
    // An item without a width gets its implicit size. For the bare Item that zoomed() wraps around
    // a control this stays 0 x 0, which does no harm, as its children are drawn beyond it.
    if (item->width() <= 0)
        item->setSize(QSizeF(item->implicitWidth(), item->implicitHeight()));
    _window->show();
    if (!QTest::qWaitForWindowExposed(_window.get()))
        return nullptr;
    return item;
}

void TestControlsView::click(QQuickItem *item, QPointF local)
{
    // mapToScene() takes the offset and any scale into account, and scene coordinates are the
    // window's own.
    QTest::mouseClick(_window.get(), Qt::LeftButton, {}, item->mapToScene(local).toPoint());
}

// --- DiscoButton -------------------------------------------------------------------

static void addButtonSizes()
{
    // The rows shared by the three tests that must hold for each size of button.
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("home 250x100") << QSizeF(250, 100);
    QTest::newRow("result 150x50") << QSizeF(150, 50);
    QTest::newRow("quiz 130x50") << QSizeF(130, 50);
    QTest::newRow("history 100x50") << QSizeF(100, 50);
}

// The button as one line of QML, with `extra` as further properties at its end. isActive picks the
// filled look or the outlined one.
static QByteArray buttonQml(QSizeF size, bool active, const QByteArray &extra = {})
{
    return QStringLiteral("DiscoButton { buttonWidth: %1; buttonHeight: %2; isActive: %3; %4 }")
        .arg(size.width())
        .arg(size.height())
        .arg(active ? "true" : "false", QString::fromUtf8(extra))
        .toUtf8();
}

void TestControlsView::discoButton_layout_data()
{
    addButtonSizes();
}

void TestControlsView::discoButton_layout()
{
    QFETCH(QSizeF, size);
    QQuickItem *button = show(buttonQml(size, true, "label: \"Next\"; labelFontSize: 20"),
                              size.toSize() + QSize(40, 40));
    QVERIFY(button);
    // The button is 10 larger than its box on each side: a box of 250 x 100 makes an item of 270 x
    // 120.
    QCOMPARE(button->implicitWidth(), size.width() + 20);
    QCOMPARE(button->implicitHeight(), size.height() + 20);

    auto *label = button->findChild<QQuickItem *>(QStringLiteral("label"));
    QVERIFY(label);
    QVERIFY(label->width() > 0);
    // The label's centre is compared, not its corner, so the result does not depend on the font's
    // measurements.
    const QPointF centre = label->mapToItem(button, QPointF(label->width(), label->height()) / 2);
    QCOMPARE(centre.x(), 10 + size.width() / 2);
    // The label sits a little below the middle of the box: at a height of 100 its centre is at 10
    // + 57.5 = 67.5, while the middle is at 60.
    QCOMPARE(centre.y(), 10 + 0.575 * size.height());
}

void TestControlsView::discoButton_inactiveIsOnlyAnOutline_data()
{
    addButtonSizes();
}

void TestControlsView::discoButton_inactiveIsOnlyAnOutline()
{
    QFETCH(QSizeF, size);
    const QPoint offset(40, 40);
    // The extra 120 leaves white space around the button, so that anything drawn outside its box
    // is caught by the scan as well.
    QVERIFY(show(buttonQml(size, false), size.toSize() + QSize(120, 120), offset));
    const QImage image = grab();
    // The top-left corner of the box within the window: the offset plus the button's margin of 10,
    // so (50, 50).
    const QPointF box = offset + QPointF(10, 10);

    // Every coloured pixel lies on the 4-pixel outline (with a pixel of antialiasing
    // on either side): the inside is transparent and there is no shadow.
    QPainterPathStroker stroker;
    // The stroke lies half on each side of the path. At 4 + 3 = 7 wide it reaches 3.5 either way,
    // which is 1.5 beyond the line itself.
    stroker.setWidth(DiscoPainter::kStrokeWidth + 3);
    const QPainterPath outline = stroker.createStroke(DiscoPainter::blobPath(size)).translated(box);
    int onOutline = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (isWhite(c))
                continue;
            // A pixel is tested by its centre, hence the half. The check is made inside the loop,
            // so the first stray pixel ends the test with its place and colour.
            QVERIFY2(outline.contains(QPointF(x + 0.5, y + 0.5)),
                     qPrintable(
                         QStringLiteral("stray pixel %1 at %2,%3").arg(describe(c)).arg(x).arg(y)));
            ++onOutline;
        }
    }

    // The outline itself is there, solid in the button's colour, about 4 wide.
    const int midX = int(box.x() + size.width() / 2);
    int solid = 0, tinted = 0;
    // Walks down the middle column from the centre of the box to 6 below it and so crosses the
    // bottom line once. For a height of 50 that is y from 75 to 105.
    for (int y = int(box.y() + size.height() / 2); y < int(box.y() + size.height() + 6); ++y) {
        const QColor c = image.pixelColor(midX, y);
        tinted += !isWhite(c);
        solid += distance(c, kBlobColor) <= 8;
    }
    QVERIFY2(solid >= 3 && tinted <= 6,
             qPrintable(QStringLiteral("%1 solid, %2 tinted").arg(solid).arg(tinted)));
    // Guards against an image with nothing in it, in which the search for stray pixels would find
    // no fault. The line runs along the top and the bottom, so its pixels must outnumber the
    // width.
    QVERIFY(onOutline > size.width());
}

void TestControlsView::discoButton_activeIsFilledOverItsShadow_data()
{
    addButtonSizes();
}

void TestControlsView::discoButton_activeIsFilledOverItsShadow()
{
    QFETCH(QSizeF, size);
    const QPoint offset(40, 40);
    QVERIFY(show(buttonQml(size, true), size.toSize() + QSize(120, 120), offset));
    const QImage image = grab();
    const QPointF box = offset + QPointF(10, 10);
    // Reads a pixel at a fraction of the box plus `dy` pixels down, so one set of points serves
    // all sizes. For 250 x 100, at(0.5, 0.7) is the pixel (175, 120).
    const auto at = [&](qreal fx, qreal fy, qreal dy = 0) {
        return image.pixelColor(
            QPointF(box.x() + fx * size.width(), box.y() + fy * size.height() + dy).toPoint());
    };

    // Filled in the button's colour.
    for (const QPointF f : {QPointF(0.5, 0.7), QPointF(0.2, 0.4), QPointF(0.85, 0.6)}) {
        const QColor c = at(f.x(), f.y());
        QVERIFY2(distance(c, kBlobColor) <= 2, qPrintable(describe(c)));
    }

    // Below the blob a shadow in the button's colour, fading with the distance.
    const QColor near = at(0.5, 0.982, 3);
    const QColor farther = at(0.5, 0.982, 8);
    const QColor gone = at(0.5, 0.982, 40);
    QVERIFY2(distance(near, kWhite) >= 40, qPrintable(describe(near)));
    // A grey shadow would have three equal channels, so this shows that the shadow takes the
    // button's hue.
    QVERIFY2(near.blue() > near.red() && near.blue() > near.green(), qPrintable(describe(near)));
    // It must still be visible 8 pixels down, yet fainter than at 3.
    QVERIFY2(distance(farther, kWhite) >= 5 && distance(farther, kWhite) < distance(near, kWhite),
             qPrintable(describe(farther)));
    QVERIFY2(isWhite(gone), qPrintable(describe(gone)));
    // Soft at the sides as well.
    const QColor side = image.pixelColor(int(box.x()) - 3, int(box.y() + 0.7 * size.height()));
    QVERIFY2(!isWhite(side), qPrintable(describe(side)));
}

void TestControlsView::discoButton_shadowShowsThroughATranslucentBlob()
{
    // The shadow is not cut away under the blob: where the blob lets light through,
    // the shadow under it darkens the fill.
    const QSizeF size(250, 100);
    const QPoint offset(40, 40);
    QVERIFY(show(buttonQml(size, true, "color: \"#806758C0\""), QSize(370, 220), offset));
    const QImage image = grab();
    // The point (125, 70) of the box, well inside the blob, moved by the offset and the margin.
    const QColor inside = image.pixelColor(offset.x() + 10 + 125, offset.y() + 10 + 70);
    const qreal a = 0x80 / 255.0;
    // The red that the fill alone would give over white: 255 x 0.498 + 103 x 0.502 is about 179.
    // The pixel must be below 169, a gap that rounding cannot explain.
    const int fillOnlyRed = qRound(255 * (1 - a) + 0x67 * a);
    QVERIFY2(inside.red() < fillOnlyRed - 10,
             qPrintable(QStringLiteral("%1, the fill alone gives red %2")
                            .arg(describe(inside))
                            .arg(fillOnlyRed)));
}

void TestControlsView::discoButton_tapAnywhereInTheBoxClicksOnce_data()
{
    QTest::addColumn<bool>("active");
    // Points are counted from the corner of the box; the test adds the margin of 10. So (-5, 25)
    // becomes (5, 35), which is still within the item but outside its box and must not click.
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("clicks");

    // Box of 130 x 50; its corners lie outside the blob.
    for (const bool active : {false, true}) {
        // Both looks get the same rows, because an outlined button must take a tap in its empty
        // inside just as a filled one does.
        const char *look = active ? "active" : "inactive";
        QTest::addRow("%s, top-left corner", look) << active << QPointF(1, 1) << 1;
        QTest::addRow("%s, top-right corner", look) << active << QPointF(128, 2) << 1;
        QTest::addRow("%s, bottom-right corner", look) << active << QPointF(129, 49) << 1;
        QTest::addRow("%s, inside the blob", look) << active << QPointF(65, 35) << 1;
        QTest::addRow("%s, in the margin", look) << active << QPointF(-5, 25) << 0;
        QTest::addRow("%s, below the box", look) << active << QPointF(65, 55) << 0;
    }
}

void TestControlsView::discoButton_tapAnywhereInTheBoxClicksOnce()
{
    QFETCH(bool, active);
    QFETCH(QPointF, point);
    QFETCH(int, clicks);
    QQuickItem *button =
        show(buttonQml(QSizeF(130, 50), active, "label: \"Next\""), QSize(250, 150), {40, 40});
    QVERIFY(button);
    // The signal is named as text because the button is known here only as a QQuickItem.
    QSignalSpy clicked(button, SIGNAL(clicked()));
    click(button, point + QPointF(10, 10));
    QCOMPARE(clicked.count(), clicks);
}

void TestControlsView::discoButton_keyboard()
{
    const QSizeF size(150, 50);
    QQuickItem *button =
        show(buttonQml(size, false, "label: \"Close\""), QSize(250, 150), {40, 40});
    QVERIFY(button);
    QSignalSpy clicked(button, SIGNAL(clicked()));
    const QImage before = grab();

    // Tab reaches the button and shows a ring around its box.
    _window->requestActivate();
    QTest::keyClick(_window.get(), Qt::Key_Tab);
    QTRY_VERIFY(button->hasActiveFocus());
    const QImage focused = grab();
    // Five pixels to the left of the box at half its height: the point (45, 75) of the window,
    // inside the margin.
    const QPoint ring(40 + 10 - 5, 40 + 10 + 25);
    QVERIFY(isWhite(before.pixelColor(ring)));
    QVERIFY2(!isWhite(focused.pixelColor(ring)), qPrintable(describe(focused.pixelColor(ring))));

    QTest::keyClick(_window.get(), Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
    QTest::keyClick(_window.get(), Qt::Key_Return);
    QCOMPARE(clicked.count(), 2);
    // The Enter key of the number pad has a key code of its own, so it is tried apart from Return.
    QTest::keyClick(_window.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicked.count(), 3);
    // A key that does not press buttons must leave the count as it was.
    QTest::keyClick(_window.get(), Qt::Key_A);
    QCOMPARE(clicked.count(), 3);
    // A held Return clicks once, however often the key repeats.
    for (const bool autoRepeat : {false, true, true}) {
        // The events are built by hand because keyClick() sends no repeats. One real press and two
        // repeats are followed by a single release, and the count goes from 3 to 4. As it is read
        // only after the release, the test does not settle whether the press or the release
        // clicks.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(_window.get(), &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(_window.get(), &release);
    QCOMPARE(clicked.count(), 4);
}

void TestControlsView::discoButton_accessibility()
{
    QQuickItem *button =
        show(buttonQml(QSizeF(150, 50), true, "label: \"History\""), QSize(250, 150), {40, 40});
    QVERIFY(button);
    QSignalSpy clicked(button, SIGNAL(clicked()));

    // Asks for what a screen reader would see: the role, the name, whether it takes focus, and a
    // press action that ends in the same signal as a tap.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("History"));
    QVERIFY(iface->state().focusable);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
}

// --- FocusRing ---------------------------------------------------------------------

// Every control shows the one ring while it has the focus from the keyboard, and not
// while it has it for any other reason.
void TestControlsView::focusRing_onlyForKeyboardFocus_data()
{
    QTest::addColumn<QByteArray>("qml");
    // Counted from the corner of the control that takes the focus. For the header that is the
    // icon, so (-2, 15) lies 2 pixels to its left at half its height of 30.
    QTest::addColumn<QPoint>("ringPixel");

    // A pixel of the ring, in the control's own coordinates.
    QTest::newRow("DiscoButton, in the margin around the box")
        << QByteArray("DiscoButton { label: \"Close\" }") << QPoint(10 - 5, 10 + 25);
    QTest::newRow("QuestionOption, at its edge")
        << QByteArray("QuestionOption { width: 400; text: \"Rome\" }") << QPoint(1, 35);
    QTest::newRow("back icon, just outside it")
        << QByteArray(
               R"(ScreenHeader { iconPath: "assets/icons/back.png"; title: "Quiz History" })")
        << QPoint(-2, 15);
    QTest::newRow("ListCard, inside its edge")
        << QByteArray("ListCard { width: 300; height: 80; radius: 30 }") << QPoint(3, 40);
}

void TestControlsView::focusRing_onlyForKeyboardFocus()
{
    QFETCH(QByteArray, qml);
    QFETCH(QPoint, ringPixel);
    QQuickItem *item = show(qml, QSize(460, 160), {20, 20});
    QVERIFY(item);
    // The header's control is its back icon.
    auto *backIcon = item->findChild<QQuickItem *>(QStringLiteral("backIcon"));
    // Only the header has a child of this name; any other control is tested itself.
    QQuickItem *control = backIcon ? backIcon : item;
    const QPoint ring = control->mapToScene(ringPixel).toPoint();
    const QImage before = grab();
    // The pixel must be white at first, or the two later checks could not tell whether a ring
    // appeared.
    QVERIFY2(isWhite(before.pixelColor(ring)), qPrintable(describe(before.pixelColor(ring))));

    _window->requestActivate();
    // The focus is checked right after it is set, without waiting, so the window has to be active
    // by now.
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    // Focus given with the mouse as its reason, as by a click, must not bring up the ring.
    control->forceActiveFocus(Qt::MouseFocusReason);
    QVERIFY(control->hasActiveFocus());
    const QImage byPointer = grab();
    QVERIFY2(isWhite(byPointer.pixelColor(ring)), qPrintable(describe(byPointer.pixelColor(ring))));

    // The focus is given up first, so that Tab enters the control afresh and the keyboard becomes
    // the reason.
    control->setFocus(false);
    QVERIFY(!control->hasActiveFocus());
    QTest::keyClick(_window.get(), Qt::Key_Tab);
    QTRY_VERIFY(control->hasActiveFocus());
    const QImage byKeyboard = grab();
    const QColor shown = byKeyboard.pixelColor(ring);
    // The ring has the theme's secondary colour; a difference of up to 40 in a channel is
    // accepted.
    QVERIFY2(distance(shown, ThemeHelper::secondary()) <= 40, qPrintable(describe(shown)));
}

// --- TimeIndicator -----------------------------------------------------------------

void TestControlsView::timeIndicator_data()
{
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<int>("totalTime");
    // The widths follow 300 x timeLeft / totalTime - 8, but not below 0. So 5 of 20 gives 75 - 8 =
    // 67, 25 of 20 gives 375 - 8 = 367, and no time left gives 0 rather than -8. A total of 0 must
    // give 0 as well, without a division.
    QTest::addColumn<qreal>("barWidth");

    QTest::newRow("full") << 20 << 20 << 292.0;
    QTest::newRow("quarter") << 5 << 20 << 67.0;
    QTest::newRow("empty") << 0 << 20 << 0.0;
    QTest::newRow("overdue") << -1 << 20 << 0.0;
    QTest::newRow("more than the total") << 25 << 20 << 367.0;
    QTest::newRow("no total time") << 3 << 0 << 0.0;
}

void TestControlsView::timeIndicator()
{
    QFETCH(int, timeLeft);
    QFETCH(int, totalTime);
    QFETCH(qreal, barWidth);
    QQuickItem *indicator = show(QStringLiteral("TimeIndicator { totalTime: %1; timeLeft: %2 }")
                                     .arg(totalTime)
                                     .arg(timeLeft)
                                     .toUtf8(),
                                 QSize(420, 45), {10, 10});
    QVERIFY(indicator);
    QCOMPARE(indicator->implicitWidth(), 300.0);
    QCOMPARE(indicator->implicitHeight(), 25.0);
    auto *bar = indicator->findChild<QQuickItem *>(QStringLiteral("bar"));
    QVERIFY(bar);
    QCOMPARE(bar->width(), barWidth);
    // The frame's 25 less an inset of 4 above and below, the same inset as at the sides.
    QCOMPARE(bar->height(), 17.0);
    QCOMPARE(bar->position(), QPointF(4, 4));

    const QImage image = grab();
    // Takes coordinates of the indicator and adds its offset of 10 in the window.
    const auto pixel = [&](int x, int y) { return image.pixelColor(10 + x, 10 + y); };
    const QColor green(0xFF58C058u), red(0xFFBE2020u);
    // The frame's border, at the top middle.
    QVERIFY2(distance(pixel(150, 1), green) <= 2, qPrintable(describe(pixel(150, 1))));
    // Inside the frame: red where the bar reaches, white beyond.
    const int probe = 40;
    // The probe lies 40 into the bar. Widths of 67 and more must show red there and widths of 0
    // white; the extra 10 keeps the probe away from the bar's end.
    if (barWidth > probe + 10)
        QVERIFY2(distance(pixel(4 + probe, 12), red) <= 2, qPrintable(describe(pixel(44, 12))));
    else
        QVERIFY2(isWhite(pixel(4 + probe, 12)), qPrintable(describe(pixel(44, 12))));
    // A bar longer than the frame is not cut to it.
    if (barWidth > 300)
        QVERIFY2(distance(pixel(330, 12), red) <= 2, qPrintable(describe(pixel(330, 12))));

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(indicator);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ProgressBar);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Time left"));
    // Negative numbers are read out as 0, so the overdue row says "0 of 20 seconds".
    QCOMPARE(
        iface->text(QAccessible::Description),
        QStringLiteral("%1 of %2 seconds").arg(std::max(0, timeLeft)).arg(std::max(0, totalTime)));
}

// --- QuestionOption ----------------------------------------------------------------

void TestControlsView::questionOption_marker_data()
{
    QTest::addColumn<bool>("selected");
    // The colour expected in the middle of the marker: deep purple when chosen, white when not.
    QTest::addColumn<QColor>("fill");
    QTest::newRow("chosen") << true << QColor(0xFF673AB7u);
    QTest::newRow("not chosen") << false << QColor(Qt::white);
}

void TestControlsView::questionOption_marker()
{
    QFETCH(bool, selected);
    QFETCH(QColor, fill);
    QQuickItem *option = show(QStringLiteral("QuestionOption { width: 400; isSelected: %1; "
                                             "text: \"Paris\" }")
                                  .arg(selected ? "true" : "false")
                                  .toUtf8(),
                              QSize(420, 120), {10, 10});
    QVERIFY(option);
    auto *marker = option->findChild<QQuickItem *>(QStringLiteral("marker"));
    QVERIFY(marker);
    // The marker is larger than its circle. A circle of 40 in the top-right corner of 50 x 50 has
    // its centre at (30, 20), the point mapped below.
    QCOMPARE(marker->size(), QSizeF(50, 50));

    const QImage image = grab();
    // The circle of 40 sits at the marker's top-right corner.
    const QPointF centre = marker->mapToScene(QPointF(30, 20));
    const QColor middle = image.pixelColor(centre.toPoint());
    QVERIFY2(distance(middle, fill) <= 2, qPrintable(describe(middle)));
    // 18 above the centre of a circle with a radius of 20, so 2 inside its edge and on its
    // coloured border.
    const QColor ring = image.pixelColor((centre + QPointF(0, -18)).toPoint());
    QVERIFY2(distance(ring, QColor(0xFFE7073Fu)) <= 2, qPrintable(describe(ring)));
    // Outside the circle, in the marker's left strip, nothing is drawn.
    QVERIFY(isWhite(image.pixelColor(marker->mapToScene(QPointF(4, 45)).toPoint())));

    // The text is set in deep purple at the right edge, whatever the state.
    auto *text = option->findChild<QQuickItem *>(QStringLiteral("optionText"));
    QVERIFY(text);
    const QRectF textRect = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
    // Looks for the text by its colour: counts the pixels close to deep purple and remembers the
    // one farthest left. `leftmost` starts at the image's width, so it is lowered by the first
    // match.
    int purple = 0, leftmost = image.width();
    for (int y = int(textRect.top()); y < int(textRect.bottom()); ++y) {
        for (int x = int(textRect.left()); x < int(textRect.right()); ++x) {
            if (distance(image.pixelColor(x, y), QColor(0xFF673AB7u)) <= 12) {
                ++purple;
                leftmost = std::min(leftmost, x);
            }
        }
    }
    // Has to be checked before the position: with no text drawn, `leftmost` would still be the
    // image's width and would pass as being on the right.
    QVERIFY(purple > 20);
    QVERIFY2(leftmost > textRect.center().x(), "the text is not at the right edge");

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(option);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::RadioButton);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Paris"));
    // The state is a bit field, which QCOMPARE cannot take by reference; the cast makes a plain
    // bool of it.
    QCOMPARE(bool(iface->state().checked), selected);
}

void TestControlsView::questionOption_longTextWrapsAndMarkerStaysCentred()
{
    // Both options stand in one column, so the short and the long one are laid out under the same
    // conditions. Their object names tell them apart.
    QQuickItem *option = show("Column { width: 400\n"
                              "  QuestionOption { objectName: \"short\"; width: 400; text: "
                              "\"One line\" }\n"
                              "  QuestionOption { objectName: \"long\"; width: 400; text: \"A "
                              "long answer that cannot fit on a single line of the option\" }\n"
                              "}",
                              QSize(420, 400), {10, 10});
    QVERIFY(option);
    auto *shortOption = option->findChild<QQuickItem *>(QStringLiteral("short"));
    auto *longOption = option->findChild<QQuickItem *>(QStringLiteral("long"));
    QVERIFY(shortOption && longOption);
    QCOMPARE(shortOption->height(), 70.0);
    // Well above the 70 of a single line, so the option has grown with its text.
    QVERIFY2(longOption->height() > 100, qPrintable(QString::number(longOption->height())));

    auto *text = longOption->findChild<QQuickItem *>(QStringLiteral("optionText"));
    QVERIFY(text->property("lineCount").toInt() >= 2);
    QCOMPARE(text->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
    auto *marker = longOption->findChild<QQuickItem *>(QStringLiteral("marker"));
    // The middle of the marker's height of 50, in the coordinates of the option, which must be
    // half of the option's height however many lines there are.
    const qreal markerCentre = marker->mapToItem(longOption, QPointF(0, 25)).y();
    QCOMPARE(markerCentre, longOption->height() / 2);
}

void TestControlsView::questionOption_tapKeysAndAccessibleClickButNeverCheck()
{
    QQuickItem *option =
        show("QuestionOption { width: 400; text: \"Rome\" }", QSize(420, 100), {10, 10});
    QVERIFY(option);
    QSignalSpy clicked(option, SIGNAL(clicked()));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(option);
    QVERIFY(iface && iface->actionInterface());

    // Every way of choosing asks the screen; the mark only follows isSelected.
    click(option, QPointF(200, 35));
    QCOMPARE(clicked.count(), 1);
    _window->requestActivate();
    QTest::keyClick(_window.get(), Qt::Key_Tab);
    QTRY_VERIFY(option->hasActiveFocus());
    QTest::keyClick(_window.get(), Qt::Key_Space);
    QCOMPARE(clicked.count(), 2);
    QTest::keyClick(_window.get(), Qt::Key_Return);
    QCOMPARE(clicked.count(), 3);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 4);
    // After four clicks the option is still unmarked: a click alone does not change its state.
    QVERIFY(!option->property("checked").toBool());
    QVERIFY(!iface->state().checked);

    // Stands in for the screen's answer to a click. The mark and the accessible state must both
    // follow it.
    option->setProperty("isSelected", true);
    QVERIFY(option->property("checked").toBool());
    QVERIFY(iface->state().checked);
    // A tap on a chosen option reports a click too, but must not take the mark away.
    click(option, QPointF(200, 35));
    QCOMPARE(clicked.count(), 5);
    QVERIFY(option->property("checked").toBool());
}

// --- ScreenHeader ------------------------------------------------------------------

void TestControlsView::screenHeader_iconAsksToGoBack()
{
    QQuickItem *header = show("ScreenHeader { iconPath: \"assets/icons/back.png\"; "
                              "title: \"Quiz History\" }",
                              QSize(400, 100));
    QVERIFY(header);
    // The header only asks; the screen goes back through its own guarded way back.
    QSignalSpy backRequested(header, SIGNAL(backRequested()));

    auto *icon = header->findChild<QQuickItem *>(QStringLiteral("backIcon"));
    auto *title = header->findChild<QQuickItem *>(QStringLiteral("title"));
    QVERIFY(icon && title);
    // The icon is 80 x 60 and is shown 40 wide, so keeping its proportions gives a height of 30.
    QCOMPARE(icon->size(), QSizeF(40, 30));
    // The title follows the icon at once; 10 above and below the taller of the two.
    QCOMPARE(title->mapToItem(header, QPointF(0, 0)).x(), 40.0);
    // The title's height depends on the font, so the expected height is worked out from whichever
    // of the two is taller.
    QCOMPARE(header->implicitHeight(), std::max(30.0, title->height()) + 20);
    QCOMPARE(title->property("color").value<QColor>(), QColor(0xFFBE2020u));
    QCOMPARE(title->property("font").value<QFont>().pixelSize(), 28);
    QCOMPARE(title->property("font").value<QFont>().family(), ThemeHelper::fontFamily());

    // The title is not part of the way back: a tap on it must leave the count at 0.
    click(title, QPointF(title->width() / 2, title->height() / 2));
    QCOMPARE(backRequested.count(), 0);
    click(icon, QPointF(20, 15));
    QCOMPARE(backRequested.count(), 1);

    _window->requestActivate();
    // Tab has to reach the icon, the header's only control in this window, before the keys can
    // work.
    QTest::keyClick(_window.get(), Qt::Key_Tab);
    QTRY_VERIFY(icon->hasActiveFocus());
    QTest::keyClick(_window.get(), Qt::Key_Return);
    QCOMPARE(backRequested.count(), 2);
    QTest::keyClick(_window.get(), Qt::Key_Space);
    QCOMPARE(backRequested.count(), 3);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(icon);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Back"));
    // The accessible press takes the same way as the tap and the keys and brings the count to 4.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(backRequested.count(), 4);
}

// --- ListCard ----------------------------------------------------------------------

void TestControlsView::listCard_tapKeysAndAccessibility()
{
    QQuickItem *card = show("ListCard { width: 300; height: 80; radius: 30; text: \"Science\" }",
                            QSize(340, 120), {20, 20});
    QVERIFY(card);
    QSignalSpy clicked(card, SIGNAL(clicked()));

    // A white card with rounded corners: the corner itself stays clear.
    const QImage image = grab();
    QVERIFY(isWhite(image.pixelColor(card->mapToScene(QPointF(150, 40)).toPoint())));
    // A white card on white would hide its own shape. On black, the middle must still be white,
    // while the corner shows the window through.
    _window->setColor(Qt::black);
    const QImage onBlack = grab();
    QVERIFY(isWhite(onBlack.pixelColor(card->mapToScene(QPointF(150, 40)).toPoint())));
    // With a radius of 30, the point (1, 1) is about 41 from the centre of the corner's arc, well
    // outside the card, so the black must be unmixed.
    QCOMPARE(onBlack.pixelColor(card->mapToScene(QPointF(1, 1)).toPoint()), QColor(Qt::black));

    click(card, QPointF(150, 40));
    QCOMPARE(clicked.count(), 1);
    _window->requestActivate();
    QTest::keyClick(_window.get(), Qt::Key_Tab);
    QTRY_VERIFY(card->hasActiveFocus());
    // Three keys, one click each: the count goes from 1 to 4.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(_window.get(), key);
    QCOMPARE(clicked.count(), 4);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
    QVERIFY(iface);
    // A button: Qt lists "Press" first for it, where a list item that takes Tab would list
    // "SetFocus" first, and assistive tools take the first action.
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Science"));
    QVERIFY(iface->state().focusable);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
    // The action must not be listed twice either, as it could be if both the control and its base
    // type offered it.
    QCOMPARE(actions->actionNames().count(QAccessibleActionInterface::pressAction()), 1);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 5);
}

// --- Zoom --------------------------------------------------------------------------

void TestControlsView::setZoom(int percent)
{
    QSettings store(_assets.filePath(QStringLiteral("zoom.ini")), QSettings::IniFormat);
    store.setValue(QLatin1String(AppSettings::zoomKey), percent);
    AppSettings::instance()->load(&store);
    // Stops a test from going on quietly at another zoom, should the value not be taken as it is.
    QCOMPARE(AppSettings::instance()->zoomPercent(), percent);
}

namespace {

// Every painted item under `item`.
void paintedItems(QQuickItem *item, QList<QQuickPaintedItem *> &found)
{
    if (auto *painted = qobject_cast<QQuickPaintedItem *>(item))
        found.append(painted);
    for (QQuickItem *child : item->childItems())
        paintedItems(child, found);
}

// The control in QML, inside the zoom as the root draws the pages.
QByteArray zoomed(const QByteArray &control)
{
    // Scaling from the top-left corner keeps the origin in place, so a point (x, y) of the control
    // lands at (x, y) times the zoom. The scale is a binding, so a later setZoom() also resizes
    // what is already shown.
    return "Item { scale: Zoom.factor; transformOrigin: Item.TopLeft\n" + control + "\n}";
}

} // namespace

// Each control with painted parts makes their pictures at the size they are shown at, and
// again when the zoom changes, so that their edges stay as sharp as the text.
void TestControlsView::zoom_paintedPartsAreMadeAtTheShownSize_data()
{
    QTest::addColumn<QByteArray>("qml");
    // How many painted items the control contains. A change in that number fails the test, so no
    // part goes unmeasured.
    QTest::addColumn<int>("parts");
    QTest::newRow("DiscoButton, outlined") << buttonQml({130, 50}, false, "label: \"Cancel\"") << 1;
    QTest::newRow("DiscoButton, filled") << buttonQml({150, 50}, true, "label: \"Next\"") << 1;
    QTest::newRow("QuestionOption")
        << QByteArray("QuestionOption { width: 300; isSelected: true; text: \"Paris\" }") << 1;
    QTest::newRow("QuestionCheckOption")
        << QByteArray("QuestionCheckOption { width: 300; text: \"Mars\" }") << 1;
    QTest::newRow("ChoiceButton") << QByteArray(
                                         "ChoiceButton { checked: true; text: \"No time limit\" }")
                                  << 2;
    QTest::newRow("CheckOption") << QByteArray("CheckOption { text: \"Announce\" }") << 1;
    QTest::newRow("TimeIndicator")
        << QByteArray("TimeIndicator { totalTime: 20; timeLeft: 7 }") << 2;
}

void TestControlsView::zoom_paintedPartsAreMadeAtTheShownSize()
{
    QFETCH(QByteArray, qml);
    QFETCH(int, parts);
    QQuickItem *root = show(zoomed(qml), QSize(800, 300), {10, 10});
    QVERIFY(root);
    QList<QQuickPaintedItem *> painted;
    // Collected once, before the zoom changes: the same items must adapt, without being made anew.
    paintedItems(root, painted);
    QCOMPARE(painted.size(), parts);

    // Ends with a step down, so that a picture made for a larger size has to be made again too and
    // is not just kept.
    for (const int percent : {100, 150, 200, 125}) {
        setZoom(percent);
        for (QQuickPaintedItem *item : std::as_const(painted)) {
            // The size on screen, with the scale of the surrounding Item included.
            const QSizeF shown = item->mapRectToScene(QRectF(QPointF(), item->size())).size();
            // An empty texture size means that a painted item uses its own size for the picture,
            // so that size is compared instead of zero.
            const QSize made =
                item->textureSize().isEmpty() ? item->size().toSize() : item->textureSize();
            // A difference below one pixel is rounding: 130 at 125% is 162.5, and both 162 and 163
            // pass.
            QVERIFY2(qAbs(made.width() - shown.width()) < 1 &&
                         qAbs(made.height() - shown.height()) < 1,
                     qPrintable(QStringLiteral("at %1%: %2 shown at %3x%4 is made at %5x%6")
                                    .arg(percent)
                                    .arg(QString::fromLatin1(item->metaObject()->className()))
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(made.width())
                                    .arg(made.height())));
        }
    }
}

// A box drawn after a change of zoom has its border, inside and rounded corners where the
// zoom puts them, a pixel sharp.
void TestControlsView::zoom_paintedBoxDrawnAtTheZoom()
{
    QQuickItem *root =
        show(zoomed("PaintedBox { x: 10; y: 10; width: 40; height: 40; radius: 20; "
                    "color: \"#673AB7\"; borderWidth: 4; borderColor: \"#E7073F\" }"),
             QSize(140, 140));
    QVERIFY(root);
    auto *box = root->findChild<PaintedBox *>();
    QVERIFY(box);
    const QColor fill(0xFF673AB7u), border(0xFFE7073Fu);
    // Drawn larger and then smaller again, so the box must be drawn anew in both directions.
    for (const int percent : {100, 200, 150}) {
        setZoom(percent);
        const qreal zoom = percent / 100.0;
        const QImage image = grab();
        // Holds because the zoom scales from the window's corner: at 200% the centre is at (60,
        // 60).
        const QPointF centre = QPointF(30, 30) * zoom;
        const auto at = [&](qreal dx, qreal dy) {
            return image.pixelColor((centre + QPointF(dx, dy)).toPoint());
        };
        const QString where = QStringLiteral("at %1%").arg(percent);
        // Along the horizontal through the centre: the border is 4 × zoom pixels wide, with a
        // pixel at most of blending on each side, and nothing outside the circle.
        int solidBorder = 0, between = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, int(centre.y()));
            // Each pixel of the row is sorted as border, fill, white or, when it is none of these,
            // as blended.
            solidBorder += distance(c, border) <= 8;
            between += distance(c, border) > 8 && distance(c, fill) > 8 && !isWhite(c);
        }
        // The row crosses the border twice, so 8, 16 and 12 pixels are expected at 100%, 200% and
        // 150%, give or take 2.
        QVERIFY2(qAbs(solidBorder - 2 * 4 * zoom) <= 2,
                 qPrintable(where + QStringLiteral(": %1 pixels of border").arg(solidBorder)));
        // Two crossings with an inner and an outer edge each make four places where one pixel may
        // be blended. A picture merely stretched to the zoom would blur over more.
        QVERIFY2(between <= 4, qPrintable(where + QStringLiteral(": %1 blended").arg(between)));
        QVERIFY2(distance(at(0, 0), fill) <= 2, qPrintable(where));
        // The border runs from 16 to 20 away from the centre, so 18 is the middle of it at any
        // zoom.
        QVERIFY2(distance(at(0, -18 * zoom), border) <= 2, qPrintable(where));
        // The corner of the box's square lies outside the circle.
        QVERIFY2(isWhite(at(-19 * zoom, -19 * zoom)), qPrintable(where));
    }
}

// Windows are shown here, so a full GUI application is needed.
QTEST_MAIN(TestControlsView)
#include "tst_controls_view.moc"
