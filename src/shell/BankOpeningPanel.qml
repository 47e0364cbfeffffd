import QtQuick
import QtQuick.Controls
import Brainhop

// While a question bank is read: its name, how far the reading has come and "Cancel". When
// the bank given at start cannot be opened: why, and "Quit". Made only while it is shown;
// modal, so that nothing is played before the bank is read.
Dialog {
    id: panel
    objectName: "bankOpeningPanel"

    readonly property bool refused: BankOpening.failure.length > 0

    title: refused ? qsTr("%1 cannot be opened").arg(BankOpening.fileName)
                   : qsTr("Opening %1").arg(BankOpening.fileName)
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    // It lies over the window, outside the zoomed pages: drawn at the zoom about its centre,
    // and sized so that it fits the window once drawn.
    scale: Zoom.factor
    width: Math.min(560, Overlay.overlay.width / Zoom.factor - 32)
    closePolicy: Popup.CloseOnEscape
    leftPadding: 24
    rightPadding: 24
    // Escape does what the button does.
    onRejected: BankOpening.close()
    Component.onCompleted: open()

    header: ThemedText {
        objectName: "bankOpeningTitle"
        text: panel.title
        width: panel.width
        leftPadding: 24
        rightPadding: 24
        topPadding: 20
        wrapMode: Text.Wrap
        font.pixelSize: ThemeHelper.titleLarge
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    background: Rectangle {
        color: ThemeHelper.surface
        radius: 8
    }

    // Modal for assistive tools too: the button has the focus.
    ModalPart {
        item: panel.contentItem.parent
        open: panel.visible
        initialFocus: panelButton
    }

    Column {
        width: panel.availableWidth
        spacing: 12

        ThemedText {
            objectName: "bankOpeningFailure"
            visible: panel.refused
            width: parent.width
            text: BankOpening.failure
            wrapMode: Text.Wrap
            font.pixelSize: ThemeHelper.bodyLarge
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ProgressBar {
            id: bar
            objectName: "bankOpeningProgress"
            visible: !panel.refused
            width: parent.width
            from: 0
            to: 1
            value: BankOpening.progress
            Accessible.name: qsTr("Part of the question bank read")

            background: Rectangle {
                implicitHeight: 10
                radius: 5
                color: ThemeHelper.dividerColor
            }
            contentItem: Item {
                implicitHeight: 10

                Rectangle {
                    width: bar.visualPosition * parent.width
                    height: parent.height
                    radius: 5
                    color: ThemeHelper.swatchColor
                }
            }
        }
    }

    footer: Row {
        leftPadding: 14
        rightPadding: 14
        bottomPadding: 8
        layoutDirection: Qt.RightToLeft
        width: parent ? parent.width : implicitWidth

        DiscoButton {
            id: panelButton
            objectName: "bankOpeningButton"
            label: panel.refused ? qsTr("Quit") : qsTr("Cancel")
            labelColor: ThemeHelper.onPrimary
            labelFontSize: 18
            isActive: true
            buttonWidth: 130
            buttonHeight: 44
            onClicked: BankOpening.close()
            Keys.forwardTo: [panelEnter]
            EnterKey {
                id: panelEnter
                button: panelButton
            }
        }
    }
}
