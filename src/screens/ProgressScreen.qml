pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brainhop

// Per quiz played: attempts, best and last score, and the scores over time as a chart with its
// words beside it for a screen reader; per category, the totals. The page scrolls as one, so
// that a small or zoomed window still shows a whole chart.
BrainhopPage {
    id: root

    // Focus lands on the page when it opens: a screen reader reads its title.
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Progress")

    pageState: ProgressScreenState {
        id: pageState
        objectName: "pageState"
    }

    FullScreenBackground {}

    DueReviewWords {
        id: dueWords
        review: pageState.review
    }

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
            title: qsTr("Progress")
        }

        Flickable {
            id: scroller
            objectName: "progressScroller"
            anchors.top: screenHeader.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentWidth: width
            contentHeight: content.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: QuietScrollBar {}

            // A quiz card, from where it lies in the list, into view; its top first when it is
            // taller than the page.
            function revealCard(item: Item) {
                const top = quizArea.y + item.y - quizList.originY
                if (top < contentY || item.height > height)
                    contentY = top
                else if (top + item.height > contentY + height)
                    contentY = top + item.height - height
            }

            // Brings what takes the keyboard focus into view; its top first when it is taller
            // than the page.
            function reveal(item: Item) {
                const top = item.mapToItem(content, 0, 0).y
                if (top < contentY || item.height > height)
                    contentY = top
                else if (top + item.height > contentY + height)
                    contentY = top + item.height - height
            }

            Column {
                id: content
                objectName: "categoryTotals"
                width: parent.width
                spacing: 8

                LoadErrorText {
                    width: parent.width
                    message: pageState.loadError
                }
                ThemedText {
                    objectName: "progressNotice"
                    width: parent.width
                    visible: text !== ""
                    text: ScreenWords.progressNotice(pageState.loaded, pageState.quizzes.length,
                                                     pageState.unreadable)
                    wrapMode: Text.Wrap
                    font.pixelSize: 18
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                // The round of due questions, from every quiz; while none is due, when the next
                // ones come.
                DiscoButton {
                    id: reviewButton
                    objectName: "reviewButton"
                    visible: pageState.review.dueCount > 0
                    label: dueWords.entryText
                    labelColor: ThemeHelper.onPrimary
                    isActive: true
                    buttonWidth: Math.min(360, parent.width)
                    buttonHeight: 50
                    onClicked: pageState.openReview()
                    onActiveFocusChanged: if (activeFocus) scroller.reveal(this)
                }
                ThemedText {
                    objectName: "reviewNext"
                    width: parent.width
                    visible: text !== ""
                    text: dueWords.nextText
                    wrapMode: Text.Wrap
                    font.pixelSize: 18
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                StudySections {
                    objectName: "studySections"
                    width: parent.width
                    state: pageState
                    onFocusTaken: (item) => scroller.reveal(item)
                }
                ThemedText {
                    visible: pageState.categories.length > 0
                    text: qsTr("By category")
                    color: ThemeHelper.headlineMediumColor
                    font.pixelSize: 22
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                // A list of its own, at most a third of the page, so that many categories never
                // push the quizzes far down; Tab reaches it and Up and Down walk it.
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
                    model: pageState.categories
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Categories played")
                    ScrollBar.vertical: QuietScrollBar {}
                    onActiveFocusChanged: if (activeFocus) scroller.reveal(this)

                    delegate: Rectangle {
                        id: categoryCard
                        required property categoryProgress modelData
                        required property int index
                        readonly property categoryFigures figures: pageState.figuresOf(modelData)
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
                                text: ScreenWords.categoryName(
                                          pageState.categoryNames[categoryCard.index] ?? "",
                                          categoryCard.figures.number)
                                font.pixelSize: 18
                                wrapMode: Text.Wrap
                            }
                            ThemedText {
                                id: categoryFigures
                                width: parent.width
                                text: ScreenWords.categoryFigures(categoryCard.figures)
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
                ThemedText {
                    visible: pageState.quizzes.length > 0
                    text: qsTr("By quiz")
                    color: ThemeHelper.headlineMediumColor
                    font.pixelSize: 22
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                // Stands for the quizzes' list in the page: the list itself lies over it
                // below, making only the cards in view.
                Item {
                    id: quizArea
                    width: parent.width
                    height: quizList.contentHeight
                }
            }

            ListView {
                id: quizList
                objectName: "progressList"
                // The page scrolls, not the list: the list keeps to the page's view while
                // the page scrolls over the area it stands for, and shows that part of
                // itself, so that it makes only the cards in view however many there are.
                readonly property real scrolledIn: Math.max(0, scroller.contentY - quizArea.y)
                y: quizArea.y + scrolledIn
                width: content.width
                height: Math.max(0, Math.min(quizArea.height - scrolledIn,
                                             scroller.height
                                             - Math.max(0, quizArea.y - scroller.contentY)))
                contentY: originY + scrolledIn
                interactive: false
                highlightFollowsCurrentItem: false
                spacing: 12
                // Tab reaches the list; Up and Down walk its items, which the page keeps in
                // view.
                activeFocusOnTab: true
                keyNavigationEnabled: true
                model: pageState.quizzes
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Quizzes played")
                onActiveFocusChanged: if (activeFocus && currentItem) scroller.revealCard(currentItem)
                onCurrentItemChanged: if (activeFocus && currentItem) scroller.revealCard(currentItem)

                delegate: Rectangle {
                    id: card

                    required property quizProgress modelData
                    required property int index

                    objectName: "quizProgressCard"
                    width: ListView.view.width
                    height: texts.implicitHeight + chart.height + 30
                    radius: 15
                    color: ThemeHelper.cardColor

                    Accessible.role: Accessible.ListItem
                    Accessible.name: quizTitle.text + ": " + quizFigures.text
                                     + (quizStudy.visible ? ". " + quizStudy.text : "")
                    Accessible.description: ScreenWords.chartSpoken(chart.model)

                    Rectangle {
                        anchors.fill: parent
                        radius: card.radius
                        color: "transparent"
                        border.width: card.ListView.isCurrentItem && quizList.activeFocus
                                      ? 3 : 0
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
                            text: card.modelData.title === "" ? qsTr("Question")
                                                              : card.modelData.title
                            font.pixelSize: 20
                            wrapMode: Text.Wrap
                        }
                        ThemedText {
                            id: quizFigures
                            objectName: "quizProgressFigures"
                            width: parent.width
                            text: ScreenWords.quizFigures(
                                      card.modelData.attempts,
                                      pageState.percentText(card.modelData.bestPercent),
                                      pageState.percentText(card.modelData.lastPercent))
                            color: ThemeHelper.accentColor
                        }
                        // What the learning records say of the quiz, when they know it.
                        ThemedText {
                            id: quizStudy
                            objectName: "quizStudyFigures"
                            // Read again as the records and the quiz files arrive.
                            readonly property studyFigures figures:
                                pageState.study.revision >= 0
                                ? pageState.studyFiguresAt(card.index)
                                : pageState.studyFiguresAt(card.index)
                            width: parent.width
                            visible: figures.known
                            wrapMode: Text.Wrap
                            text: !figures.known ? ""
                                  : figures.reviews > 0
                                    ? qsTr("Due today: %1 · learned: %2 of %3 · retention over 30 days: %4%")
                                      .arg(figures.dueToday).arg(figures.learned)
                                      .arg(figures.questions).arg(figures.retentionPercent)
                                    : qsTr("Due today: %1 · learned: %2 of %3")
                                      .arg(figures.dueToday).arg(figures.learned)
                                      .arg(figures.questions)
                        }
                    }

                    ScoreChart {
                        id: chart
                        x: 15
                        y: texts.y + texts.implicitHeight + 8
                        width: parent.width - 30
                        height: implicitHeight
                        // Read again when the charts change (their pass marks arrive later).
                        model: pageState.chartsRevision >= 0 ? pageState.chartAt(card.index)
                                                                 : pageState.chartAt(card.index)
                    }
                }
            }
        }
    }
}
