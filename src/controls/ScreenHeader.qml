import QtQuick
import QtQuick.Templates as T
import Brainhop

// A back icon followed by the screen's title. The icon asks to go back; the screen
// decides whether it may.
Item {
    id: root

    property string iconPath
    property string title

    // A tap on the back icon, Space, Enter or an assistive press.
    signal backRequested()

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 2 * margin

    readonly property real margin: 10

    Row {
        id: row
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter

        T.AbstractButton {
            id: backIcon
            objectName: "backIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: contentItem.implicitWidth > 0
                    ? width * contentItem.implicitHeight / contentItem.implicitWidth
                    : width
            focusPolicy: Qt.TabFocus
            onClicked: root.backRequested()

            // Made here so that the accessible interface and its press exist before a screen
            // reader turns accessibility on: Qt 6.4's templates offer neither until then.
            Accessible.name: qsTr("Back")
            // Qt lists "Press" for the role and calls this for it; a handler in Accessible
            // would list "Press" a second time.
            function accessiblePressAction() {
                clicked()
            }

            Keys.forwardTo: [enterKey]
            EnterKey {
                id: enterKey
                button: backIcon
            }

            contentItem: Image {
                source: Assets.url(root.iconPath)
                fillMode: Image.PreserveAspectFit
                // In a mirrored layout the way back is to the right.
                mirror: backIcon.LayoutMirroring.enabled
            }

            background: FocusRing {
                control: backIcon
                x: -3
                y: -3
                width: backIcon.width + 6
                height: backIcon.height + 6
                radius: 6
            }
        }

        ThemedText {
            objectName: "title"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            color: ThemeHelper.headlineMediumColor
            font.pixelSize: ThemeHelper.headlineMedium
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
}
