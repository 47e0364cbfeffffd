import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brainhop

// The end of an attempt: pass or fail, the score, and the ways on.
BrainhopPage {
    id: root

    required property quizResult quizResult

    pageState: QuizResultScreenState {
        id: screenState
        objectName: "quizResultScreenState"
        quizResult: root.quizResult
    }

    focus: true
    StackView.onActivated: root.forceActiveFocus()

    FullScreenBackground {}

    // The information at the top, the buttons at the bottom; a window too low for both
    // scrolls instead of letting them overlap.
    Flickable {
        id: scroller
        objectName: "resultScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Shown whenever there is more to see than the window holds.
        ScrollBar.vertical: ScrollBar {
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn
                                                             : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: content
            width: scroller.width
            height: scroller.contentHeight
            spacing: 0

            ColumnLayout {
                id: quizResultInfo
                objectName: "quizResultInfo"
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                Layout.maximumWidth: scroller.width
                // As far from the top as the buttons are from the bottom.
                Layout.topMargin: 20
                spacing: 0

                Image {
                    objectName: "resultPicture"
                    Layout.alignment: Qt.AlignHCenter
                    source: Assets.url("assets/images/su.jpg")
                    Accessible.ignored: true
                }

                Text {
                    objectName: "resultMessage"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: scroller.width
                    text: screenState.message
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: ThemeHelper.displaySmallColor
                    font.family: ThemeHelper.fontFamily
                    font.pixelSize: ThemeHelper.displaySmall
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Text {
                    objectName: "completedText"
                    Layout.alignment: Qt.AlignHCenter
                    text: "You have completed the quiz"
                    color: ThemeHelper.headlineSmallColor
                    font.family: ThemeHelper.fontFamily
                    font.pixelSize: ThemeHelper.headlineSmall
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Text {
                    objectName: "yourScoreText"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Your Score"
                    color: ThemeHelper.headlineMediumColor
                    font.family: ThemeHelper.fontFamily
                    font.pixelSize: ThemeHelper.headlineMedium
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Text {
                    objectName: "scoreText"
                    Layout.alignment: Qt.AlignHCenter
                    text: screenState.scoreText
                    color: ThemeHelper.displayMediumColor
                    font.family: ThemeHelper.fontFamily
                    font.pixelSize: ThemeHelper.displayMedium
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
                    label: "Close"
                    labelColor: "#673AB7"
                    labelFontSize: 20
                    color: "#6758C0"
                    isActive: false
                    buttonWidth: 150
                    buttonHeight: 50
                    onPressed: screenState.close()
                }

                Item {
                    Layout.fillWidth: true
                }

                DiscoButton {
                    objectName: "correctionButton"
                    label: "Correction"
                    labelColor: "#673AB7"
                    labelFontSize: 20
                    color: "#6758C0"
                    isActive: false
                    buttonWidth: 150
                    buttonHeight: 50
                    onPressed: screenState.correction()
                }

                Item {
                    Layout.fillWidth: true
                }

                DiscoButton {
                    objectName: "historyButton"
                    label: "History"
                    labelColor: "#FFFFFF"
                    labelFontSize: 20
                    color: "#6758C0"
                    isActive: true
                    buttonWidth: 150
                    buttonHeight: 50
                    onPressed: screenState.history()
                }
            }
        }
    }
}
