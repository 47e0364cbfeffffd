import QtQuick
import Brainhop

// Every control in each of its looks, at the sizes the screens use. Items named
// "tile_<name>" are saved one by one as <name>.png.
Rectangle {
    id: root
    width: sheet.implicitWidth
    height: sheet.implicitHeight
    color: "white"

    component Heading: ThemedText {
        font.pixelSize: 18
        color: "#444444"
    }

    // A button with room for its shadow, and its name under it.
    component ButtonTile: Column {
        id: tile
        property alias label: button.label
        property alias isActive: button.isActive
        property alias buttonWidth: button.buttonWidth
        property alias buttonHeight: button.buttonHeight
        property alias labelFontSize: button.labelFontSize
        property alias button: button
        spacing: 0
        Item {
            objectName: "tile_disco_" + button.buttonWidth + "x" + button.buttonHeight + "_"
                        + (button.isActive ? "active" : "inactive") + tile.suffix
            width: button.implicitWidth + 24
            height: button.implicitHeight + 24
            DiscoButton {
                id: button
                x: 12
                y: 8
                labelColor: isActive ? ThemeHelper.onPrimary : ThemeHelper.buttonColor
            }
        }
        property string suffix: ""
    }

    Column {
        id: sheet
        padding: 24
        spacing: 12

        Heading { text: "DiscoButton: home 250 x 100" }
        Row {
            spacing: 8
            ButtonTile { label: "الامتحانات"; buttonWidth: 250; buttonHeight: 100; labelFontSize: 28 }
            ButtonTile { label: "Quiz History"; buttonWidth: 250; buttonHeight: 100; labelFontSize: 28; isActive: true }
        }

        Heading { text: "DiscoButton: result 150 x 50, quiz 130 x 50, history 100 x 50" }
        Row {
            spacing: 8
            ButtonTile { label: "Correction"; buttonWidth: 150; buttonHeight: 50; labelFontSize: 18 }
            ButtonTile { label: "History"; buttonWidth: 150; buttonHeight: 50; labelFontSize: 18; isActive: true }
            ButtonTile { label: "Cancel"; buttonWidth: 130; buttonHeight: 50; labelFontSize: 18 }
            ButtonTile { label: "Next"; buttonWidth: 130; buttonHeight: 50; labelFontSize: 18; isActive: true }
        }
        Row {
            spacing: 8
            ButtonTile { label: "Start Again"; buttonWidth: 100; buttonHeight: 50; labelFontSize: 14 }
            ButtonTile { label: "Start Again"; buttonWidth: 100; buttonHeight: 50; labelFontSize: 14; isActive: true }
            ButtonTile {
                id: focused
                label: "Close"; buttonWidth: 150; buttonHeight: 50; labelFontSize: 18
                suffix: "_focused"
            }
        }

        Heading { text: "DiscoButton on the screens' background" }
        Item {
            objectName: "tile_disco_on_background"
            width: onBackground.implicitWidth + 32
            height: onBackground.implicitHeight + 32
            FullScreenBackground {}
            Column {
                id: onBackground
                x: 16
                y: 16
                Row {
                    DiscoButton { buttonWidth: 250; buttonHeight: 100; label: "الامتحانات"; labelFontSize: 28; labelColor: ThemeHelper.buttonColor }
                    DiscoButton { buttonWidth: 250; buttonHeight: 100; label: "Quiz History"; labelFontSize: 28; labelColor: ThemeHelper.buttonColor }
                }
                Row {
                    DiscoButton { buttonWidth: 150; buttonHeight: 50; label: "Close"; labelFontSize: 18; labelColor: ThemeHelper.buttonColor }
                    DiscoButton { buttonWidth: 150; buttonHeight: 50; label: "History"; labelFontSize: 18; labelColor: ThemeHelper.onPrimary; isActive: true }
                    DiscoButton { buttonWidth: 100; buttonHeight: 50; label: "Start Again"; labelFontSize: 14; labelColor: ThemeHelper.buttonColor }
                }
            }
        }

        Heading { text: "QuestionOption: not chosen, chosen, long text" }
        Item {
            objectName: "tile_option_unselected"
            width: 420; height: unselected.height
            QuestionOption { id: unselected; width: 420; text: "Paris" }
        }
        Item {
            objectName: "tile_option_selected"
            width: 420; height: selected.height
            QuestionOption { id: selected; width: 420; text: "Paris"; isSelected: true }
        }
        Item {
            objectName: "tile_option_long"
            width: 420; height: longOption.height
            QuestionOption {
                id: longOption
                width: 420
                isSelected: true
                text: "A long answer that cannot fit on one line of the option"
            }
        }
        Item {
            objectName: "tile_option_arabic"
            width: 420; height: arabic.height
            QuestionOption { id: arabic; width: 420; text: "القاهرة" }
        }

        Heading { text: "TimeIndicator: 20 of 20, 5 of 20, 0 of 20, 25 of 20" }
        Repeater {
            model: [20, 5, 0, 25]
            Item {
                required property int modelData
                objectName: "tile_time_" + modelData + "_of_20"
                width: 400; height: 33
                TimeIndicator { x: 4; y: 4; totalTime: 20; timeLeft: parent.modelData }
            }
        }

        Heading { text: "ScreenHeader" }
        Item {
            objectName: "tile_screen_header"
            width: 420; height: header.height
            ScreenHeader { id: header; width: 420; iconPath: "assets/icons/back.png"; title: "Quiz History" }
        }

        Heading { text: "ListCard on the screens' background" }
        Item {
            objectName: "tile_list_card"
            width: 320; height: 90
            FullScreenBackground {}
            ListCard {
                x: 10; y: 10; width: 300; height: 70
                radius: 30
                text: "Science"
                ThemedText {
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.text
                    color: ThemeHelper.cardTextColor
                    font.pixelSize: 30
                }
            }
        }
    }

    // Focus as from the keyboard, which is when the ring shows, once the window is active.
    Window.onActiveChanged: {
        if (Window.active)
            focused.button.forceActiveFocus(Qt.TabFocusReason)
    }
}
