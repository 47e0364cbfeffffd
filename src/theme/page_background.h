#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>

// Where the pages' shared background comes from. In the window as it opened, at
// a zoom of 1, it is made ahead at the page's size, all of it that is drawn, and
// served by the image provider `providerId` under `name`/WIDTHxHEIGHT (see
// SplashPictures); at any other size or zoom it is the picture itself, which a
// resized or zoomed window would otherwise have made anew at every step.
namespace PageBackground {

inline constexpr const char *assetPath = "assets/images/back.png";
inline constexpr const char *providerId = "splash";
inline constexpr const char *name = "pageBackground";

// The page size in device pixels the background is being made ahead for.
void setMadeAhead(QSize page);
QSize madeAhead();

// The provider's id of its picture `name` made for a page of `pixels` device
// pixels ("name/WIDTHxHEIGHT"), and the URL a view loads a picture of it under.
QString sizedId(const char *name, QSize pixels);
QUrl providerUrl(const QString &id);

// The URL under which a page of `page` (in its own units, on a screen of
// `devicePixelRatio`, drawn at `zoom`) loads the background; empty while the
// page has no size.
QUrl url(QSizeF page, qreal devicePixelRatio, qreal zoom);

} // namespace PageBackground
