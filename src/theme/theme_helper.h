#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One style of the type scale. Sizes are logical pixels (font.pixelSize in a view).
struct TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily)
    Q_PROPERTY(qreal fontSize MEMBER fontSize)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QFont font READ font)

public:
    QString fontFamily;
    qreal fontSize = 0;
    QColor color;

    QFont font() const;

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// The colour roles of the theme; the names follow the usual scheme roles.
struct ColorScheme {
    Q_GADGET
    QML_VALUE_TYPE(colorScheme)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor onBackground MEMBER onBackground)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor primaryVariant MEMBER primaryVariant)
    Q_PROPERTY(QColor secondaryVariant MEMBER secondaryVariant)

public:
    bool isDark = false;
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor background;
    QColor onBackground;
    QColor surface;
    QColor onSurface;
    QColor primaryVariant;
    QColor secondaryVariant;

    friend bool operator==(const ColorScheme &, const ColorScheme &) = default;
};

// The whole application theme as one value, so that two builds can be compared.
struct ThemeData {
    Q_GADGET
    QML_VALUE_TYPE(themeData)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily)
    Q_PROPERTY(QColor primaryColor MEMBER primaryColor)
    Q_PROPERTY(QList<QColor> primarySwatch MEMBER primarySwatch)
    Q_PROPERTY(QColor textColor MEMBER textColor)
    Q_PROPERTY(ColorScheme colorScheme MEMBER colorScheme)
    Q_PROPERTY(TextStyle displayLarge MEMBER displayLarge)
    Q_PROPERTY(TextStyle displayMedium MEMBER displayMedium)
    Q_PROPERTY(TextStyle displaySmall MEMBER displaySmall)
    Q_PROPERTY(TextStyle headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(TextStyle headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(TextStyle headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(TextStyle titleLarge MEMBER titleLarge)
    Q_PROPERTY(TextStyle titleMedium MEMBER titleMedium)
    Q_PROPERTY(TextStyle titleSmall MEMBER titleSmall)
    Q_PROPERTY(TextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(TextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(TextStyle bodySmall MEMBER bodySmall)
    Q_PROPERTY(TextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(TextStyle labelMedium MEMBER labelMedium)
    Q_PROPERTY(TextStyle labelSmall MEMBER labelSmall)

public:
    QString fontFamily;
    // The theme's own primary colour: the main shade of the swatch below.
    QColor primaryColor;
    // Shades 50, 100, 200, ..., 900.
    QList<QColor> primarySwatch;
    // Colour of every text style that does not name its own.
    QColor textColor;
    ColorScheme colorScheme;
    TextStyle displayLarge;
    TextStyle displayMedium;
    TextStyle displaySmall;
    TextStyle headlineLarge;
    TextStyle headlineMedium;
    TextStyle headlineSmall;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle titleSmall;
    TextStyle bodyLarge;
    TextStyle bodyMedium; // the default text
    TextStyle bodySmall;
    TextStyle labelLarge;
    TextStyle labelMedium;
    TextStyle labelSmall;

    friend bool operator==(const ThemeData &, const ThemeData &) = default;
};

// The theme and the application's own two colours. Everything is constant; the
// views read it through the singleton, C++ through the static accessors.
class ThemeHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor brandColor READ brandColor CONSTANT)
    Q_PROPERTY(QColor accentColor READ accentColor CONSTANT)
    Q_PROPERTY(QColor swatchColor READ swatchColor CONSTANT)
    Q_PROPERTY(QColor textColor READ textColor CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

    // Colour scheme roles the views use, flat for short bindings.
    Q_PROPERTY(QColor schemePrimary READ schemePrimary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)

    // The application's own colours, outside the scheme.
    Q_PROPERTY(QColor buttonColor READ buttonColor CONSTANT)
    Q_PROPERTY(QColor cardColor READ cardColor CONSTANT)
    Q_PROPERTY(QColor cardTextColor READ cardTextColor CONSTANT)
    Q_PROPERTY(QColor inkColor READ inkColor CONSTANT)
    Q_PROPERTY(QColor optionRingColor READ optionRingColor CONSTANT)
    Q_PROPERTY(QColor drawerHeaderColor READ drawerHeaderColor CONSTANT)
    Q_PROPERTY(QColor dividerColor READ dividerColor CONSTANT)
    Q_PROPERTY(QColor pressedTint READ pressedTint CONSTANT)
    Q_PROPERTY(QColor lightPressedTint READ lightPressedTint CONSTANT)
    Q_PROPERTY(QColor focusTint READ focusTint CONSTANT)
    Q_PROPERTY(QColor raisedEdgeColor READ raisedEdgeColor CONSTANT)
    Q_PROPERTY(QColor rightColor READ rightColor CONSTANT)
    Q_PROPERTY(QColor wrongColor READ wrongColor CONSTANT)
    // The height an option's picture is decoded at (twice the most it is shown at), the same
    // wherever it is decoded, so that Qt's picture cache finds a picture decoded ahead.
    Q_PROPERTY(int optionPictureDecodedHeight READ optionPictureDecodedHeight CONSTANT)

    // The type scale, flat: sizes in logical pixels and their colours.
    Q_PROPERTY(qreal displayMedium READ displayMedium CONSTANT)
    Q_PROPERTY(qreal displaySmall READ displaySmall CONSTANT)
    Q_PROPERTY(qreal headlineMedium READ headlineMedium CONSTANT)
    Q_PROPERTY(qreal headlineSmall READ headlineSmall CONSTANT)
    Q_PROPERTY(qreal titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(qreal bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(qreal bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(QColor displayMediumColor READ displayMediumColor CONSTANT)
    Q_PROPERTY(QColor displaySmallColor READ displaySmallColor CONSTANT)
    Q_PROPERTY(QColor headlineMediumColor READ headlineMediumColor CONSTANT)
    Q_PROPERTY(QColor headlineSmallColor READ headlineSmallColor CONSTANT)

public:
    using QObject::QObject;

    // A new theme value on every call, always with the same content.
    Q_INVOKABLE static ThemeData getThemeData();

    // The application's own green (bars, badges, the home screen's labels) and red.
    static QColor brandColor();
    static QColor accentColor();
    // The theme's primary colour, the main shade of its swatch (a chosen answer, dialog
    // buttons); not the colour scheme's primary role (schemePrimary).
    static QColor swatchColor() { return getThemeData().primaryColor; }
    static QColor textColor() { return getThemeData().textColor; }
    static QString fontFamily();

    // Registers the shipped font files, once; later calls do nothing. Text drawn
    // before it falls back to the system's fonts.
    static void loadFonts();
    // Registers every font file (*.ttf, *.otf) in `folder` and returns the
    // families they hold. A file that does not load is warned about and skipped.
    static QStringList registerFonts(const QString &folder = QStringLiteral(":/assets/fonts"));

    static QColor schemePrimary() { return getThemeData().colorScheme.primary; }
    static QColor onPrimary() { return getThemeData().colorScheme.onPrimary; }
    static QColor secondary() { return getThemeData().colorScheme.secondary; }
    static QColor surface() { return getThemeData().colorScheme.surface; }

    // The blob of a DiscoButton.
    static QColor buttonColor();
    // The white cards and boxes that lists and the quiz screen set on the background.
    static QColor cardColor() { return surface(); }
    // The name on a category card, a little softer than black.
    static QColor cardTextColor();
    // Plain black text: the home screen's text button and a quiz card's badge.
    static QColor inkColor();
    // The ring of an answer's round marker.
    static QColor optionRingColor();
    // The band at the top of the drawer; its texts take onPrimary.
    static QColor drawerHeaderColor();
    static QColor dividerColor();
    // Held drawer entries, and the lighter tint of the held text button on home.
    static QColor pressedTint();
    static QColor lightPressedTint();
    // A drawer entry with keyboard focus: the secondary colour, faint.
    static QColor focusTint();
    // The darker edge below a raised button.
    static QColor raisedEdgeColor();
    // A right and a wrong answer, beside a mark and a word, never alone: dark enough to read
    // on the white cards.
    static QColor rightColor() { return QColor(0xFF2E7D32); }
    static QColor wrongColor() { return QColor(0xFFC62828); }
    static int optionPictureDecodedHeight() { return 240; }

    static qreal displayMedium() { return getThemeData().displayMedium.fontSize; }
    static qreal displaySmall() { return getThemeData().displaySmall.fontSize; }
    static qreal headlineMedium() { return getThemeData().headlineMedium.fontSize; }
    static qreal headlineSmall() { return getThemeData().headlineSmall.fontSize; }
    static qreal titleLarge() { return getThemeData().titleLarge.fontSize; }
    static qreal bodyLarge() { return getThemeData().bodyLarge.fontSize; }
    static qreal bodyMedium() { return getThemeData().bodyMedium.fontSize; }
    static QColor displayMediumColor() { return getThemeData().displayMedium.color; }
    static QColor displaySmallColor() { return getThemeData().displaySmall.color; }
    static QColor headlineMediumColor() { return getThemeData().headlineMedium.color; }
    static QColor headlineSmallColor() { return getThemeData().headlineSmall.color; }
};
