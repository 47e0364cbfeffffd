import QtQuick
import QtQuick.Templates as T
import Brainhop

// One choice of a group on the settings screen: a round marker, filled when chosen, and its
// label. The screen decides the choice: a tap, Space, Enter or an assistive press emits
// `clicked`, and the marker follows `checked`. Up and Down move to the neighbouring control.
T.RadioButton {
    id: root

    // The screen's choice is the only one: the button never checks itself.
    checkable: false
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 6
    focusPolicy: Qt.StrongFocus
    font.family: ThemeHelper.fontFamily
    font.pixelSize: ThemeHelper.bodyLarge

    // Made here so that the accessible interface and its press exist before a screen
    // reader turns accessibility on: Qt 6.4's templates offer neither until then.
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    // Qt lists "Toggle" and "Press" for the role and calls these for them; handlers in
    // Accessible would list both a second time.
    function accessiblePressAction() {
        clicked()
    }
    function accessibleToggleAction() {
        clicked()
    }

    Keys.forwardTo: [enterKey]
    Keys.onUpPressed: root.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    Keys.onDownPressed: root.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    EnterKey {
        id: enterKey
        button: root
    }

    background: FocusRing {
        control: root
        radius: 8
    }

    contentItem: Row {
        spacing: 12

        // Painted, so that the ring stays as sharp as the text at any zoom.
        PaintedBox {
            objectName: "marker"
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 14
            color: ThemeHelper.cardColor
            borderWidth: 3
            borderColor: ThemeHelper.optionRingColor

            PaintedBox {
                anchors.centerIn: parent
                width: 14
                height: 14
                radius: 7
                visible: root.checked
                color: ThemeHelper.swatchColor
            }
        }

        ThemedText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
        }
    }
}
