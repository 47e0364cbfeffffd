pragma ComponentBehavior: Bound

import QtQuick
import Brainhop

// The progress screen's sections from the learning records: each exam's readiness, where to
// work (due today, learned, retention over 30 days) and the hardest questions, each of which
// opens its quiz's review. Every card says all it shows to a screen reader. Absent while the
// records know no question.
Column {
    id: sections

    required property ProgressScreenState state
    readonly property StudyProgress study: state.study

    // A card took the keyboard focus: the page brings it into view.
    signal focusTaken(Item item)

    visible: study.shown
    spacing: 8

    component Heading: ThemedText {
        width: parent?.width ?? 0
        color: ThemeHelper.headlineMediumColor
        font.pixelSize: 22
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    component Line: ThemedText {
        width: parent?.width ?? 0
        wrapMode: Text.Wrap
    }

    Heading {
        visible: sections.study.exams.length > 0
        text: qsTr("Exams")
    }
    Repeater {
        model: sections.study.exams

        Rectangle {
            id: examCard
            required property examReadiness modelData

            objectName: "examCard"
            width: sections.width
            height: examTexts.implicitHeight + 16
            radius: 15
            color: ThemeHelper.cardColor
            Accessible.role: Accessible.StaticText
            Accessible.name: examName.text + ": " + examReady.text
                             + (examShort.visible ? " " + examShort.text : "")

            Column {
                id: examTexts
                x: 15
                y: 8
                width: parent.width - 30

                Line {
                    id: examName
                    text: ScreenWords.categoryName(examCard.modelData.categoryName,
                                                   examCard.modelData.categoryNumber)
                    font.pixelSize: 18
                }
                Line {
                    id: examReady
                    objectName: "examReadyText"
                    text: qsTr("Ready for %1: %2% of questions").arg(examCard.modelData.date)
                          .arg(examCard.modelData.percent)
                    color: ThemeHelper.accentColor
                }
                Line {
                    id: examShort
                    objectName: "examPerDayText"
                    visible: examCard.modelData.capTooLow
                    text: qsTr("%1 questions a day cannot get every question there by then; %2 a day would.")
                          .arg(sections.study.dailyCap).arg(examCard.modelData.perDayNeeded)
                }
            }
        }
    }

    Heading {
        visible: sections.study.overall.known
        text: qsTr("Where to work")
    }
    Rectangle {
        id: overallCard
        objectName: "studyOverall"
        visible: sections.study.overall.known
        width: sections.width
        height: overallTexts.implicitHeight + 16
        radius: 15
        color: ThemeHelper.cardColor
        Accessible.role: Accessible.StaticText
        Accessible.name: dueText.text + " " + learnedText.text + " " + retentionText.text

        Column {
            id: overallTexts
            x: 15
            y: 8
            width: parent.width - 30

            Line {
                id: dueText
                objectName: "studyDueToday"
                text: qsTr("Due today: %1").arg(sections.study.overall.dueToday)
                font.pixelSize: 18
            }
            Line {
                id: learnedText
                objectName: "studyLearned"
                text: qsTr("Learned (held for 21 days or more): %1 of %2 questions")
                      .arg(sections.study.overall.learned).arg(sections.study.overall.questions)
            }
            Line {
                id: retentionText
                objectName: "studyRetention"
                text: sections.study.overall.reviews > 0
                      ? qsTr("Retention over the last 30 days: %1% of %2 reviews recalled")
                        .arg(sections.study.overall.retentionPercent)
                        .arg(sections.study.overall.reviews)
                      : qsTr("No reviews in the last 30 days.")
            }
        }
    }

    Heading {
        visible: sections.study.hardest.length > 0
        text: qsTr("Your hardest questions")
    }
    Repeater {
        model: sections.study.hardest

        ListCard {
            id: hardCard
            required property hardQuestion modelData
            required property int index

            objectName: "hardQuestion"
            width: sections.width
            height: hardTexts.implicitHeight + 16
            enabled: modelData.canOpen
            text: hardText.text + ". " + hardQuiz.text
            Accessible.description: modelData.canOpen
                                    ? qsTr("Opens the review of the quiz.")
                                    : qsTr("The history holds no attempt of this quiz to review.")
            onClicked: sections.state.openHardQuestion(index)
            onActiveFocusChanged: if (activeFocus) sections.focusTaken(this)

            Column {
                id: hardTexts
                x: 15
                y: 8
                width: parent.width - 30

                Line {
                    id: hardText
                    objectName: "hardQuestionText"
                    text: hardCard.modelData.text
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.pixelSize: 18
                }
                Line {
                    id: hardQuiz
                    objectName: "hardQuestionQuiz"
                    // The title isolated, so that its direction does not turn the words
                    // after it around.
                    text: qsTr("%1 · times missed: %2")
                          .arg("\u2068" + (hardCard.modelData.quizTitle === ""
                                            ? qsTr("Question") : hardCard.modelData.quizTitle)
                               + "\u2069")
                          .arg(hardCard.modelData.misses)
                    color: ThemeHelper.accentColor
                }
            }
        }
    }
}
