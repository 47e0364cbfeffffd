#pragma once

#include "screens/page_state.h"

#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The splash screen shows its pictures for a while, then puts a home page,
// built directly and not through the route table, in its own place.
class SplashScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    // The shape, served decoded ahead by SplashPictures.
    Q_PROPERTY(QUrl shapeSource READ shapeSource CONSTANT)

public:
    static constexpr std::chrono::milliseconds defaultDelay{4000};

    explicit SplashScreenState(QObject *parent = nullptr);

    // The delay of every splash screen started from now on (tests shorten it).
    static void setDelay(std::chrono::milliseconds delay);
    static std::chrono::milliseconds delay();

    // The one-shot timer, running from the start of the screen.
    const QTimer &timer() const { return _timer; }

    // The background, served by SplashPictures at the size of a page of `width`
    // by `height` on a screen of `devicePixelRatio`.
    Q_INVOKABLE static QUrl backgroundSource(qreal width, qreal height, qreal devicePixelRatio);
    static QUrl shapeSource();

protected:
    void start() override;
    // It replaces itself when its time is up, which it could not do while covered.
    bool settingsOpenOver() const override { return false; }

private:
    // The timer fired: the home page replaces the splash screen if it is still
    // the page on top; a covered or departed splash screen does nothing.
    void showHome();

    QTimer _timer;
};
