import QtQuick
import Brainhop

// The shared screen background: the picture scaled to cover the box, centred,
// with the overflow cut off. In the window as it opens, the picture comes made
// ahead at the page's size, all of it that is drawn (see SplashPictures); pages
// share the decoded picture. Sized by bindings, not anchors, for the reason the
// splash screen's background is (see SplashScreen.qml).
Image {
    width: parent.width
    height: parent.height
    source: Assets.pageBackground(width, height, Screen.devicePixelRatio, Zoom.factor)
    fillMode: Image.PreserveAspectCrop
    horizontalAlignment: Image.AlignHCenter
    verticalAlignment: Image.AlignVCenter
    clip: true
    opacity: 1
    scale: 1
}
