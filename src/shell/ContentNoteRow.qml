import QtQuick
import QtQuick.Controls
import Brainhop

// The content note's text and its Close button (see ContentNoteBar).
Row {
    id: noteRow

    property string text
    signal closeRequested()

    spacing: 12

    ThemedText {
        id: noteText
        objectName: "contentNoteText"
        width: noteRow.width - closeNote.width - noteRow.spacing
        text: noteRow.text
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
        onClicked: noteRow.closeRequested()
    }
}
