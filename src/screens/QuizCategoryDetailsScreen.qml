pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brainhop

// The quizzes of one category, one white card each, scrolling below a fixed
// header.
BrainhopPage {
    id: root

    required property category category

    // Focus lands on the page when it opens: a screen reader reads its title.
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("التمارين")

    pageState: QuizCategoryDetailsScreenState {
        id: pageState
        objectName: "detailsState"
        category: root.category
    }

    FullScreenBackground {}

    Item {
        id: content
        anchors.fill: parent
        anchors.leftMargin: pageState.sideInset(root.width)
        anchors.rightMargin: pageState.sideInset(root.width)

        ScreenHeader {
            id: screenHeader
            objectName: "screenHeader"
            width: parent.width
            iconPath: "assets/icons/back.png"
            onBackRequested: pageState.goBack()
            title: qsTr("التمارين")
        }

        LoadErrorText {
            anchors.top: screenHeader.bottom
            width: parent.width
            message: pageState.loadError
        }

        ListView {
            id: categoryDetailsView
            objectName: "categoryDetailsView"
            anchors.top: screenHeader.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Every card of a usual list exists, so Tab finds the next one.
            cacheBuffer: 2000
            model: pageState.quizList
            ScrollBar.vertical: QuietScrollBar {}

            delegate: Item {
                id: slot

                required property quiz modelData
                required property int index

                width: ListView.view.width
                height: categoryDetailsItemView.height + 20

                ListCard {
                    id: categoryDetailsItemView
                    objectName: "categoryDetailsItemView"
                    width: parent.width
                    height: itemText.height + 60
                    radius: 15
                    // The accessible name.
                    text: slot.modelData.title
                    Accessible.description: slot.modelData.description
                    onClicked: pageState.openQuiz(slot.index)
                    ToolTip.visible: quizDescription.truncated
                                     && (hovered || visualFocus)
                    ToolTip.text: slot.modelData.description
                    ToolTip.delay: 600
                    onActiveFocusChanged: {
                        if (activeFocus)
                            categoryDetailsView.positionViewAtIndex(slot.index, ListView.Contain)
                    }

                    // Left corners rounded like the card's, right corners square; anchored, so
                    // that a layout read from the right has it in the right corner.
                    Rectangle {
                        id: categoryDetailsItemBadge
                        objectName: "categoryDetailsItemBadge"
                        anchors.left: parent.left
                        width: 150
                        height: badgeLabel.implicitHeight
                        radius: 15
                        color: ThemeHelper.brandColor

                        Rectangle {
                            anchors.right: parent.right
                            width: parent.width / 2
                            height: parent.height
                            color: parent.color
                        }

                        ThemedText {
                            id: badgeLabel
                            anchors.centerIn: parent
                            text: ScreenWords.badge(pageState.questionCountAt(slot.index))
                            color: ThemeHelper.inkColor
                        }
                    }

                    // Title over description, the two centred on each other, at the left.
                    // The texts' widths on one line, laid out apart and never shown: a
                    // wrapped Text's own implicitWidth follows the width it is given.
                    ThemedText {
                        id: titleLine
                        visible: false
                        text: quizTitle.text
                        font: quizTitle.font
                    }
                    ThemedText {
                        id: descriptionLine
                        visible: false
                        text: quizDescription.text
                        font: quizDescription.font
                    }

                    Column {
                        id: itemText
                        anchors.left: parent.left
                        anchors.leftMargin: 30
                        y: 30
                        width: Math.min(Math.max(titleLine.implicitWidth, descriptionLine.implicitWidth),
                                        categoryDetailsItemView.width - 60)

                        ThemedText {
                            id: quizTitle
                            objectName: "quizTitle"
                            width: parent.width
                            text: slot.modelData.title
                            font.pixelSize: 30
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                        }
                        // At most three lines, ended by "…": a long description must not
                        // turn its card into a page. The whole of it is the card's
                        // accessible description, and its tooltip.
                        ThemedText {
                            id: quizDescription
                            objectName: "quizDescription"
                            width: parent.width
                            text: slot.modelData.description
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
