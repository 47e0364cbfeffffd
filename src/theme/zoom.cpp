/*
 * Keeps no zoom of its own: reads and steps go to the AppSettings singleton, whose change signal
 * is passed on as factorChanged, so bindings on factor read it again.
 */
#include "theme/zoom.h"

#include "data/app_settings.h"

Zoom::Zoom(QObject *parent) : QObject(parent)
{
    connect(AppSettings::instance(), &AppSettings::zoomPercentChanged, this, &Zoom::factorChanged);
}

Zoom *Zoom::create(QQmlEngine *, QJSEngine *)
{
    return new Zoom; // the engine owns it
}

qreal Zoom::factor()
{
    return AppSettings::instance()->zoomPercent() / 100.0;
}

void Zoom::zoomIn()
{
    AppSettings::instance()->zoomIn();
}

void Zoom::zoomOut()
{
    AppSettings::instance()->zoomOut();
}

void Zoom::reset()
{
    AppSettings::instance()->setZoomPercent(100);
}
