import QtQuick
import QtQuick.Controls
import Brainhop

// Asked when a back key would throw away a quiz with answers in it: "Leave" goes, "Keep
// playing" (or Escape) stays. The countdown goes on meanwhile: the engine's time is the truth.
Dialog {
    id: leaveDialog

    signal leaveChosen()
    signal keepPlayingChosen()

    objectName: "leaveQuizDialog"
    title: qsTr("Leave this quiz?")
    modal: true
    anchors.centerIn: Overlay.overlay
    scale: Zoom.factor
    closePolicy: Popup.CloseOnEscape
    leftPadding: 24
    rightPadding: 24
    // Escape, or anything else that closes it, keeps playing.
    onRejected: keepPlayingChosen()

    header: ThemedText {
        text: leaveDialog.title
        leftPadding: 24
        rightPadding: 24
        topPadding: 20
        font.pixelSize: ThemeHelper.titleLarge
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    background: Rectangle {
        color: ThemeHelper.surface
        radius: 8
    }

    // Modal for assistive tools too; "Keep playing" has the focus, so that a second Escape
    // or Enter keeps playing.
    ModalPart {
        item: leaveDialog.contentItem.parent
        open: leaveDialog.visible
        initialFocus: keepButton
    }

    ThemedText {
        text: qsTr("Your answers will not be kept.")
        font.pixelSize: ThemeHelper.bodyLarge
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    footer: Row {
        leftPadding: 14
        rightPadding: 14
        bottomPadding: 8
        spacing: 8
        layoutDirection: Qt.RightToLeft
        width: parent ? parent.width : implicitWidth

        DiscoButton {
            id: keepButton
            objectName: "keepPlayingButton"
            label: qsTr("Keep playing")
            labelColor: ThemeHelper.onPrimary
            labelFontSize: 18
            isActive: true
            buttonWidth: 150
            buttonHeight: 44
            onClicked: leaveDialog.reject()
            Keys.forwardTo: [keepEnter]
            EnterKey {
                id: keepEnter
                button: keepButton
            }
        }

        DiscoButton {
            id: leaveButton
            objectName: "leaveButton"
            label: qsTr("Leave")
            labelColor: ThemeHelper.textColor
            labelFontSize: 18
            isActive: false
            buttonWidth: 110
            buttonHeight: 44
            onClicked: {
                leaveDialog.close()
                leaveDialog.leaveChosen()
            }
            Keys.forwardTo: [leaveEnter]
            EnterKey {
                id: leaveEnter
                button: leaveButton
            }
        }
    }
}
