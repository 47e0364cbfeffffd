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

} // namespace

QColor ThemeHelper::brandColor()
{
    return argb(0xFF58C058);
}

QColor ThemeHelper::accentColor()
{
    return argb(0xFFBE2020);
}

QColor ThemeHelper::swatchColor()
{
    // Shade 500 of the deep purple swatch.
    return argb(0xFF673AB7);
}

QColor ThemeHelper::textColor()
{
    return argb(0xDD000000);
}

QColor ThemeHelper::background()
{
    return argb(0xFFFFFFFF);
}

QColor ThemeHelper::schemePrimary()
{
    return argb(0xFFF7F6F8);
}

QColor ThemeHelper::onPrimary()
{
    return argb(0xFFFFFFFF);
}

QColor ThemeHelper::secondary()
{
    return argb(0xFF009688);
}

QColor ThemeHelper::surface()
{
    return argb(0xFFFFFFFF);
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

QColor ThemeHelper::rightColor()
{
    return argb(0xFF2E7D32);
}

QColor ThemeHelper::wrongColor()
{
    return argb(0xFFC62828);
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
