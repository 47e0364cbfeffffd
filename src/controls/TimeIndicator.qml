import QtQuick
import Brainhop

// The countdown bar: a white rounded frame holding a red bar as long as the share of
// the time left. More time than the total draws the bar past the frame.
Item {
    id: root

    property int totalTime: 1
    property real frameWidth: 300
    property real frameHeight: 25
    property int timeLeft: 0
    property real borderWidth: 4

    implicitWidth: frameWidth
    implicitHeight: frameHeight

    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Time left")
    // Assistive tools read the seconds from the description: a progress bar's value
    // is not offered through Qt Quick's accessibility interface.
    Accessible.description: qsTr("%1 of %2 seconds").arg(Math.max(0, timeLeft))
                                                      .arg(Math.max(0, totalTime))

    // Painted, so that the round ends stay as sharp as the text at any zoom.
    PaintedBox {
        id: frame
        width: root.frameWidth
        height: root.frameHeight
        radius: root.frameHeight / 2
        color: "white"
        borderWidth: root.borderWidth
        borderColor: ThemeHelper.brandColor
    }

    PaintedBox {
        id: bar
        objectName: "bar"
        x: root.borderWidth
        y: root.borderWidth
        width: TimeIndicatorGeometry.barWidth(root.timeLeft, root.totalTime, root.frameWidth,
                                              root.borderWidth)
        height: root.frameHeight - 2 * root.borderWidth
        visible: width > 0
        radius: root.frameHeight / 2
        color: ThemeHelper.accentColor
    }
}
