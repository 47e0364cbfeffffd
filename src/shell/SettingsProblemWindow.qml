import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brainhop

// Shown instead of the app when its settings file does not read: what is wrong
// with which file, and the two ways on. The start-up decides what each does.
ApplicationWindow {
    id: problemWindow

    // What is wrong, with the file's path.
    required property string message
    // What starting afresh does with the old file.
    required property string freshText

    // Whether "Start a new history" is offered; without it "Quit" is the only way.
    property bool canStartFresh: true
    // Set by "Start a new history" before chosen() is emitted.
    property bool startFresh: false

    // A button was pressed, or the window closed.
    signal chosen

    visible: true
    width: 720
    height: 420
    minimumWidth: 480
    minimumHeight: 320
    title: "Velmora "
    color: ThemeHelper.cardColor

    onClosing: problemWindow.chosen()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Text {
            objectName: "problemTitle"
            Layout.fillWidth: true
            text: qsTr("Your settings file cannot be read")
            font.family: ThemeHelper.fontFamily
            font.pixelSize: 24
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Text {
                objectName: "problemMessage"
                width: problemWindow.width - 48
                text: problemWindow.message + "\n\n" + problemWindow.freshText
                font.family: ThemeHelper.fontFamily
                font.pixelSize: 16
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            Item {
                Layout.fillWidth: true
            }

            DiscoButton {
                objectName: "quitButton"
                label: qsTr("Quit")
                isActive: false
                buttonWidth: 150
                buttonHeight: 50
                focus: !problemWindow.canStartFresh
                onClicked: problemWindow.chosen()
            }

            DiscoButton {
                objectName: "startFreshButton"
                visible: problemWindow.canStartFresh
                label: qsTr("Start a new history")
                labelColor: ThemeHelper.onPrimary
                isActive: true
                buttonWidth: 220
                buttonHeight: 50
                focus: problemWindow.canStartFresh
                onClicked: {
                    problemWindow.startFresh = true
                    problemWindow.chosen()
                }
            }
        }
    }
}
