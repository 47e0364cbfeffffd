import QtQuick
import QtQuick.Controls

// The yardstick for start-up and memory: a Qt Quick window holding an empty
// page stack, and nothing else.
ApplicationWindow {
    visible: true
    width: 1200
    height: 900

    StackView {
        objectName: "pageStack"
        anchors.fill: parent
        initialItem: Item {}
    }
}
