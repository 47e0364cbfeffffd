pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Brainhop

// Per quiz played: attempts, best and last score, and the scores over time as a line with its
// words beside it for a screen reader; per category, the totals.
BrainhopPage {
    id: root

    // Focus lands on the page when it opens: a screen reader reads its title.
    Accessible.role: Accessible.Pane
    Accessible.name: "Progress"

    pageState: ProgressScreenState {
        id: progressState
        objectName: "progressState"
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
            onBackRequested: progressState.goBack()
            title: "Progress"
        }

        Column {
            id: totals
            objectName: "categoryTotals"
            anchors.top: screenHeader.bottom
            width: parent.width
            spacing: 8

            LoadErrorText {
                width: parent.width
                message: progressState.loadError
            }
            ThemedText {
                objectName: "progressNotice"
                width: parent.width
                visible: text !== ""
                text: progressState.notice
                wrapMode: Text.Wrap
                font.pixelSize: 18
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ThemedText {
                visible: progressState.categories.length > 0
                text: "By category"
                color: ThemeHelper.headlineMediumColor
                font.pixelSize: 22
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            // A list of its own, at most a third of the page, so that many categories never
            // push the quizzes out of a small window; Tab reaches it and Up and Down walk it.
            ListView {
                id: categoryList
                objectName: "categoryList"
                width: parent.width
                height: Math.min(contentHeight, root.height / 3)
                visible: count > 0
                clip: true
                spacing: 8
                boundsBehavior: Flickable.StopAtBounds
                activeFocusOnTab: true
                keyNavigationEnabled: true
                model: progressState.categories
                Accessible.role: Accessible.List
                Accessible.name: "Categories played"
                ScrollBar.vertical: ScrollBar {
                    Accessible.ignored: true
                }

                delegate: Rectangle {
                    id: categoryCard
                    required property categoryProgress modelData
                    required property int index
                    objectName: "categoryCard"
                    width: ListView.view.width
                    height: categoryTexts.implicitHeight + 16
                    radius: 15
                    color: ThemeHelper.cardColor
                    border.width: ListView.isCurrentItem && categoryList.activeFocus ? 3 : 0
                    border.color: ThemeHelper.brandColor
                    Accessible.role: Accessible.ListItem
                    Accessible.name: categoryName.text + ": " + categoryFigures.text

                    // The name on a line of its own, so that an Arabic name and the figures
                    // each keep their own direction.
                    Column {
                        id: categoryTexts
                        x: 15
                        y: 8
                        width: parent.width - 30

                        ThemedText {
                            id: categoryName
                            width: parent.width
                            text: progressState.categoryNames[categoryCard.index] ?? ""
                            font.pixelSize: 18
                            wrapMode: Text.Wrap
                        }
                        ThemedText {
                            id: categoryFigures
                            width: parent.width
                            text: progressState.categoryFiguresText(categoryCard.modelData)
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
            ThemedText {
                visible: progressState.quizzes.length > 0
                text: "By quiz"
                color: ThemeHelper.headlineMediumColor
                font.pixelSize: 22
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        ListView {
            id: quizList
            objectName: "progressList"
            anchors.top: totals.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Tab reaches the list; Up and Down walk its items, which the list keeps in view.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            model: progressState.quizzes
            Accessible.role: Accessible.List
            Accessible.name: "Quizzes played"
            ScrollBar.vertical: ScrollBar {
                Accessible.ignored: true
            }

            delegate: Item {
                id: slot

                required property quizProgress modelData
                required property int index

                width: ListView.view.width
                height: card.height + 12

                Rectangle {
                    id: card
                    objectName: "quizProgressCard"
                    y: 12
                    width: parent.width
                    height: texts.implicitHeight + chart.height + 30
                    radius: 15
                    color: ThemeHelper.cardColor

                    Accessible.role: Accessible.ListItem
                    Accessible.name: quizTitle.text + ": " + quizFigures.text
                    Accessible.description: progressState.chartText(slot.modelData)

                    Rectangle {
                        anchors.fill: parent
                        radius: card.radius
                        color: "transparent"
                        border.width: slot.ListView.isCurrentItem && quizList.activeFocus ? 3 : 0
                        border.color: ThemeHelper.brandColor
                    }

                    Column {
                        id: texts
                        x: 15
                        y: 10
                        width: parent.width - 30

                        ThemedText {
                            id: quizTitle
                            objectName: "quizProgressTitle"
                            width: parent.width
                            text: slot.modelData.title === "" ? "Question" : slot.modelData.title
                            font.pixelSize: 20
                            wrapMode: Text.Wrap
                        }
                        ThemedText {
                            id: quizFigures
                            objectName: "quizProgressFigures"
                            text: progressState.quizFiguresText(slot.modelData)
                            color: ThemeHelper.accentColor
                        }
                    }

                    // Score over time: 0% at the bottom line, 100% at the top one.
                    Item {
                        id: chart
                        objectName: "progressChart"
                        x: 15
                        y: texts.y + texts.implicitHeight + 8
                        width: parent.width - 30
                        height: 70

                        Rectangle {
                            width: parent.width
                            height: 1
                            color: ThemeHelper.dividerColor
                        }
                        Rectangle {
                            y: parent.height - 1
                            width: parent.width
                            height: 1
                            color: ThemeHelper.dividerColor
                        }
                        Shape {
                            anchors.fill: parent

                            ShapePath {
                                strokeColor: ThemeHelper.brandColor
                                strokeWidth: 2
                                fillColor: "transparent"
                                PathPolyline {
                                    path: progressState.chartPoints(slot.modelData, chart.width,
                                                                    chart.height)
                                }
                            }
                        }
                        // The last score, also where there is a single one.
                        Rectangle {
                            readonly property point last: {
                                const points = progressState.chartPoints(slot.modelData,
                                                                         chart.width, chart.height)
                                return points.length > 0 ? points[points.length - 1] : Qt.point(0, 0)
                            }
                            x: last.x - 4
                            y: last.y - 4
                            width: 8
                            height: 8
                            radius: 4
                            color: ThemeHelper.brandColor
                        }
                    }
                }
            }
        }
    }
}
