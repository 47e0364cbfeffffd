import QtQuick
import Brainhop

// Two pictures over the whole window; the state replaces the page by the home
// screen after the delay. Both come decoded ahead (see SplashPictures) and load
// synchronously, so the window's first frame already shows them. They are shown
// once: not kept in the picture cache, they are freed with the page. The
// background is asked for at the page's size, all of it that is drawn (made so
// ahead for the window as it opens), once the page has a size.
BrainhopPage {
    id: root

    pageState: SplashScreenState {
        id: pageState
        objectName: "splashState"
    }

    Image {
        id: splashBackground
        objectName: "splashBackground"
        // Sized by bindings, not anchors: anchors resolve while the picture item
        // completes, and a source set then is loaded twice.
        width: parent.width
        height: parent.height
        source: width > 0 && height > 0
                ? pageState.backgroundSource(width, height, Screen.devicePixelRatio) : ""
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
        width: Math.min(implicitWidth, root.width)
        height: Math.min(implicitHeight, root.height)
        source: pageState.shapeSource
        cache: false
        fillMode: Image.PreserveAspectFit
        // The logo carries the application's name: the splash screen's title.
        Accessible.role: Accessible.Heading
        Accessible.name: "Brainhop"
    }
}
