/*
 * Pins the app's theme to fixed values, first through the C++ calls on ThemeHelper and then
 * through a small QML view that reads the same helper as a singleton. The colour and text style
 * checks take a ThemeData by value and compare its roles, swatch and fonts with literal numbers.
 * The QML check repeats some of those numbers, such as the swatch colour and the 24-pixel
 * headline, so a property that drifts from its C++ source fails here. It also builds the two
 * decorations and waits for the background picture to load.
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

// Links the statically built QML module into the test; without it the import of Brainhop in the
// inline view could not find its types.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

class TestShellTheme : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other tests, because a Quick Controls style has to be chosen before any
    // QML that uses the controls is loaded.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Basic")); }

    void sameThemeOnEveryCall()
    {
        const ThemeData first = ThemeHelper::getThemeData();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ThemeHelper::getThemeData(), first);
        QCOMPARE(ThemeHelper::brandColor(), ThemeHelper::brandColor());
    }

    void colours()
    {
        const ThemeData theme = ThemeHelper::getThemeData();
        // rgba() packs the channels as 0xAARRGGBB, so the leading FF also requires the colour to
        // be fully opaque.
        QCOMPARE(ThemeHelper::brandColor().rgba(), 0xFF58C058u);
        QCOMPARE(ThemeHelper::accentColor().rgba(), 0xFFBE2020u);
        QCOMPARE(theme.primaryColor.rgba(), 0xFF673AB7u);
        // A failed QCOMPARE returns from the test, so the size check keeps at(5) from reading past
        // the end of a short swatch.
        QCOMPARE(theme.primarySwatch.size(), 10);
        QCOMPARE(theme.primarySwatch.at(5), theme.primaryColor);

        const ColorScheme &s = theme.colorScheme;
        QVERIFY(!s.isDark);
        const QList<std::pair<QColor, QRgb>> roles = {
            {s.primary, 0xFFF7F6F8},        {s.onPrimary, 0xFFFFFFFF},
            {s.secondary, 0xFF009688},      {s.onSecondary, 0xFF000000},
            {s.error, 0xFFB00020},          {s.onError, 0xFFFFFFFF},
            {s.background, 0xFFFFFFFF},     {s.onBackground, 0xFF000000},
            {s.surface, 0xFFFFFFFF},        {s.onSurface, 0xFF000000},
            {s.primaryVariant, 0xFF3700B3}, {s.secondaryVariant, 0xFF018786},
        };
        // The loop stops at the first role that differs; the failure shows the two values but not
        // which role they belong to.
        for (const auto &[colour, expected] : roles)
            QCOMPARE(colour.rgba(), expected);

        // The brand, the swatch and the scheme's primary role: three distinct colours.
        QVERIFY(s.primary != theme.primaryColor);
        QVERIFY(theme.primaryColor != ThemeHelper::brandColor());
        QVERIFY(s.primary != ThemeHelper::brandColor());
    }

    void textStyles()
    {
        const ThemeData theme = ThemeHelper::getThemeData();
        const QList<TextStyle> all = {
            theme.displayLarge,   theme.displayMedium, theme.displaySmall, theme.headlineLarge,
            theme.headlineMedium, theme.headlineSmall, theme.titleLarge,   theme.titleMedium,
            theme.titleSmall,     theme.bodyLarge,     theme.bodyMedium,   theme.bodySmall,
            theme.labelLarge,     theme.labelMedium,   theme.labelSmall};
        for (const TextStyle &style : all) {
            QCOMPARE(style.fontFamily, QStringLiteral("Baloo"));
            QCOMPARE(style.font().family(), QStringLiteral("Baloo"));
            QVERIFY(style.fontSize > 0);
        }
        QCOMPARE(theme.fontFamily, QStringLiteral("Baloo"));

        // Only display small and headline medium take the accent colour.
        QCOMPARE(theme.displaySmall.color, ThemeHelper::accentColor());
        QCOMPARE(theme.headlineMedium.color, ThemeHelper::accentColor());
        // The list holds copies, so the two accent styles are recognised by value. Every style
        // that equals neither must carry the theme's plain text colour.
        for (const TextStyle &style : all) {
            if (style == theme.displaySmall || style == theme.headlineMedium)
                continue;
            QCOMPARE(style.color, theme.textColor);
        }

        // Display medium is the largest of the four that the result screen uses.
        QVERIFY(theme.displayMedium.fontSize > theme.displaySmall.fontSize);
        QVERIFY(theme.displaySmall.fontSize > theme.headlineMedium.fontSize);
        QVERIFY(theme.headlineMedium.fontSize > theme.headlineSmall.fontSize);
        QVERIFY(theme.headlineSmall.fontSize > theme.bodyMedium.fontSize);
        // pixelSize() gives -1 for a font sized in points, so this also requires the style to set
        // its size in pixels.
        QCOMPARE(theme.headlineSmall.font().pixelSize(), 24);
    }

    // What the views see through the singleton and the two decorations.
    void viewsSeeTheTheme()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // The source is inline, so the component is ready without waiting for a load, and the URL
        // serves as its base address. Items held in properties have no visual parent by
        // themselves; listing them in data makes them children of the 300 by 200 root. The Image
        // enum comparisons are made in QML, which leaves plain booleans for C++ to read.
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
                property themeData theme: ThemeHelper.getThemeData()
                property RoundBoxDeco plainBox: RoundBoxDeco {}
                property RoundBoxDeco bar: RoundBoxDeco { color: ThemeHelper.brandColor; radius: 10 }
                property FullScreenBackground background: FullScreenBackground {}
                data: [plainBox, bar, background]
                property bool cropped: background.fillMode === Image.PreserveAspectCrop
                property bool loaded: background.status === Image.Ready
            }
        )",
                          QUrl(QStringLiteral("qrc:/tst_shell_theme/View.qml")));
        // create() hands ownership to the caller and returns null on a QML error. Declared after
        // the engine, the view is destroyed before it.
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));

        QCOMPARE(view->property("brand").value<QColor>(), ThemeHelper::brandColor());
        QCOMPARE(view->property("accent").value<QColor>(), ThemeHelper::accentColor());
        QCOMPARE(view->property("swatch").value<QColor>().rgba(), 0xFF673AB7u);
        QCOMPARE(view->property("schemePrimary").value<QColor>().rgba(), 0xFFF7F6F8u);
        QCOMPARE(view->property("family").toString(), QStringLiteral("Baloo"));
        QCOMPARE(view->property("headlineSmall").toReal(), 24.0);
        QCOMPARE(view->property("headlineMediumColor").value<QColor>(), ThemeHelper::accentColor());
        QCOMPARE(view->property("theme").value<ThemeData>(), ThemeHelper::getThemeData());

        auto *plainBox = view->property("plainBox").value<QQuickItem *>();
        // plainBox overrides nothing, so these are the decoration's defaults: white, radius 15, no
        // border. The bar below sets its own colour and radius, and both must win over the
        // defaults.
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
        QCOMPARE(background->size(), QSizeF(300, 200));
        // The picture may still be loading when create() returns, so this runs the event loop
        // until it is ready or the wait times out. The source size is read only afterwards, as it
        // is not known before the load.
        QTRY_VERIFY(view->property("loaded").toBool());
        const QSize picture = background->property("sourceSize").toSize();
        QVERIFY2(picture.width() >= 256 && picture.height() >= 256,
                 "the background picture is too small to cover a screen");
    }
};

QTEST_MAIN(TestShellTheme)
#include "tst_shell_theme.moc"
