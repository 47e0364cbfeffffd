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
    // A round of the questions due for review, from every quiz; kept out of the history.
    property reviewRound review

    // Focus lands on the page when it opens: a screen reader reads its title.
    Accessible.role: Accessible.Pane
    Accessible.name: pageState.title
    Accessible.description: questionNumberText

    // "Question 3 of 8" ("Practice · Question 3 of 8" in a practice round, "Review · Question
    // 3 of 8" in a round of review); empty until the first question is served.
    readonly property string questionNumberText: {
        if (pageState.questionNumber === 0)
            return ""
        const number = qsTr("Question %1 of %2").arg(pageState.questionNumber)
                                                .arg(pageState.questionCount)
        if (pageState.reviewing)
            return qsTr("Review · %1").arg(number)
        return root.practice ? qsTr("Practice · %1").arg(number) : number
    }

    // The width the column is laid out for; narrower windows shrink the boxes to fit.
    readonly property real designWidth: 1000

    pageState: QuizScreenState {
        id: pageState
        objectName: "quizScreenState"
        quiz: root.quiz
        practice: root.practice
        review: root.review
    }

    // The back keys ask first once something is answered; "Cancel" leaves at once.
    backKeys: false
    Shortcut {
        sequences: ["Esc", "Alt+Left", "Back"]
        enabled: root.settledOnTop && pageState.onTop && !pageState.leaveAsked
        onActivated: pageState.requestLeave()
    }

    LeaveQuizDialog {
        visible: pageState.leaveAsked
        onLeaveChosen: pageState.leave()
        onKeepPlayingChosen: pageState.keepPlaying()
    }

    focus: true
    Keys.onPressed: (event) => {
        event.accepted = pageState.handleKey(event.key, event.modifiers)
    }

    FullScreenBackground {}

    // Tells a screen reader of the last seconds without taking focus: a notification that
    // appears (assistive tools hear it show) and is gone again with the next question. It
    // draws nothing.
    Item {
        objectName: "timeAnnouncement"
        width: 1
        height: 1
        visible: pageState.announcedSeconds > 0
        Accessible.role: Accessible.Notification
        Accessible.name: visible ? qsTr("%1 seconds left").arg(pageState.announcedSeconds) : ""
    }

    // The next question's option pictures, decoded ahead into the picture cache and never
    // drawn: made exactly as the options make theirs, so that they are found there.
    // Slots that stay, each changing its source, so that a picture decoded ahead is still held
    // when the options that show it are made.
    Repeater {
        model: 8

        Image {
            required property int index
            readonly property string picture: index < pageState.upcomingImageUrls.length
                                              ? pageState.upcomingImageUrls[index] : ""

            visible: false
            source: picture
            sourceSize.height: ThemeHelper.optionPictureDecodedHeight
            // Part of what the cache tells pictures apart by, as the size is.
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            Accessible.ignored: true
        }
    }

    // Where the learner is in the round, small and out of the way in the top corner.
    ThemedText {
        id: questionCounter
        objectName: "questionCounter"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        z: 1
        text: root.questionNumberText
        font.pixelSize: 14
        color: ThemeHelper.headlineSmallColor
        // The page's description already says it.
        Accessible.ignored: true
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
        ScrollBar.vertical: QuietScrollBar {
            steady: true
        }

        ColumnLayout {
            id: column
            width: Math.min(scroller.width, root.designWidth)
            x: (scroller.width - width) / 2
            y: Math.max(topInset, (scroller.height - implicitHeight) / 2)
            spacing: 0

            // On a narrow window the question box reaches under the counter in the corner: the
            // column then starts below it.
            readonly property real topInset:
                (scroller.width + quizQuestion.width) / 2 + scroller.x
                > questionCounter.x - 4 ? questionCounter.height + questionCounter.y : 0

            // The question box and the options box share what the countdown and the buttons
            // leave of the window: whatever the zoom and the window, those stay in view on
            // first display, and a question or options too long for their box scroll inside
            // it. The question takes at most two fifths of it.
            readonly property real roomForBoxes: scroller.height - topInset
                                                 - quizQuestion.Layout.bottomMargin
                                                 - questionOptions.Layout.bottomMargin
                                                 - quizProgress.Layout.topMargin
                                                 - quizProgress.height - footerButton.height
            readonly property real questionBoxHeight:
                Math.max(48, Math.min(questionText.implicitHeight + 20,
                                      Math.max(48, roomForBoxes * 0.4)))
            // The question box's margin: it gives way before a line of the question does.
            readonly property real questionMargin:
                Math.max(2, Math.min(10, (questionBoxHeight - questionMetrics.height) / 2))

            FontMetrics {
                id: questionMetrics
                font: questionText.font
            }
            readonly property real optionsContentHeight:
                pageState.answerShown ? answerColumn.implicitHeight : optionList.implicitHeight
            readonly property real optionsNaturalHeight: Math.max(270, optionsContentHeight + 40)
            readonly property real optionsBoxHeight:
                Math.min(optionsNaturalHeight,
                         Math.max(roomForBoxes - questionBoxHeight, Math.min(44, optionsNaturalHeight)))
            // The box's margin above and below its options: it gives way before the options'
            // own room does, so that a low box still shows its first option whole.
            readonly property real optionsMargin:
                Math.max(4, Math.min(20, (optionsBoxHeight - optionsContentHeight) / 2))

            // The height one option can have with everything else in view. On a low window
            // the options' spacing gives way first, then their pictures (120 high where there
            // is room), so that the countdown and the buttons stay in view.
            readonly property real optionRoom: {
                const fixed = quizQuestion.height + quizQuestion.Layout.bottomMargin + 40
                            + (chooseAllText.visible ? chooseAllText.height : 0)
                            + questionOptions.Layout.bottomMargin + quizProgress.Layout.topMargin
                            + quizProgress.height + footerButton.height
                return (scroller.height - fixed) / Math.max(1, pageState.optionTexts.length)
            }
            readonly property real optionPadding: Math.max(2, Math.min(10, (optionRoom - 50) / 2))
            readonly property real optionPictureHeight:
                Math.max(48, Math.min(120, optionRoom - 2 * optionPadding))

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
                Layout.preferredHeight: Math.max(0, Math.min(400, scroller.height - column.topInset
                                                                  - column.belowImage))
                visible: Layout.preferredHeight > 0

                Image {
                    objectName: "quizImagePicture"
                    anchors.fill: parent
                    source: pageState.imageUrl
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
                // A question too long for one line wraps and the box grows with it, as far as
                // the window lets it; past that it scrolls inside the box.
                Layout.preferredHeight: column.questionBoxHeight
                Layout.bottomMargin: 10

                Flickable {
                    id: questionScroller
                    objectName: "questionScroller"
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    anchors.topMargin: column.questionMargin
                    anchors.bottomMargin: column.questionMargin
                    contentWidth: width
                    contentHeight: questionText.height
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentHeight > height
                    clip: interactive
                    ScrollBar.vertical: QuietScrollBar {
                        steady: true
                    }

                    ThemedText {
                        id: questionText
                        objectName: "questionText"
                        width: questionScroller.width
                        height: Math.max(questionScroller.height, implicitHeight)
                        text: pageState.questionText
                        // In a layout read from the right, the question stands as its own words
                        // read: Qt's natural alignment, which mirroring leaves alone.
                        horizontalAlignment: LayoutMirroring.enabled ? undefined : Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        // Clear of the scroll bar when it shows.
                        rightPadding: questionScroller.interactive ? 12 : 0
                        wrapMode: Text.Wrap
                        color: ThemeHelper.headlineSmallColor
                        font.pixelSize: ThemeHelper.headlineSmall
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            RoundBoxDeco {
                id: questionOptions
                objectName: "questionOptions"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(1000, column.width)
                // Four options need a little more than the 270 the box is drawn for. After an
                // answer, when the settings ask for it, the box tells it in the options' place.
                // On a window too low for them the options scroll inside the box.
                Layout.preferredHeight: column.optionsBoxHeight
                Layout.bottomMargin: 10

                Flickable {
                    id: optionScroller
                    objectName: "optionScroller"
                    anchors.fill: parent
                    anchors.topMargin: column.optionsMargin
                    anchors.bottomMargin: column.optionsMargin
                    contentWidth: width
                    contentHeight: Math.max(height, column.optionsContentHeight)
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentHeight > height
                    clip: interactive
                    ScrollBar.vertical: QuietScrollBar {
                        steady: true
                    }

                    // An option that takes the keyboard's focus is scrolled into view.
                    function reveal(option: Item) {
                        const top = optionList.y + option.y
                        const bottom = top + option.height
                        if (top < contentY)
                            contentY = top
                        else if (bottom > contentY + height)
                            contentY = bottom - height
                    }

                    Column {
                        id: optionList
                        visible: !pageState.answerShown
                        x: 20
                        width: optionScroller.width - 40
                        y: Math.max(0, (optionScroller.contentHeight - implicitHeight) / 2)

                        ThemedText {
                            id: chooseAllText
                            objectName: "chooseAllText"
                            width: optionList.width
                            visible: pageState.multipleAnswers
                            bottomPadding: 6
                            text: qsTr("Choose all that apply")
                            horizontalAlignment: LayoutMirroring.enabled ? undefined : Text.AlignRight
                            color: ThemeHelper.headlineSmallColor
                            font.pixelSize: 18
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }

                        // One answer is chosen...
                        Repeater {
                            model: pageState.multipleAnswers ? [] : pageState.optionTexts

                            QuestionOption {
                                id: radioOption

                                required property int index
                                required property string modelData

                                objectName: "option" + index
                                width: optionList.width
                                text: modelData
                                imageUrl: pageState.optionImageUrls[index]
                                pictureHeight: column.optionPictureHeight
                                topPadding: column.optionPadding
                                bottomPadding: column.optionPadding
                                isSelected: index === pageState.selectedOption
                                onClicked: pageState.selectOption(index)
                                onActiveFocusChanged: {
                                    if (activeFocus)
                                        optionScroller.reveal(radioOption)
                                }
                            }
                        }

                        // ... or all that apply are ticked.
                        Repeater {
                            model: pageState.multipleAnswers ? pageState.optionTexts : []

                            QuestionCheckOption {
                                id: checkOption

                                required property int index
                                required property string modelData

                                objectName: "option" + index
                                width: optionList.width
                                text: modelData
                                imageUrl: pageState.optionImageUrls[index]
                                pictureHeight: column.optionPictureHeight
                                topPadding: column.optionPadding
                                bottomPadding: column.optionPadding
                                isSelected: pageState.optionTicked[index]
                                onClicked: pageState.selectOption(index)
                                onActiveFocusChanged: {
                                    if (activeFocus)
                                        optionScroller.reveal(checkOption)
                                }
                            }
                        }
                    }

                    // Right or not, the answer given, the correct options and the explanations,
                    // until "Continue".
                    Column {
                        id: answerColumn
                        objectName: "answerPanel"
                        visible: pageState.answerShown
                        x: 20
                        width: optionScroller.width - 40
                        y: Math.max(0, (optionScroller.contentHeight - implicitHeight) / 2)
                        spacing: 4
                        // Appearing, it is heard by a screen reader without taking the focus.
                        Accessible.role: Accessible.Notification
                        Accessible.name: pageState.answerShown
                                         ? ScreenWords.summary(pageState.answerFacts) : ""

                        ThemedText {
                            objectName: "answerMark"
                            width: parent.width
                            text: ScreenWords.mark(pageState.answerFacts)
                            color: pageState.answerRight ? ThemeHelper.rightColor
                                                           : ThemeHelper.wrongColor
                            font.pixelSize: ThemeHelper.headlineSmall
                            Accessible.ignored: true
                        }

                        Repeater {
                            model: pageState.answerShown
                                   ? ScreenWords.lines(pageState.answerFacts) : []

                            ThemedText {
                                required property int index
                                required property string modelData

                                objectName: "answerLine" + index
                                width: answerColumn.width
                                text: modelData
                                wrapMode: Text.Wrap
                                font.pixelSize: 18
                                Accessible.ignored: true
                            }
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
                    visible: pageState.timeLimited
                    anchors.horizontalCenter: parent.horizontalCenter
                    totalTime: pageState.totalTime
                    timeLeft: pageState.remainingSeconds
                    frameWidth: 300
                    frameHeight: 25
                    borderWidth: 4
                }

                ThemedText {
                    objectName: "remainingText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    // Never below "-1 Seconds" nor past "99999+ Seconds".
                    text: !pageState.timeLimited ? qsTr("No time limit")
                          : pageState.countShown
                            + (pageState.countPastShown ? qsTr("+ Seconds") : qsTr(" Seconds"))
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
                    label: qsTr("Cancel")
                    labelColor: ThemeHelper.textColor
                    labelFontSize: 20
                    isActive: false
                    buttonWidth: 130
                    buttonHeight: 50
                    onClicked: pageState.cancel()
                }

                Item {
                    Layout.fillWidth: true
                }

                DiscoButton {
                    objectName: "nextButton"
                    label: pageState.answerShown ? qsTr("Continue") : qsTr("Next")
                    labelColor: ThemeHelper.onPrimary
                    labelFontSize: 20
                    isActive: true
                    buttonWidth: 130
                    buttonHeight: 50
                    onClicked: pageState.next()
                }
            }
        }
    }
}
