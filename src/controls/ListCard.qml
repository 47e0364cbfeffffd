import QtQuick
import QtQuick.Templates as T
import Brainhop

// A white rounded card of a list that opens what it shows on a tap, Space, Enter or an
// assistive press (`clicked`). A screen lays out the card's content as its children.
// A button rather than an item delegate: Qt 6.4 lists "SetFocus" before "Press" for a
// list item that is a Tab stop, and assistive tools take the first action.
T.AbstractButton {
    id: card

    property real radius: 15

    padding: 0
    focusPolicy: Qt.TabFocus

    // Made here so that the accessible interface and its press exist before a screen
    // reader turns accessibility on: Qt 6.4's templates offer neither until then.
    Accessible.name: text
    // Qt lists "Press" for the role and calls this for it; a handler in Accessible
    // would list "Press" a second time.
    function accessiblePressAction() {
        clicked()
    }

    Keys.forwardTo: [enterKey]
    EnterKey {
        id: enterKey
        button: card
    }

    background: Rectangle {
        radius: card.radius
        color: ThemeHelper.cardColor
    }

    // Inside the card's edge, over its content.
    FocusRing {
        control: card
        anchors.fill: parent
        anchors.margins: 2
        radius: card.radius - 2
        z: 1
    }
}
