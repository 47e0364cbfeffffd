pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brainhop

// One past attempt, question by question: the picture, the answer marked right or wrong with a
// mark and a word, the correct option, the time used; and a practice round of the misses.
BrainhopPage {
    id: root

    required property attemptRef attempt

    // Focus lands on the page when it opens: a screen reader reads its title and score.
    Accessible.role: Accessible.Pane
    Accessible.name: Words.fill(qsTr("Review: %1"), [titleText])
    Accessible.description: scoreText

    readonly property string titleText: pageState.quizTitle === "" ? qsTr("Question")
                                                                     : pageState.quizTitle
    readonly property string scoreText: qsTr("Score: ") + pageState.score

    pageState: QuizReviewScreenState {
        id: pageState
        objectName: "pageState"
        attempt: root.attempt
    }

    FullScreenBackground {}

    Item {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10

        ScreenHeader {
            id: screenHeader
            objectName: "screenHeader"
            width: parent.width
            iconPath: "assets/icons/back.png"
            onBackRequested: pageState.goBack()
            title: qsTr("Review")
        }

        Column {
            id: summary
            objectName: "reviewSummary"
            anchors.top: screenHeader.bottom
            width: parent.width
            spacing: 4

            ThemedText {
                objectName: "reviewTitle"
                width: parent.width
                text: root.titleText
                font.pixelSize: 24
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            ThemedText {
                objectName: "reviewScore"
                width: parent.width
                text: root.scoreText
                color: ThemeHelper.accentColor
                font.pixelSize: 18
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            LoadErrorText {
                objectName: "reviewError"
                width: parent.width
                message: pageState.loadError
            }
            ThemedText {
                objectName: "reviewNotice"
                width: parent.width
                visible: text !== ""
                text: ScreenWords.reviewNotice(pageState.notice)
                wrapMode: Text.Wrap
                font.pixelSize: 18
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            DiscoButton {
                id: practiseButton
                objectName: "practiseButton"
                anchors.left: parent.left
                visible: pageState.practiceCount > 0
                label: ScreenWords.practise(pageState.practiceCount)
                labelColor: ThemeHelper.onPrimary
                isActive: true
                buttonWidth: Math.min(320, summary.width - 20)
                buttonHeight: 50
                onClicked: pageState.practise()
            }
        }

        ListView {
            id: reviewList
            objectName: "reviewList"
            anchors.top: summary.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Tab reaches the list; Up and Down walk its items, which the list keeps in view.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            cacheBuffer: 2000
            model: pageState.rows
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Answers")
            ScrollBar.vertical: QuietScrollBar {}

            delegate: Item {
                id: slot

                required property reviewRow modelData
                required property int index

                width: ListView.view.width
                height: card.height + 12

                Rectangle {
                    id: card
                    objectName: "reviewRow"
                    y: 12
                    width: parent.width
                    height: Math.max(picture.height, details.implicitHeight) + 20
                    radius: 15
                    color: ThemeHelper.cardColor
                    // Reached by Tab, so a keyboard can walk the answers and the list follows.

                    Accessible.role: Accessible.ListItem
                    Accessible.name: ScreenWords.reviewName(slot.modelData)
                    Accessible.description: ScreenWords.explained(slot.modelData.facts)

                    Rectangle {
                        anchors.fill: parent
                        radius: card.radius
                        color: "transparent"
                        border.width: slot.ListView.isCurrentItem && reviewList.activeFocus ? 3 : 0
                        border.color: ThemeHelper.brandColor
                    }

                    // The outcome's colour beside the mark and its word. The row's parts are
                    // anchored, so that a layout read from the right mirrors them.
                    Rectangle {
                        id: outcomeBar
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        y: 10
                        width: 10
                        height: card.height - 20
                        radius: 5
                        color: slot.modelData.facts.right ? ThemeHelper.rightColor
                                                          : ThemeHelper.wrongColor
                    }

                    Image {
                        id: picture
                        objectName: "reviewPicture"
                        anchors.left: outcomeBar.right
                        anchors.leftMargin: 10
                        y: 10
                        width: 96
                        height: 72
                        source: slot.modelData.imageUrl
                        sourceSize.width: 192
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        Accessible.ignored: true
                    }

                    Column {
                        id: details
                        anchors.left: picture.right
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        y: 10
                        spacing: 2

                        ThemedText {
                            objectName: "reviewQuestion"
                            width: parent.width
                            text: slot.modelData.number + ". "
                                  + ScreenWords.reviewQuestion(slot.modelData)
                            font.pixelSize: 18
                            wrapMode: Text.Wrap
                        }
                        ThemedText {
                            objectName: "reviewMark"
                            width: parent.width
                            text: ScreenWords.mark(slot.modelData.facts)
                            font.pixelSize: 18
                            font.bold: true
                            color: slot.modelData.facts.right ? ThemeHelper.rightColor
                                                              : ThemeHelper.wrongColor
                        }
                        ThemedText {
                            objectName: "reviewAnswer"
                            width: parent.width
                            text: ScreenWords.reviewAnswer(slot.modelData)
                            wrapMode: Text.Wrap
                        }
                        // The pictures of the options chosen, small.
                        Row {
                            spacing: 6
                            visible: slot.modelData.answerPictures.length > 0

                            Repeater {
                                model: slot.modelData.answerPictures

                                Image {
                                    required property string modelData

                                    objectName: "reviewAnswerPicture"
                                    height: 48
                                    width: 64
                                    source: modelData
                                    sourceSize.height: 96
                                    fillMode: Image.PreserveAspectFit
                                    asynchronous: true
                                    Accessible.ignored: true
                                }
                            }
                        }
                        ThemedText {
                            objectName: "reviewCorrect"
                            width: parent.width
                            visible: text !== ""
                            text: ScreenWords.reviewCorrect(slot.modelData)
                            wrapMode: Text.Wrap
                        }
                        Repeater {
                            model: slot.modelData.facts.explanations

                            ThemedText {
                                required property string modelData

                                objectName: "reviewExplanation"
                                width: details.width
                                text: modelData
                                wrapMode: Text.Wrap
                                font.italic: true
                            }
                        }
                        ThemedText {
                            objectName: "reviewSeconds"
                            width: parent.width
                            text: ScreenWords.reviewSeconds(slot.modelData)
                        }
                    }
                }
            }
        }
    }
}
