import QtQuick
import QtQuick.Layouts
import Brainhop

// One answer of a question: a round marker, filled when chosen, and the answer's text
// set to the right. The screen that shows it decides what a tap does; a keyboard or an
// assistive tool chooses it through `activated`.
Item {
    id: root

    property bool isSelected: false
    property string text

    signal activated()

    implicitWidth: row.implicitWidth + 2 * padding
    implicitHeight: row.implicitHeight + 2 * padding
    activeFocusOnTab: true

    readonly property real padding: 10

    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: isSelected
    Accessible.focusable: true
    Accessible.onPressAction: root.activated()
    Accessible.onToggleAction: root.activated()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                root.activated()
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: root.activeFocus
        radius: 8
        color: "transparent"
        border.width: 2
        border.color: ThemeHelper.secondary
    }

    // A row lays its items out centred vertically against each other.
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: root.padding
        spacing: 0

        Item {
            id: marker
            objectName: "marker"
            Layout.preferredWidth: 50
            Layout.preferredHeight: 50

            Rectangle {
                anchors.top: parent.top
                anchors.right: parent.right
                width: 40
                height: 40
                radius: 20
                color: root.isSelected ? ThemeHelper.themePrimaryColor : "white"
                border.width: 4
                border.color: "#E7073F"
            }
        }

        Text {
            objectName: "optionText"
            Layout.fillWidth: true
            Layout.leftMargin: 10
            text: root.text
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            color: ThemeHelper.themePrimaryColor
            font.family: ThemeHelper.fontFamily
            font.pixelSize: 25
        }
    }
}
