import QtQuick
import Brainhop

// The painted push button: a lopsided blob, filled with a shadow when active and
// outlined when not, with a label a little below its middle. It takes the blob's
// box plus a margin of 10 on every side.
Item {
    id: root

    property string label
    property color labelColor: ThemeHelper.textColor
    property real labelFontSize: ThemeHelper.bodyMedium
    property color color: "#6758C0"
    property bool isActive: false
    property real buttonWidth: 150
    property real buttonHeight: 50

    // Once for every tap in the blob's box, and for Space, Enter or an assistive press.
    signal pressed()

    implicitWidth: buttonWidth + 2 * margin
    implicitHeight: buttonHeight + 2 * margin
    activeFocusOnTab: true

    readonly property real margin: 10

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.focusable: true
    Accessible.onPressAction: root.pressed()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                root.pressed()
        }
    }

    // The focus ring sits in the margin, around the blob's box.
    Rectangle {
        anchors.fill: box
        anchors.margins: -6
        visible: root.activeFocus
        radius: 8
        color: "transparent"
        border.width: 2
        border.color: ThemeHelper.secondary
    }

    Item {
        id: box
        x: root.margin
        y: root.margin
        width: root.buttonWidth
        height: root.buttonHeight
        // A held press dims the button a little, inside its own box.
        opacity: tapArea.pressed ? 0.8 : 1

        DiscoPainter {
            id: painter
            anchors.fill: parent
            anchors.margins: -bleed
            color: root.color
            isActive: root.isActive
        }

        Text {
            objectName: "label"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: 0.575 * root.buttonHeight
            text: root.label
            color: root.labelColor
            font.family: ThemeHelper.fontFamily
            font.pixelSize: root.labelFontSize
        }

        // A click counts however long the press is held.
        MouseArea {
            id: tapArea
            anchors.fill: parent
            onClicked: root.pressed()
        }
    }
}
