import QtQuick
import QtQuick.Templates as T
import Brainhop

// The painted push button: a lopsided blob, filled with a shadow when active and
// outlined when not, with a label a little below its middle. It takes the blob's
// box plus a margin of 10 on every side; only the box answers a tap.
T.AbstractButton {
    id: root

    property string label
    property color labelColor: ThemeHelper.textColor
    property real labelFontSize: ThemeHelper.bodyMedium
    property color color: ThemeHelper.buttonColor
    property bool isActive: false
    property real buttonWidth: 150
    property real buttonHeight: 50

    readonly property real margin: 10

    implicitWidth: buttonWidth + 2 * margin
    implicitHeight: buttonHeight + 2 * margin
    padding: margin
    focusPolicy: Qt.TabFocus
    // The accessible name.
    text: label

    // Made here so that the accessible interface and its press exist before a screen
    // reader turns accessibility on: Qt 6.4's templates offer neither until then.
    Accessible.name: text
    // Qt lists "Press" for the role and calls this for it; a handler in Accessible
    // would list "Press" a second time.
    function accessiblePressAction() {
        clicked()
    }

    containmentMask: QtObject {
        function contains(point: point): bool {
            return point.x >= root.margin && point.x <= root.margin + root.buttonWidth
                    && point.y >= root.margin && point.y <= root.margin + root.buttonHeight
        }
    }

    Keys.forwardTo: [enterKey]
    EnterKey {
        id: enterKey
        button: root
    }

    // In the margin, around the blob's box, under the blob's shadow.
    background: FocusRing {
        control: root
        x: root.margin - 6
        y: root.margin - 6
        width: root.buttonWidth + 12
        height: root.buttonHeight + 12
        radius: 8
    }

    // The blob's box. A held press dims the button a little, inside its own box.
    contentItem: Item {
        opacity: root.down ? 0.8 : 1

        DiscoPainter {
            anchors.fill: parent
            anchors.margins: -bleed
            color: root.color
            isActive: root.isActive
        }

        ThemedText {
            objectName: "label"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: 0.575 * root.buttonHeight
            text: root.label
            color: root.labelColor
            font.pixelSize: root.labelFontSize
        }
    }
}
