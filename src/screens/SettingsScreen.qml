pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brainhop

// The learner's settings: time per question, the announcement of the last seconds, the zoom.
// Every choice applies at once and is kept.
BrainhopPage {
    id: settingsScreen

    // Focus lands on the page when it opens: a screen reader reads its title.
    Accessible.role: Accessible.Pane
    Accessible.name: "Settings"

    pageState: SettingsScreenState {
        id: pageState
        objectName: "settingsState"
    }

    FullScreenBackground {}

    ScreenHeader {
        id: screenHeader
        objectName: "screenHeader"
        x: 10
        width: parent.width - 20
        iconPath: "assets/icons/back.png"
        onBackRequested: pageState.goBack()
        title: "Settings"
    }

    // A low window, or a large zoom, scrolls rather than cut a choice off.
    Flickable {
        id: settingsScroller
        objectName: "settingsScroller"
        anchors.top: screenHeader.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: settingsColumn.implicitHeight + 20
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            Accessible.ignored: true
            policy: settingsScroller.contentHeight > settingsScroller.height ? ScrollBar.AlwaysOn
                                                                             : ScrollBar.AlwaysOff
        }

        Column {
            id: settingsColumn
            x: 20
            width: settingsScroller.width - 40
            spacing: 16

            LoadErrorText {
                objectName: "saveError"
                width: parent.width
                message: pageState.saveError
            }

            RoundBoxDeco {
                objectName: "timeGroup"
                width: parent.width
                height: timeColumn.implicitHeight + 30
                Accessible.role: Accessible.Grouping
                Accessible.name: timeTitle.text

                Column {
                    id: timeColumn
                    x: 20
                    y: 15
                    width: parent.width - 40
                    spacing: 4

                    ThemedText {
                        id: timeTitle
                        text: "Time per question"
                        color: ThemeHelper.headlineSmallColor
                        font.pixelSize: ThemeHelper.headlineSmall
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }

                    Repeater {
                        model: pageState.timeChoices

                        ChoiceButton {
                            required property int index
                            required property string modelData

                            objectName: "timeChoice" + index
                            text: modelData
                            checked: index === pageState.timeChoice
                            onClicked: pageState.chooseTime(index)
                        }
                    }

                    CheckOption {
                        objectName: "announceCheck"
                        topPadding: 14
                        text: "Announce the last 10 seconds"
                        checked: pageState.announceLastSeconds
                        onClicked: pageState.setAnnounceLastSeconds(!checked)
                    }
                }
            }

            RoundBoxDeco {
                objectName: "zoomGroup"
                width: parent.width
                height: zoomColumn.implicitHeight + 30
                Accessible.role: Accessible.Grouping
                Accessible.name: zoomTitle.text

                Column {
                    id: zoomColumn
                    x: 20
                    y: 15
                    width: parent.width - 40
                    spacing: 4

                    ThemedText {
                        id: zoomTitle
                        text: "Zoom"
                        color: ThemeHelper.headlineSmallColor
                        font.pixelSize: ThemeHelper.headlineSmall
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }

                    ThemedText {
                        width: parent.width
                        text: "Ctrl+Plus and Ctrl+Minus change it anywhere, Ctrl+0 goes back to 100%."
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }

                    Repeater {
                        model: pageState.zoomChoices

                        ChoiceButton {
                            required property int index
                            required property string modelData

                            objectName: "zoomChoice" + index
                            text: modelData
                            checked: index === pageState.zoomChoice
                            onClicked: pageState.chooseZoom(index)
                        }
                    }
                }
            }
        }
    }
}
