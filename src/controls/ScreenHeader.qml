import QtQuick
import Brainhop

// A back icon that asks to close the screen, followed by the screen's title.
Item {
    id: root

    property string iconPath
    property string title

    // The back icon was pressed (tap, Space, Enter, accessibility press); the screen
    // goes back through its guarded way back.
    signal backRequested()

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 2 * margin

    readonly property real margin: 10

    Row {
        id: row
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter

        Image {
            id: backIcon
            objectName: "backIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : width
            source: Assets.url(root.iconPath)
            fillMode: Image.PreserveAspectFit
            activeFocusOnTab: true

            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Back")
            Accessible.focusable: true
            Accessible.onPressAction: root.backRequested()

            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                        || event.key === Qt.Key_Enter) {
                    event.accepted = true
                    if (!event.isAutoRepeat)
                        root.backRequested()
                }
            }

            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                visible: backIcon.activeFocus
                radius: 6
                color: "transparent"
                border.width: 2
                border.color: ThemeHelper.secondary
            }

            MouseArea {
                anchors.fill: parent
                onClicked: root.backRequested()
            }
        }

        Text {
            objectName: "title"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            color: ThemeHelper.headlineMediumColor
            font.family: ThemeHelper.fontFamily
            font.pixelSize: ThemeHelper.headlineMedium
        }
    }
}
