import QtQuick
import QtQuick.Controls
import Brainhop

// The About dialog: modal, one line of text, one raised "Ok" that closes it.
Dialog {
    id: aboutDialog

    title: qsTr("About us")
    modal: true
    anchors.centerIn: Overlay.overlay
    // It lies over the window, outside the zoomed pages: drawn at the zoom about its centre.
    scale: Zoom.factor
    closePolicy: Popup.CloseOnEscape

    leftPadding: 24
    rightPadding: 24

    header: ThemedText {
        text: aboutDialog.title
        leftPadding: 24
        rightPadding: 24
        topPadding: 20
        font.pixelSize: ThemeHelper.titleLarge
    }

    background: Rectangle {
        color: ThemeHelper.surface
        radius: 8
    }

    // Modal for assistive tools too: while the dialog is open nothing under it is offered
    // and "Ok" has focus; once it closes, focus goes back to where it was.
    ModalPart {
        // The dialog's own item, which holds its title, its text and its button.
        item: aboutDialog.contentItem.parent
        open: aboutDialog.visible
        initialFocus: okButton
    }

    ThemedText {
        text: qsTr("More at ") + AboutRequest.aboutUrl
        font.pixelSize: ThemeHelper.bodyLarge
    }

    footer: Item {
        implicitWidth: okButton.implicitWidth + 24
        implicitHeight: okButton.implicitHeight + 24

        Button {
            id: okButton
            objectName: "aboutOkButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Ok")
            palette.buttonText: ThemeHelper.onPrimary
            onClicked: aboutDialog.close()
            // Return and Enter close it as Space and Escape do.
            Keys.forwardTo: [okEnterKey]
            EnterKey {
                id: okEnterKey
                button: okButton
            }
            // The button lists "Press" by itself but does nothing on it; a handler in
            // Accessible would list "Press" a second time.
            function accessiblePressAction() {
                clicked()
            }

            // Raised: a filled button lifted off a darker edge that shows below it.
            background: Item {
                implicitWidth: 88
                implicitHeight: 40

                Rectangle {
                    width: parent.width
                    height: parent.height
                    y: okButton.down ? 1 : 2
                    radius: 4
                    color: ThemeHelper.raisedEdgeColor
                }

                Rectangle {
                    anchors.fill: parent
                    radius: 4
                    color: okButton.down ? Qt.darker(ThemeHelper.swatchColor, 1.25)
                                         : ThemeHelper.swatchColor
                }
                FocusRing {
                    control: okButton
                    anchors.fill: parent
                    anchors.margins: -3
                    radius: 6
                }
            }
        }
    }
}
