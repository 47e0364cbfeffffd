/*
 * Pins down the theme's colours, font sizes and family, then checks that QML code gets the same
 * values. The first two tests call ThemeHelper's static getters directly and compare them with
 * literals or with one another. The last one builds a small view in a QML engine and reads its
 * properties back, so it also covers the module import, the singleton and the default look of the
 * two decorations. The tests share no data, but the controls style is set before the first of them
 * runs.
 */
#include "theme/theme_helper.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Links in the statically built QML module; the import of Brainhop in the view below depends on
// it.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

class TestShellTheme : public QObject {
    Q_OBJECT

private slots:
    // Qt Quick Controls takes its style when it is first loaded, so this has to come before any
    // test creates QML.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Basic")); }

    void colours()
    {
        // The literals are 0xAARRGGBB, so the first byte is the opacity. Text is black at 0xDD,
        // 221 of 255 or about 87%; the focus tint is the secondary colour 009688 at 0x14, 20 of
        // 255 or about 8%.
        const QList<std::pair<QColor, QRgb>> roles = {
            {ThemeHelper::brandColor(), 0xFF58C058},  {ThemeHelper::accentColor(), 0xFFBE2020},
            {ThemeHelper::swatchColor(), 0xFF673AB7}, {ThemeHelper::textColor(), 0xDD000000},
            {ThemeHelper::background(), 0xFFFFFFFF},  {ThemeHelper::schemePrimary(), 0xFFF7F6F8},
            {ThemeHelper::onPrimary(), 0xFFFFFFFF},   {ThemeHelper::secondary(), 0xFF009688},
            {ThemeHelper::surface(), 0xFFFFFFFF},     {ThemeHelper::cardColor(), 0xFFFFFFFF},
            {ThemeHelper::buttonColor(), 0xFF6758C0}, {ThemeHelper::focusTint(), 0x14009688},
            {ThemeHelper::pressedTint(), 0x1F000000}, {ThemeHelper::rightColor(), 0xFF2E7D32},
            {ThemeHelper::wrongColor(), 0xFFC62828},
        };
        // rgba() keeps the alpha byte in the comparison; rgb() would report the translucent roles
        // as opaque.
        for (const auto &[colour, expected] : roles)
            QCOMPARE(colour.rgba(), expected);

        // The brand, the swatch and the scheme's primary role: three distinct colours.
        QVERIFY(ThemeHelper::schemePrimary() != ThemeHelper::swatchColor());
        QVERIFY(ThemeHelper::swatchColor() != ThemeHelper::brandColor());
        QVERIFY(ThemeHelper::schemePrimary() != ThemeHelper::brandColor());
    }

    void textStyles()
    {
        QCOMPARE(ThemeHelper::fontFamily(), QStringLiteral("Baloo"));
        // Only display small and headline medium take the accent colour.
        QCOMPARE(ThemeHelper::displaySmallColor(), ThemeHelper::accentColor());
        QCOMPARE(ThemeHelper::headlineMediumColor(), ThemeHelper::accentColor());
        QCOMPARE(ThemeHelper::displayMediumColor(), ThemeHelper::textColor());
        QCOMPARE(ThemeHelper::headlineSmallColor(), ThemeHelper::textColor());

        // Display medium is the largest of the four that the result screen uses.
        QVERIFY(ThemeHelper::displayMedium() > ThemeHelper::displaySmall());
        QVERIFY(ThemeHelper::displaySmall() > ThemeHelper::headlineMedium());
        QVERIFY(ThemeHelper::headlineMedium() > ThemeHelper::headlineSmall());
        QVERIFY(ThemeHelper::headlineSmall() > ThemeHelper::titleLarge());
        QVERIFY(ThemeHelper::titleLarge() > ThemeHelper::bodyLarge());
        QVERIFY(ThemeHelper::bodyLarge() > ThemeHelper::bodyMedium());
        // With the strict order above, these two values bound the sizes between them: title large
        // and body large must lie above 14 and below 24.
        QCOMPARE(ThemeHelper::headlineSmall(), 24.0);
        QCOMPARE(ThemeHelper::bodyMedium(), 14.0);
    }

