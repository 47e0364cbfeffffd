#include "theme/theme_helper.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

TextStyle style(qreal size, const QColor &color)
{
    return TextStyle{ThemeHelper::fontFamily(), size, color};
}

} // namespace

QFont TextStyle::font() const
{
    QFont f(fontFamily);
    f.setPixelSize(qRound(fontSize));
    return f;
}

QColor ThemeHelper::brandColor()
{
    static const QColor color = argb(0xFF58C058);
    return color;
}

QColor ThemeHelper::accentColor()
{
    static const QColor color = argb(0xFFBE2020);
    return color;
}

QColor ThemeHelper::buttonColor()
{
    return argb(0xFF6758C0);
}

QColor ThemeHelper::cardTextColor()
{
    return argb(0xFF0E0D0C);
}

QColor ThemeHelper::inkColor()
{
    return argb(0xFF000000);
}

QColor ThemeHelper::optionRingColor()
{
    return argb(0xFFE7073F);
}

QColor ThemeHelper::drawerHeaderColor()
{
    return argb(0xFFB12222);
}

QColor ThemeHelper::dividerColor()
{
    return argb(0x1F000000);
}

QColor ThemeHelper::pressedTint()
{
    return argb(0x1F000000);
}

QColor ThemeHelper::lightPressedTint()
{
    return argb(0x14000000);
}

QColor ThemeHelper::focusTint()
{
    return argb(0x14009688);
}

QColor ThemeHelper::raisedEdgeColor()
{
    return argb(0x59000000);
}

QString ThemeHelper::fontFamily()
{
    return QStringLiteral("Baloo");
}

void ThemeHelper::loadFonts()
{
    // Fonts need the GUI; a state driven without one (its tests) draws no text.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    static const bool loaded = [] {
        registerFonts();
        return true;
    }();
    Q_UNUSED(loaded);
}

QStringList ThemeHelper::registerFonts(const QString &folder)
{
    QStringList families;
    const QDir dir(folder);
    // Chosen by suffix here rather than by name filters: those are matched as
    // regular expressions, and the engine behind them keeps about 0.5 MB resident
    // in a process that needs it for nothing else.
    const auto isFont = [](const QFileInfo &file) {
        return file.suffix().compare(QLatin1String("ttf"), Qt::CaseInsensitive) == 0 ||
               file.suffix().compare(QLatin1String("otf"), Qt::CaseInsensitive) == 0;
    };
    const auto files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        if (!isFont(file))
            continue;
        const int id = QFontDatabase::addApplicationFont(file.filePath());
        if (id < 0) {
            qWarning("Font file %s could not be loaded", qUtf8Printable(file.filePath()));
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
}

ThemeData ThemeHelper::getThemeData()
{
    ThemeData theme;
    theme.fontFamily = fontFamily();

    // Deep purple, shades 50 to 900; 500 is the main shade.
    theme.primarySwatch = {argb(0xFFEDE7F6), argb(0xFFD1C4E9), argb(0xFFB39DDB), argb(0xFF9575CD),
                           argb(0xFF7E57C2), argb(0xFF673AB7), argb(0xFF5E35B1), argb(0xFF512DA8),
                           argb(0xFF4527A0), argb(0xFF311B92)};
    theme.primaryColor = theme.primarySwatch.at(5);
    theme.textColor = argb(0xDD000000);

    ColorScheme &scheme = theme.colorScheme;
    scheme.isDark = false;
    scheme.primary = argb(0xFFF7F6F8);
    scheme.onPrimary = argb(0xFFFFFFFF);
    scheme.secondary = argb(0xFF009688);
    scheme.onSecondary = argb(0xFF000000);
    scheme.error = argb(0xFFB00020);
    scheme.onError = argb(0xFFFFFFFF);
    scheme.background = argb(0xFFFFFFFF);
    scheme.onBackground = argb(0xFF000000);
    scheme.surface = argb(0xFFFFFFFF);
    scheme.onSurface = argb(0xFF000000);
    scheme.primaryVariant = argb(0xFF3700B3);
    scheme.secondaryVariant = argb(0xFF018786);

    // The usual type scale; only display small and headline medium take the accent.
    const QColor text = theme.textColor;
    theme.displayLarge = style(57, text);
    theme.displayMedium = style(45, text);
    theme.displaySmall = style(36, accentColor());
    theme.headlineLarge = style(32, text);
    theme.headlineMedium = style(28, accentColor());
    theme.headlineSmall = style(24, text);
    theme.titleLarge = style(22, text);
    theme.titleMedium = style(16, text);
    theme.titleSmall = style(14, text);
    theme.bodyLarge = style(16, text);
    theme.bodyMedium = style(14, text);
    theme.bodySmall = style(12, text);
    theme.labelLarge = style(14, text);
    theme.labelMedium = style(12, text);
    theme.labelSmall = style(11, text);
    return theme;
}
