import QtQuick
import QtQuick.Controls

// The yardstick that draws what the app must draw: the same window as the empty one,
// showing only what the app's first frame shows (the splash background cut to the
// window and its shape picture, whose title ribbon carries the app's name) and one
// text in the app's font, as the home screen's first text needs it. Both pictures
// load as the page is made, so the first frame shows them.
ApplicationWindow {
    id: window

    // The size at which the background covers the window, and its cut, in its pixels at
    // that size (worked out by the program from the picture's header).
    required property int backgroundWidth
    required property int backgroundHeight
    required property rect backgroundCut

    visible: true
    width: 1200
    height: 900

    StackView {
        objectName: "pageStack"
        anchors.fill: parent
        initialItem: Item {
            Image {
                objectName: "background"
                anchors.fill: parent
                source: "qrc:/assets/images/SplashScreen.bg.png"
                sourceSize.width: window.backgroundWidth
                sourceSize.height: window.backgroundHeight
                sourceClipRect: window.backgroundCut
                fillMode: Image.PreserveAspectCrop
                cache: false
                clip: true
            }
            Image {
                objectName: "shape"
                anchors.centerIn: parent
                source: "qrc:/assets/images/SplashScreen.shape.png"
                cache: false
            }
            Text {
                objectName: "text"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 40
                text: "Brainhop"
                font.family: "Baloo"
                font.pixelSize: 28
                color: "white"
            }
        }
    }
}
