import QtQuick
import Brainhop

// Two pictures over the whole window; the state replaces the page by the home
// screen after the delay. Both come decoded ahead (see SplashPictures) and load
// synchronously, so the window's first frame already shows them. They are shown
// once: not kept in the picture cache, they are freed with the page. The
// background file is the size it is drawn at in the window as it opens, so it
// decodes as it is: a decoder asked for another size (sourceSize) decodes the
// whole picture and then scales it, which costs more than drawing it scaled.
BrainhopPage {
    id: splash

    pageState: SplashScreenState {
        id: pageState
        objectName: "splashState"
    }

    Image {
        id: splashBackground
        objectName: "splashBackground"
        anchors.fill: parent
        source: pageState.backgroundSource
        cache: false
        fillMode: Image.PreserveAspectCrop
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
        clip: true
    }

    // At its natural size, scaled down only on a smaller window.
    Image {
        id: splashShape
        objectName: "splashShape"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, splash.width)
        height: Math.min(implicitHeight, splash.height)
        source: pageState.shapeSource
        cache: false
        fillMode: Image.PreserveAspectFit
        // The logo carries the application's name: the splash screen's title.
        Accessible.role: Accessible.Heading
        Accessible.name: "Brainhop"
    }
}
