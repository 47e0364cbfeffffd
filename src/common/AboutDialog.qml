import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Brainhop

// The About dialog: modal, one line of text, one raised "Ok" that closes it.
Dialog {
    id: aboutDialog

    title: "About us"
    modal: true
    anchors.centerIn: Overlay.overlay
    closePolicy: Popup.CloseOnEscape

    Label {
        id: aboutContent
        text: AlertUtil.aboutText
        font.family: ThemeHelper.fontFamily
        font.pixelSize: ThemeHelper.bodyLarge
        color: ThemeHelper.textColor
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight

        Button {
            id: okButton
            objectName: "aboutOkButton"
            text: "Ok"
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            palette.buttonText: ThemeHelper.onPrimary

            // Raised: a filled button with a soft shadow under it.
            background: Rectangle {
                implicitWidth: 88
                implicitHeight: 40
                radius: 4
                color: okButton.down ? Qt.darker(ThemeHelper.themePrimaryColor, 1.25) : ThemeHelper.themePrimaryColor
                layer.enabled: true
                layer.effect: DropShadow {
                    verticalOffset: okButton.down ? 4 : 2
                    radius: 6
                    samples: 13
                    color: "#66000000"
                }
            }
        }
    }
}
