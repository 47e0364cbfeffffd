pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Brainhop

// The learner's settings: time per question, the announcement of the last seconds, when the
// answer is shown after each question, the zoom, the language, and a category's exam date.
// Every choice applies at once and is kept.
BrainhopPage {
    id: root

    // Focus lands on the page when it opens: a screen reader reads its title.
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Settings")

    pageState: SettingsScreenState {
        id: pageState
        objectName: "settingsState"
    }

    // A titled box of choices of which one holds; what else it is given follows the choices.
    component ChoiceGroup: RoundBoxDeco {
        id: group

        required property string title
        property string note: ""
        // The choices' object names are this and their position.
        required property string choiceName
        // The state's QStringList: this Qt's qmllint takes it for no typed list.
        required property var choices
        required property int current
        default property alias extra: groupColumn.data

        signal chosen(int position)

        width: parent.width
        height: groupColumn.implicitHeight + 30
        Accessible.role: Accessible.Grouping
        Accessible.name: title

        Column {
            id: groupColumn
            x: 20
            y: 15
            width: parent.width - 40
            spacing: 4

            // Each row starts on the side the reading starts on: anchored, it follows the
            // layout's mirroring, as a bare x would not.
            ThemedText {
                anchors.left: parent.left
                text: group.title
                color: ThemeHelper.headlineSmallColor
                font.pixelSize: ThemeHelper.headlineSmall
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            ThemedText {
                width: parent.width
                visible: group.note !== ""
                text: group.note
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Repeater {
                model: group.choices

                ChoiceButton {
                    required property int index
                    required property string modelData

                    objectName: group.choiceName + index
                    anchors.left: parent?.left
                    text: modelData
                    checked: index === group.current
                    onClicked: group.chosen(index)
                }
            }
        }
    }

    FullScreenBackground {}

    ScreenHeader {
        id: screenHeader
        objectName: "screenHeader"
        x: 10
        width: parent.width - 20
        iconPath: "assets/icons/back.png"
        onBackRequested: pageState.goBack()
        title: qsTr("Settings")
    }

    // A low window, or a large zoom, scrolls rather than cut a choice off.
    Flickable {
        id: settingsScroller
        objectName: "settingsScroller"
        anchors.top: screenHeader.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: settingsColumn.implicitHeight + 20
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: QuietScrollBar {
            steady: true
        }

        Column {
            id: settingsColumn
            x: 20
            width: settingsScroller.width - 40
            spacing: 16

            LoadErrorText {
                objectName: "saveError"
                width: parent.width
                message: pageState.saveError
            }

            ChoiceGroup {
                objectName: "timeGroup"
                title: qsTr("Time per question")
                choiceName: "timeChoice"
                // In the order of AppSettings::QuestionTime.
                choices: [qsTr("As the quiz sets"), qsTr("Double time"), qsTr("Ten times the time"),
                          qsTr("No time limit")]
                current: pageState.timeChoice
                onChosen: (position) => pageState.chooseTime(position)

                CheckOption {
                    objectName: "announceCheck"
                    anchors.left: parent?.left
                    topPadding: 14
                    text: qsTr("Announce the last 10 seconds")
                    checked: pageState.announceLastSeconds
                    onClicked: pageState.setAnnounceLastSeconds(!checked)
                }
            }

            ChoiceGroup {
                objectName: "showAnswerGroup"
                title: qsTr("Show the answer after each question")
                choiceName: "showAnswerChoice"
                // In the order of AppSettings::ShowAnswer.
                choices: [qsTr("In practice rounds"), qsTr("Also in whole quizzes"), qsTr("Never")]
                current: pageState.showAnswerChoice
                onChosen: (position) => pageState.chooseShowAnswer(position)
            }

            ChoiceGroup {
                objectName: "zoomGroup"
                title: qsTr("Zoom")
                note: qsTr("Ctrl+Plus and Ctrl+Minus change it anywhere, Ctrl+0 goes back to 100%.")
                choiceName: "zoomChoice"
                choices: pageState.zoomChoices
                current: pageState.zoomChoice
                onChosen: (position) => pageState.chooseZoom(position)
            }

            ChoiceGroup {
                objectName: "languageGroup"
                title: qsTr("Language")
                choiceName: "languageChoice"
                // In the order of AppSettings::Language; each language is named in its own words,
                // so that it can be found whatever is shown.
                choices: [qsTr("As shipped"), "English", "العربية"]
                current: pageState.languageChoice
                onChosen: (position) => pageState.chooseLanguage(position)
            }

            ChoiceGroup {
                objectName: "reviewSizeGroup"
                title: qsTr("Questions in a round of review")
                choiceName: "reviewSizeChoice"
                choices: ["10", "20", "50", qsTr("All")]
                current: pageState.reviewSizeChoice
                onChosen: (position) => pageState.chooseReviewSize(position)
            }

            // Shown once the categories have been read: the categories to choose from, each
            // with its date where one is set, and the chosen one's date to set or clear.
            RoundBoxDeco {
                id: examGroup
                objectName: "examGroup"
                visible: pageState.examCategoryNames.length > 0
                width: parent.width
                height: examColumn.implicitHeight + 30
                Accessible.role: Accessible.Grouping
                Accessible.name: qsTr("Exam date")

                Column {
                    id: examColumn
                    x: 20
                    y: 15
                    width: parent.width - 40
                    spacing: 4

                    ThemedText {
                        anchors.left: parent.left
                        text: qsTr("Exam date")
                        color: ThemeHelper.headlineSmallColor
                        font.pixelSize: ThemeHelper.headlineSmall
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    ThemedText {
                        width: parent.width
                        text: qsTr("Until the day, the review of due questions also brings the questions of the category you would be unlikely to recall on it.")
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Repeater {
                        model: pageState.examCategoryNames

                        ChoiceButton {
                            required property int index
                            required property string modelData

                            objectName: "examCategory" + index
                            anchors.left: parent?.left
                            width: Math.min(implicitWidth, examColumn.width)
                            // The name isolated, so that its direction does not turn the
                            // words around it.
                            text: pageState.examDates[index] === ""
                                  ? modelData
                                  : qsTr("%1 (exam on %2)").arg("\u2068" + modelData + "\u2069")
                                    .arg(pageState.examDates[index])
                            checked: index === pageState.examCategoryChoice
                            onClicked: pageState.chooseExamCategory(index)
                        }
                    }

                    Flow {
                        width: parent.width
                        topPadding: 10
                        spacing: 12

                        T.TextField {
                            id: examDateField
                            objectName: "examDateField"
                            width: 220
                            height: 50
                            leftPadding: 12
                            rightPadding: 12
                            verticalAlignment: TextInput.AlignVCenter
                            font.family: ThemeHelper.fontFamily
                            font.pixelSize: ThemeHelper.bodyLarge
                            color: ThemeHelper.textColor
                            placeholderText: qsTr("year-month-day")
                            placeholderTextColor: ThemeHelper.dividerColor
                            selectByMouse: true
                            // Always written left to right, as the date is kept.
                            horizontalAlignment: TextInput.AlignLeft
                            LayoutMirroring.enabled: false
                            inputMethodHints: Qt.ImhDate
                            Accessible.role: Accessible.EditableText
                            Accessible.name: qsTr("Exam date of %1, as year-month-day").arg(
                                                 pageState.examCategoryNames[
                                                     pageState.examCategoryChoice] ?? "")
                            Accessible.description: text === "" ? qsTr("No exam date") : text
                            onAccepted: pageState.setExamDate(text)

                            background: Rectangle {
                                radius: 8
                                color: ThemeHelper.cardColor
                                border.width: examDateField.activeFocus ? 3 : 2
                                border.color: examDateField.activeFocus ? ThemeHelper.secondary
                                                                        : ThemeHelper.optionRingColor
                            }

                            // The chosen category's date, whenever it or its category changes.
                            Connections {
                                target: pageState
                                function onExamDatesChanged() {
                                    examDateField.text = pageState.examDateText
                                }
                            }
                        }
                        DiscoButton {
                            objectName: "setExamDateButton"
                            buttonWidth: 120
                            label: qsTr("Set")
                            Accessible.description: examDateField.Accessible.name
                            onClicked: pageState.setExamDate(examDateField.text)
                        }
                        DiscoButton {
                            objectName: "clearExamDateButton"
                            buttonWidth: 120
                            label: qsTr("Clear")
                            Accessible.description: examDateField.Accessible.name
                            onClicked: pageState.clearExamDate()
                        }
                    }

                    ThemedText {
                        objectName: "examDateProblem"
                        width: parent.width
                        visible: text !== ""
                        text: pageState.examDateProblem === SettingsScreenState.NotADate
                              ? qsTr("Write the day as year-month-day, such as 2025-06-30.")
                              : pageState.examDateProblem === SettingsScreenState.Passed
                                ? qsTr("That day has passed: choose today or a later day.")
                                : ""
                        color: ThemeHelper.accentColor
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: text
                    }
                    ThemedText {
                        objectName: "examSaveError"
                        width: parent.width
                        visible: pageState.examSaveError !== ""
                        text: qsTr("The exam dates could not be read or kept: %1")
                              .arg(pageState.examSaveError)
                        color: ThemeHelper.accentColor
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
