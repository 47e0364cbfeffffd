#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The theme: its colours, its type scale and the application's own two colours, each said
// once. Everything is constant; the views read it through the singleton, C++ through the static
// accessors.
class ThemeHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor brandColor READ brandColor CONSTANT)
    Q_PROPERTY(QColor accentColor READ accentColor CONSTANT)
    Q_PROPERTY(QColor swatchColor READ swatchColor CONSTANT)
    Q_PROPERTY(QColor textColor READ textColor CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

    // The colour scheme's roles, as the usual scheme names them.
    Q_PROPERTY(QColor background READ background CONSTANT)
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

    // The type scale: sizes in logical pixels (font.pixelSize) and their colours.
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

    // The application's own green (bars, badges, the home screen's labels) and red.
    static QColor brandColor();
    static QColor accentColor();
    // The theme's primary colour, the main shade of its deep purple (a chosen answer, dialog
    // buttons); not the colour scheme's primary role (schemePrimary).
    static QColor swatchColor();
    // Every text whose style names no colour of its own.
    static QColor textColor();
    static QString fontFamily();

    // Registers the shipped font files, once; later calls do nothing. Text drawn
    // before it falls back to the system's fonts.
    static void loadFonts();
    // Registers every font file (*.ttf, *.otf) in `folder` and returns the
    // families they hold. A file that does not load is warned about and skipped.
    static QStringList registerFonts(const QString &folder = QStringLiteral(":/assets/fonts"));

    static QColor background();
    static QColor schemePrimary();
    static QColor onPrimary();
    static QColor secondary();
    static QColor surface();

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
    static QColor rightColor();
    static QColor wrongColor();
    static int optionPictureDecodedHeight() { return 240; }

    // The usual type scale; of its styles, display small and headline medium take the accent
    // colour, the others the text colour.
    static qreal displayMedium() { return 45; }
    static qreal displaySmall() { return 36; }
    static qreal headlineMedium() { return 28; }
    static qreal headlineSmall() { return 24; }
    static qreal titleLarge() { return 22; }
    static qreal bodyLarge() { return 16; }
    // The default text.
    static qreal bodyMedium() { return 14; }
    static QColor displayMediumColor() { return textColor(); }
    static QColor displaySmallColor() { return accentColor(); }
    static QColor headlineMediumColor() { return accentColor(); }
    static QColor headlineSmallColor() { return textColor(); }
};
