import QtQuick
import Brainhop

// The shared screen background: the picture scaled to cover the box, centred,
// with the overflow cut off. The file is the size drawn in the window as it
// opens (see SplashScreen.qml for why no sourceSize); pages share the decoded picture.
Image {
    anchors.fill: parent
    source: Assets.url("assets/images/back.png")
    fillMode: Image.PreserveAspectCrop
    horizontalAlignment: Image.AlignHCenter
    verticalAlignment: Image.AlignVCenter
    clip: true
    opacity: 1
    scale: 1
}
