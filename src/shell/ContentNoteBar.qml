import QtQuick
import QtQuick.Controls
import Brainhop

// The content note along the bottom of the window: what an imported bank
// skipped, or why a file could not be opened, until the person closes it.
Rectangle {
    id: bar

    required property string text
    signal closeRequested()

    visible: text.length > 0
    height: visible ? noteContent.implicitHeight + 16 : 0
    color: ThemeHelper.surface
    border.color: ThemeHelper.dividerColor

    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    // Made only while there is a note: a window without one (nearly always) has
    // no text before its first frame, so the font configuration is not read then.
    Loader {
        id: noteContent
        anchors.fill: parent
        anchors.margins: 8
        active: bar.text.length > 0

        sourceComponent: Row {
            id: noteRow
            spacing: 12

            ThemedText {
                id: noteText
                objectName: "contentNoteText"
                width: parent.width - closeNote.width - parent.spacing
                text: bar.text
                wrapMode: Text.Wrap
                maximumLineCount: 6
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Button {
                id: closeNote
                objectName: "contentNoteClose"
                text: qsTr("Close")
                Accessible.name: qsTr("Close the note")
                onClicked: bar.closeRequested()
            }
        }
    }
}
