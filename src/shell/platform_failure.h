#pragma once

#include <QString>

// Qt ends the process with qFatal (an abort) when the graphical application cannot open its
// platform, after warnings of its own and with advice to reinstall that helps nobody who
// merely has no display. While the application object is made, this holds Qt's platform
// messages back and turns such an end into one line that says what to do, and status 1:
//   brainhop: no display found (set DISPLAY or WAYLAND_DISPLAY)
// when the platform wanted is one that draws on a display (Qt's choice, xcb, wayland), with
// what was tried when DISPLAY or WAYLAND_DISPLAY is set; else Qt's reason, such as a plugin
// that does not exist, and the plugins there are. Made once, around the QGuiApplication.
class PlatformFailure {
public:
    // `platform`: the -platform given on the command line, empty when none was.
    explicit PlatformFailure(const QString &platform);
    // The messages held back are passed on, in order, when the application was made.
    ~PlatformFailure();
    PlatformFailure(const PlatformFailure &) = delete;
    PlatformFailure &operator=(const PlatformFailure &) = delete;

    // Whether a platform name (Qt's "name:options", or a list "a;b") wants a display: none
    // named (Qt picks xcb or wayland), or only xcb and wayland.
    static bool wantsDisplay(const QString &platform);
};
