pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brainhop

// One quiz in play: the question's picture, the question, its options, the countdown and the
// two buttons, in one centred column. On a low window the picture gives way first, down to
// nothing; only a column that does not fit even without it scrolls.
BrainhopPage {
    id: root

    required property quiz quiz
    // A round of missed questions, kept out of the history.
    property bool practice: false

    // Focus lands on the page when it opens: a screen reader reads its title.
    Accessible.role: Accessible.Pane
    Accessible.name: screenState.title
    Accessible.description: screenState.questionNumberText

    // The width the column is laid out for; narrower windows shrink the boxes to fit.
    readonly property real designWidth: 1000

    pageState: QuizScreenState {
        id: screenState
        objectName: "quizScreenState"
        quiz: root.quiz
        practice: root.practice
    }

    focus: true
    Keys.onPressed: (event) => {
        event.accepted = screenState.handleKey(event.key, event.modifiers)
    }

    FullScreenBackground {}

    // Tells a screen reader of the last seconds without taking focus: a notification that
    // appears (assistive tools hear it show) and is gone again with the next question. It
    // draws nothing.
    Item {
        objectName: "timeAnnouncement"
        width: 1
        height: 1
        visible: screenState.announcement !== ""
        Accessible.role: Accessible.Notification
        Accessible.name: screenState.announcement
    }

    Flickable {
        id: scroller
        objectName: "quizScroller"
        anchors.fill: parent
        anchors.margins: 3
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Shown whenever there is more to see than the window holds.
        ScrollBar.vertical: ScrollBar {
            Accessible.ignored: true
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn
                                                             : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: column
            width: Math.min(scroller.width, root.designWidth)
            x: (scroller.width - width) / 2
            y: Math.max(0, (scroller.height - implicitHeight) / 2)
            spacing: 0

            // Height of everything under the picture, margins included.
            readonly property real belowImage: quizQuestion.height + quizQuestion.Layout.bottomMargin
                                               + questionOptions.height
                                               + questionOptions.Layout.bottomMargin
                                               + quizProgress.Layout.topMargin
                                               + quizProgress.height + footerButton.height

            Item {
                id: quizImage
                objectName: "quizImage"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(450, column.width)
                // The picture gives up height first when the window is too low for the whole
                // column, down to nothing, so that the question, the options, the countdown and
                // the buttons stay in view.
                Layout.preferredHeight: Math.max(0, Math.min(400, scroller.height - column.belowImage))
                visible: Layout.preferredHeight > 0

                Image {
                    objectName: "quizImagePicture"
                    anchors.fill: parent
                    source: screenState.imageUrl
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    mipmap: true
                    Accessible.ignored: true
                }
            }

            RoundBoxDeco {
                id: quizQuestion
                objectName: "quizQuestion"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(500, column.width)
                // A question too long for one line wraps and the box grows with it.
                Layout.preferredHeight: Math.max(48, questionText.implicitHeight + 20)
                Layout.bottomMargin: 10

                ThemedText {
                    id: questionText
                    objectName: "questionText"
                    anchors.fill: parent
                    anchors.margins: 10
                    text: screenState.questionText
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    color: ThemeHelper.headlineSmallColor
                    font.pixelSize: ThemeHelper.headlineSmall
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            RoundBoxDeco {
                id: questionOptions
                objectName: "questionOptions"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(1000, column.width)
                // Four options need a little more than the 270 the box is drawn for.
                Layout.preferredHeight: Math.max(270, optionList.implicitHeight + 40)
                Layout.bottomMargin: 10

                Column {
                    id: optionList
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 20
                    anchors.verticalCenter: parent.verticalCenter

                    Repeater {
                        model: screenState.optionTexts

                        QuestionOption {
                            required property int index
                            required property string modelData

                            objectName: "option" + index
                            width: optionList.width
                            text: modelData
                            isSelected: index === screenState.selectedOption
                            onClicked: screenState.selectOption(index)
                        }
                    }
                }
            }

            Column {
                id: quizProgress
                objectName: "quizProgress"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 20
                spacing: 2

                // With no time limit the words below stand alone.
                TimeIndicator {
                    objectName: "timeIndicator"
                    visible: screenState.timeLimited
                    anchors.horizontalCenter: parent.horizontalCenter
                    totalTime: screenState.totalTime
                    timeLeft: screenState.remainingSeconds
                    frameWidth: 300
                    frameHeight: 25
                    borderWidth: 4
                }

                ThemedText {
                    objectName: "remainingText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: screenState.remainingText
                    font.pixelSize: 16
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            RowLayout {
                id: footerButton
                objectName: "footerButton"
                Layout.fillWidth: true
                spacing: 0

                DiscoButton {
                    objectName: "cancelButton"
                    label: "Cancel"
                    labelColor: ThemeHelper.textColor
                    labelFontSize: 20
                    isActive: false
                    buttonWidth: 130
                    buttonHeight: 50
                    onClicked: screenState.cancel()
                }

                Item {
                    Layout.fillWidth: true
                }

                DiscoButton {
                    objectName: "nextButton"
                    label: "Next"
                    labelColor: ThemeHelper.onPrimary
                    labelFontSize: 20
                    isActive: true
                    buttonWidth: 130
                    buttonHeight: 50
                    onClicked: screenState.next()
                }
            }
        }
    }
}
