import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brainhop

// The end of an attempt: pass or fail, the score, and the ways on.
BrainhopPage {
    id: root

    required property quizResult quizResult

    // Focus lands on the page when it opens: a screen reader reads its title.
    Accessible.role: Accessible.Pane
    Accessible.name: message
    Accessible.description: practiceText === "" ? pageState.scoreText
                                                : pageState.scoreText + "\n" + practiceText

    readonly property string message: pageState.passed ? qsTr("Congratulations!")
                                                         : qsTr("TRY AGAIN YOU HAVE BEEN FAILED :( !")
    // For a practice round or a round of review, a line saying so; empty for a whole attempt.
    readonly property string practiceText:
        pageState.review ? qsTr("Review of due questions: not added to the history")
        : pageState.practice ? qsTr("Practice round of missed questions: not added to the history")
        : ""

    pageState: QuizResultScreenState {
        id: pageState
        objectName: "quizResultScreenState"
        quizResult: root.quizResult
    }

    focus: true

    FullScreenBackground {}

    // The information at the top, the buttons at the bottom. On a low window the picture
    // gives way first, down to nothing; only what does not fit even without it scrolls.
    Flickable {
        id: scroller
        objectName: "resultScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Shown whenever there is more to see than the window holds.
        ScrollBar.vertical: QuietScrollBar {
            steady: true
        }

        ColumnLayout {
            id: content
            width: scroller.width
            height: scroller.contentHeight
            spacing: 0

            // Height of everything but the picture, margins included.
            readonly property real besidePicture: quizResultInfo.Layout.topMargin
                                                  + resultMessage.height + completedText.height
                                                  + yourScoreText.height + scoreText.height
                                                  + (notSavedText.visible ? notSavedText.height + 10 : 0)
                                                  + (practiceNote.visible ? practiceNote.height : 0)
                                                  + bottomButtons.height
                                                  + bottomButtons.Layout.bottomMargin

            ColumnLayout {
                id: quizResultInfo
                objectName: "quizResultInfo"
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                Layout.maximumWidth: scroller.width
                // As far from the top as the buttons are from the bottom.
                Layout.topMargin: 20
                spacing: 0

                Image {
                    id: resultPicture
                    objectName: "resultPicture"
                    Layout.alignment: Qt.AlignHCenter
                    // At its natural size where there is room, never enlarged. The image's own
                    // size, not its implicit one, which follows the size the layout gives it.
                    Layout.preferredHeight: Math.max(0, Math.min(sourceSize.height,
                                                                 scroller.height - content.besidePicture))
                    Layout.preferredWidth: sourceSize.height > 0
                                           ? sourceSize.width * Layout.preferredHeight / sourceSize.height
                                           : 0
                    visible: Layout.preferredHeight > 0
                    source: Assets.url("assets/images/su.jpg")
                    fillMode: Image.PreserveAspectFit
                    Accessible.ignored: true
                }

                ThemedText {
                    id: resultMessage
                    objectName: "resultMessage"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: scroller.width
                    text: root.message
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: ThemeHelper.displaySmallColor
                    font.pixelSize: ThemeHelper.displaySmall
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                ThemedText {
                    id: completedText
                    objectName: "completedText"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("You have completed the quiz")
                    color: ThemeHelper.headlineSmallColor
                    font.pixelSize: ThemeHelper.headlineSmall
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                ThemedText {
                    id: yourScoreText
                    objectName: "yourScoreText"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Your Score")
                    color: ThemeHelper.headlineMediumColor
                    font.pixelSize: ThemeHelper.headlineMedium
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                ThemedText {
                    id: scoreText
                    objectName: "scoreText"
                    Layout.alignment: Qt.AlignHCenter
                    text: pageState.scoreText
                    color: ThemeHelper.displayMediumColor
                    font.pixelSize: ThemeHelper.displayMedium
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                ThemedText {
                    id: notSavedText
                    objectName: "notSavedText"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 10
                    Layout.maximumWidth: Math.min(scroller.width - 40, 900)
                    visible: text.length > 0
                    // Says that the attempt is not in the history, and why.
                    text: pageState.notSavedReason === ""
                          ? "" : Words.fill(qsTr("This attempt was not saved in your history: %1."),
                                            [pageState.notSavedReason])
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: ThemeHelper.accentColor
                    font.pixelSize: ThemeHelper.headlineSmall
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }

                ThemedText {
                    id: practiceNote
                    objectName: "practiceNote"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: scroller.width
                    visible: text !== ""
                    text: root.practiceText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: ThemeHelper.headlineSmallColor
                    font.pixelSize: ThemeHelper.headlineSmall
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Item {
                Layout.fillHeight: true
            }

            RowLayout {
                id: bottomButtons
                objectName: "bottomButtons"
                Layout.fillWidth: true
                Layout.bottomMargin: 20
                spacing: 0

                DiscoButton {
                    objectName: "closeButton"
                    label: qsTr("Close")
                    labelColor: ThemeHelper.swatchColor
                    labelFontSize: 20
                    isActive: false
                    buttonWidth: 150
                    buttonHeight: 50
                    onClicked: pageState.close()
                }

                Item {
                    Layout.fillWidth: true
                }

                DiscoButton {
                    objectName: "correctionButton"
                    label: qsTr("Correction")
                    labelColor: ThemeHelper.swatchColor
                    labelFontSize: 20
                    isActive: false
                    buttonWidth: 150
                    buttonHeight: 50
                    onClicked: pageState.correction()
                }

                Item {
                    Layout.fillWidth: true
                }

                DiscoButton {
                    objectName: "historyButton"
                    label: qsTr("History")
                    labelColor: ThemeHelper.onPrimary
                    labelFontSize: 20
                    isActive: true
                    buttonWidth: 150
                    buttonHeight: 50
                    onClicked: pageState.history()
                }
            }
        }
    }
}
