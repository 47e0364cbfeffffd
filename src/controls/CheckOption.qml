import QtQuick
import QtQuick.Templates as T
import Brainhop

// A check box with its label on the settings screen. The screen decides: a tap, Space, Enter
// or an assistive press emits `clicked`, and the mark follows `checked`. Up and Down move to
// the neighbouring control.
T.CheckBox {
    id: root

    // The screen's setting is the only one: the box never checks itself. It stays checkable,
    // which is what makes it a check box to assistive tools.
    nextCheckState: function() {
        return checkState
    }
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

        // Painted, so that the box stays as sharp as the text at any zoom.
        PaintedBox {
            objectName: "mark"
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 6
            color: root.checked ? ThemeHelper.swatchColor : ThemeHelper.cardColor
            borderWidth: 3
            borderColor: ThemeHelper.optionRingColor

            // The tick: two strokes.
            Rectangle {
                x: 5
                y: 14
                width: 9
                height: 3
                rotation: 45
                antialiasing: true
                visible: root.checked
                color: ThemeHelper.onPrimary
            }
            Rectangle {
                x: 9
                y: 11
                width: 15
                height: 3
                rotation: -50
                antialiasing: true
                visible: root.checked
                color: ThemeHelper.onPrimary
            }
        }

        ThemedText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
        }
    }
}
