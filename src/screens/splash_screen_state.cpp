#include "screens/splash_screen_state.h"

#include "navigation/route_generator.h"
#include "screens/splash_pictures.h"
#include "theme/theme_helper.h"

namespace {

std::chrono::milliseconds configuredDelay = SplashScreenState::defaultDelay;

} // namespace

SplashScreenState::SplashScreenState(QObject *parent) : PageState(parent), _timer(this)
{
    _timer.setObjectName(QStringLiteral("splashDelay"));
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &SplashScreenState::showHome);
}

void SplashScreenState::setDelay(std::chrono::milliseconds delay)
{
    configuredDelay = delay;
}

std::chrono::milliseconds SplashScreenState::delay()
{
    return configuredDelay;
}

QUrl SplashScreenState::backgroundSource(qreal width, qreal height, qreal devicePixelRatio)
{
    return SplashPictures::backgroundUrl((QSizeF(width, height) * devicePixelRatio).toSize());
}

QUrl SplashScreenState::shapeSource()
{
    return SplashPictures::shapeUrl();
}

void SplashScreenState::start()
{
    _timer.start(configuredDelay);
}

void SplashScreenState::showHome()
{
    if (!onTop())
        return;
    // The start-up registers the fonts after the first frame; a splash shorter
    // than that first frame must not build text without them.
    ThemeHelper::loadFonts();
    replaceSelf(
        RouteGenerator::pageFor(RouteGenerator::screenUrl(QStringLiteral("HomeScreen.qml"))));
}