    // What the views see through the singleton and the two decorations.
    void viewsSeeTheTheme()
    {
        // Declared before the component and the view so that it is destroyed after them; QML
        // objects must not outlive their engine.
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // The three decorations are held in properties, which alone does not make them children of
        // the root item; listing them in data does. The URL only serves as the base for the inline
        // source, which comes from this string.
        component.setData(R"(
            import QtQuick
            import Brainhop
            Item {
                width: 300; height: 200
                property color brand: ThemeHelper.brandColor
                property color accent: ThemeHelper.accentColor
                property color swatch: ThemeHelper.swatchColor
                property color schemePrimary: ThemeHelper.schemePrimary
                property string family: ThemeHelper.fontFamily
                property real headlineSmall: ThemeHelper.headlineSmall
                property color headlineMediumColor: ThemeHelper.headlineMediumColor
                property RoundBoxDeco plainBox: RoundBoxDeco {}
                property RoundBoxDeco bar: RoundBoxDeco { color: ThemeHelper.brandColor; radius: 10 }
                property FullScreenBackground background: FullScreenBackground {}
                data: [plainBox, bar, background]
                property bool cropped: background.fillMode === Image.PreserveAspectCrop
                property bool loaded: background.status === Image.Ready
            }
        )",
                          QUrl(QStringLiteral("qrc:/tst_shell_theme/View.qml")));
        // create() returns null when the source has errors, and errorString() then gives the
        // reason.
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));

        QCOMPARE(view->property("brand").value<QColor>(), ThemeHelper::brandColor());
        QCOMPARE(view->property("accent").value<QColor>(), ThemeHelper::accentColor());
        QCOMPARE(view->property("swatch").value<QColor>().rgba(), 0xFF673AB7u);
        QCOMPARE(view->property("schemePrimary").value<QColor>().rgba(), 0xFFF7F6F8u);
        QCOMPARE(view->property("family").toString(), QStringLiteral("Baloo"));
        QCOMPARE(view->property("headlineSmall").toReal(), 24.0);
        QCOMPARE(view->property("headlineMediumColor").value<QColor>(), ThemeHelper::accentColor());

        // Created without overrides, so these are the decoration's defaults: white, radius 15, no
        // border. The bar below sets its own colour and radius, which must win over them.
        auto *plainBox = view->property("plainBox").value<QQuickItem *>();
        QCOMPARE(plainBox->property("color").value<QColor>().rgba(), 0xFFFFFFFFu);
        QCOMPARE(plainBox->property("radius").toReal(), 15.0);
        QCOMPARE(plainBox->property("border").value<QObject *>()->property("width").toReal(), 0.0);
        auto *bar = view->property("bar").value<QQuickItem *>();
        QCOMPARE(bar->property("color").value<QColor>(), ThemeHelper::brandColor());
        QCOMPARE(bar->property("radius").toReal(), 10.0);

        // The background covers its box with the real picture, cropped, not stretched.
        auto *background = view->property("background").value<QQuickItem *>();
        QCOMPARE(background->property("source").toUrl(),
                 QUrl(QStringLiteral("qrc:/assets/images/back.png")));
        QVERIFY(view->property("cropped").toBool());
        // The view gives the background no size, so 300 by 200 shows that it follows its parent.
        QCOMPARE(background->size(), QSizeF(300, 200));
        // The picture may become ready later, so this runs the event loop until it does or the
        // time limit passes. The size is read only afterwards, since it may not be known sooner.
        QTRY_VERIFY(view->property("loaded").toBool());
        const QSize picture = background->property("sourceSize").toSize();
        QVERIFY2(picture.width() >= 256 && picture.height() >= 256,
                 "the background picture is too small to cover a screen");
    }
};

// Supplies main() with the application object that the QML items need. The moc include must follow
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestShellTheme)
#include "tst_shell_theme.moc"
