pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brainhop

// Past attempts, newest first, each with "Start Again" and "Review"; the progress above them.
BrainhopPage {
    id: root

    // Focus lands on the page when it opens: a screen reader reads its title.
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Quiz History")

    pageState: QuizHistoryScreenState {
        id: pageState
        objectName: "historyState"
    }

    FullScreenBackground {}

    Item {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10

        ScreenHeader {
            id: screenHeader
            objectName: "screenHeader"
            width: parent.width
            iconPath: "assets/icons/back.png"
            onBackRequested: pageState.goBack()
            title: qsTr("Quiz History")
        }

        // Why the history could not be loaded, or what could not be read of it.
        Column {
            id: historyMessages
            anchors.top: screenHeader.bottom
            width: parent.width
            spacing: 10

            LoadErrorText {
                width: parent.width
                message: pageState.loadError
            }

            LoadErrorText {
                objectName: "historyNotice"
                width: parent.width
                message: pageState.notice
            }
        }

        // Above the entries, so Tab reaches it before them and a mouse finds it at once; with
        // no entries there is no progress to see, and the screen shows its header alone.
        DiscoButton {
            id: progressButton
            objectName: "progressButton"
            visible: pageState.quizHistoryList.length > 0
            anchors.top: historyMessages.bottom
            anchors.right: parent.right
            label: qsTr("Progress")
            isActive: false
            buttonWidth: 100
            buttonHeight: 40
            onClicked: pageState.openProgress()
        }

        ListView {
            id: quizHistoryView
            objectName: "quizHistoryView"
            anchors.top: progressButton.visible ? progressButton.bottom : historyMessages.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // The entries near the visible ones exist, so Tab finds the next button.
            cacheBuffer: 2000
            model: pageState.quizHistoryList
            ScrollBar.vertical: QuietScrollBar {}

            delegate: Item {
                id: slot

                required property quizHistory modelData
                required property int index

                width: ListView.view.width
                height: quizHistoryViewItem.height + 20

                Rectangle {
                    id: quizHistoryViewItem
                    objectName: "quizHistoryViewItem"
                    y: 20
                    width: parent.width
                    height: itemRow.height + 20
                    radius: 15
                    color: ThemeHelper.cardColor

                    Accessible.role: Accessible.ListItem
                    Accessible.name: entryTitle.text
                    Accessible.description: entryScore.text + "\n" + entryTime.text + "\n" + entryDate.text

                    Row {
                        id: itemRow
                        x: 10
                        y: 10
                        width: parent.width - 20

                        RoundBoxDeco {
                            id: entryBar
                            width: 10
                            height: 115
                            radius: 10
                            color: ThemeHelper.brandColor
                        }

                        Item {
                            width: 10
                            height: 1
                        }

                        Column {
                            id: entryText
                            width: itemRow.width - entryBar.width - 10 - entryActions.width

                            ThemedText {
                                id: entryTitle
                                objectName: "entryTitle"
                                width: parent.width
                                // "Question" for an entry without a title.
                                text: pageState.shownTitle(slot.modelData) === ""
                                      ? qsTr("Question") : pageState.shownTitle(slot.modelData)
                                font.pixelSize: 24
                                // A title stands as its own words read in a layout read from the
                                // right.
                                horizontalAlignment: LayoutMirroring.enabled ? undefined
                                                                             : Text.AlignLeft
                                wrapMode: Text.Wrap
                            }
                            // Each line across the column: its words start where the reading
                            // does.
                            ThemedText {
                                id: entryScore
                                objectName: "entryScore"
                                width: parent.width
                                text: qsTr("Score: ") + pageState.shownScore(slot.modelData)
                                color: ThemeHelper.accentColor
                                font.pixelSize: 18
                            }
                            ThemedText {
                                id: entryTime
                                objectName: "entryTime"
                                width: parent.width
                                text: qsTr("Time Taken: ")
                                      + pageState.shownTimeTaken(slot.modelData)
                            }
                            ThemedText {
                                id: entryDate
                                objectName: "entryDate"
                                width: parent.width
                                // In words read from the right the date keeps its own order.
                                text: qsTr("Date: ") + (LayoutMirroring.enabled
                                                        ? Words.leftToRight(pageState.shownDate(slot.modelData))
                                                        : pageState.shownDate(slot.modelData))
                            }
                        }

                        Column {
                            id: entryActions

                            Item {
                                width: 1
                                height: 50
                            }

                            Row {
                                spacing: 10

                                DiscoButton {
                                    id: startAgainButton
                                    objectName: "startAgainButton"
                                    label: qsTr("Start Again")
                                    isActive: false
                                    buttonWidth: 100
                                    buttonHeight: 50
                                    onClicked: pageState.startAgain(slot.index)
                                    onActiveFocusChanged: {
                                        if (activeFocus)
                                            quizHistoryView.positionViewAtIndex(slot.index, ListView.Contain)
                                    }
                                }

                                DiscoButton {
                                    id: reviewButton
                                    objectName: "reviewButton"
                                    label: qsTr("Review")
                                    isActive: false
                                    buttonWidth: 100
                                    buttonHeight: 50
                                    onClicked: pageState.review(slot.index)
                                    onActiveFocusChanged: {
                                        if (activeFocus)
                                            quizHistoryView.positionViewAtIndex(slot.index, ListView.Contain)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
