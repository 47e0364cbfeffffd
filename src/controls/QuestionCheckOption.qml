import QtQuick
import QtQuick.Templates as T
import Brainhop

// One answer of a "select all that apply" question: a box, ticked when ticked, its picture if
// it has one, and the answer's text set to the right. The screen decides: a tap, Space, Enter
// or an assistive press emits `clicked`, and the box follows `isSelected`.
T.CheckBox {
    id: root

    property bool isSelected: false
    // The option's picture, shown at most `pictureHeight` high; empty for none.
    property string imageUrl
    property real pictureHeight: 120

    // The screen's ticks are the only ones: the option never ticks itself. It stays checkable,
    // which is what makes it a check box to assistive tools.
    nextCheckState: function() {
        return checkState
    }
    checked: isSelected
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 10
    focusPolicy: Qt.TabFocus

    // Made here so that the accessible interface and its press exist before a screen
    // reader turns accessibility on: Qt 6.4's templates offer neither until then.
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    // Qt lists "Toggle" and "Press" for the role and calls these for them; handlers in
    // Accessible would list both a second time, and the template's own toggle would
    // check the option without asking the screen.
    function accessiblePressAction() {
        clicked()
    }
    function accessibleToggleAction() {
        clicked()
    }

    Keys.forwardTo: [enterKey]
    EnterKey {
        id: enterKey
        button: root
    }

    background: FocusRing {
        control: root
        radius: 8
    }

    contentItem: OptionContent {
        square: true
        text: root.text
        selected: root.isSelected
        imageUrl: root.imageUrl
        pictureHeight: root.pictureHeight
    }
}
