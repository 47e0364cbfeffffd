import QtQuick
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
        source: "ContentNoteRow.qml"
    }
    Binding {
        target: noteContent.item
        property: "text"
        value: bar.text
    }
    Connections {
        target: noteContent.item as ContentNoteRow

        function onCloseRequested() {
            bar.closeRequested()
        }
    }
}
