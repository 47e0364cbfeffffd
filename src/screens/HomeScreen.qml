pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brainhop

// The main menu: the picture, three buttons and the drawer.
Item {
    id: home

    StackPlacement {
        id: placement
        page: home
    }

    HomeScreenState {
        id: pageState
        objectName: "homeState"
        shown: placement.shown
        inStack: placement.inStack
    }

    FullScreenBackground {}

    // F10 or the Menu key opens the drawer, as the swipe from the left edge does.
    Shortcut {
        sequences: ["F10", "Menu"]
        enabled: pageState.shown
        onActivated: pageState.drawerOpen = !pageState.drawerOpen
    }

    // The column does not scroll on a window that holds it; a shorter one
    // scrolls rather than hide a button.
    Flickable {
        id: homeScroll
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, homeColumn.implicitHeight)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: homeColumn
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 30

            Column {
                id: homeScreenButtons
                objectName: "homeScreenButtons"

                // The picture shrinks on a small window so that the buttons stay in view.
                Item {
                    id: homePicture
                    objectName: "homePicture"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(450, home.width)
                    height: Math.max(120, Math.min(400, home.height - homeColumn.topPadding
                                                   - categoriesTextButton.height
                                                   - examsButton.height - historyButton.height))

                    Image {
                        anchors.centerIn: parent
                        // Scaled down to fit, never enlarged.
                        width: Math.min(implicitWidth, parent.width)
                        height: Math.min(implicitHeight, parent.height)
                        source: Assets.url("/images/back2.png")
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                        mipmap: true
                    }
                }

                Button {
                    id: categoriesTextButton
                    objectName: "categoriesTextButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "المحاور"
                    flat: true
                    font.family: ThemeHelper.fontFamily
                    font.pixelSize: 40
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 4
                    bottomPadding: 4
                    onClicked: pageState.openCategories()
                    Keys.onReturnPressed: pageState.openCategories()
                    Keys.onEnterPressed: pageState.openCategories()

                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.focusable: true
                    Accessible.onPressAction: pageState.openCategories()

                    contentItem: Text {
                        text: categoriesTextButton.text
                        font: categoriesTextButton.font
                        color: "#FF000000"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    // No fill and no border; a light tint while held, a ring with keyboard focus.
                    background: Rectangle {
                        implicitWidth: 64
                        implicitHeight: 40
                        radius: 8
                        color: categoriesTextButton.down ? "#14000000" : "transparent"
                        border.width: categoriesTextButton.visualFocus ? 2 : 0
                        border.color: ThemeHelper.secondary
                    }
                }

                DiscoButton {
                    id: examsButton
                    objectName: "examsButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: "الامتحانات"
                    labelColor: ThemeHelper.primaryColor
                    labelFontSize: 30
                    color: "#FF6758C0"
                    isActive: false
                    buttonWidth: 250
                    buttonHeight: 100
                    onPressed: pageState.openCategories()
                }

                DiscoButton {
                    id: historyButton
                    objectName: "historyButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: "Quiz History"
                    labelColor: ThemeHelper.primaryColor
                    labelFontSize: 30
                    color: "#FF6758C0"
                    isActive: false
                    buttonWidth: 250
                    buttonHeight: 100
                    onPressed: pageState.openHistory()
                }
            }
        }
    }

    // Drawn only while the page is on top (see HomeScreenState); a swipe in
    // from the left edge opens it.
    Drawer {
        id: navigationDrawer
        objectName: "navigationDrawer"
        width: Math.min(304, home.width * 0.85)
        height: home.height
        edge: Qt.LeftEdge
        interactive: pageState.shown
        visible: pageState.drawerShown
        focus: true
        padding: 0
        onOpened: {
            pageState.drawerMoved(true)
            homeEntry.forceActiveFocus(Qt.PopupFocusReason)
        }
        onClosed: pageState.drawerMoved(false)

        background: Rectangle {
            color: ThemeHelper.surface
        }

        Flickable {
            id: drawerList
            objectName: "drawerList"
            anchors.fill: parent
            contentHeight: drawerColumn.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: drawerColumn
                width: drawerList.width

                Rectangle {
                    id: drawerHeader
                    objectName: "drawerHeader"
                    width: parent.width
                    height: 160
                    color: "#FFB12222"

                    Column {
                        x: 16
                        y: 16
                        width: parent.width - 32

                        Text {
                            text: "Brainhop"
                            color: "#FFFFFFFF"
                            font.family: ThemeHelper.fontFamily
                            font.pixelSize: 32
                        }
                        Text {
                            text: "Version: 1.00"
                            color: "#FFFFFFFF"
                            font.family: ThemeHelper.fontFamily
                            font.pixelSize: 16
                        }
                    }
                }

                DrawerEntry {
                    id: homeEntry
                    objectName: "homeEntry"
                    text: "Home"
                    onActivated: pageState.goHome()
                    KeyNavigation.down: startQuizEntry
                }
                DrawerEntry {
                    id: startQuizEntry
                    objectName: "startQuizEntry"
                    text: "Start Quiz"
                    onActivated: pageState.startRandomQuiz()
                    KeyNavigation.up: homeEntry
                    KeyNavigation.down: categoryEntry
                }
                DrawerEntry {
                    id: categoryEntry
                    objectName: "categoryEntry"
                    text: "Quiz Category"
                    onActivated: pageState.openCategories()
                    KeyNavigation.up: startQuizEntry
                    KeyNavigation.down: historyEntry
                }
                DrawerEntry {
                    id: historyEntry
                    objectName: "historyEntry"
                    text: "Quiz History"
                    onActivated: pageState.openHistory()
                    KeyNavigation.up: categoryEntry
                    KeyNavigation.down: aboutEntry
                }

                Item {
                    id: drawerDivider
                    objectName: "drawerDivider"
                    width: parent.width
                    height: 16

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 2
                        color: "#1F000000"
                    }
                }

                DrawerEntry {
                    id: aboutEntry
                    objectName: "aboutEntry"
                    text: "About"
                    onActivated: pageState.showAbout()
                    KeyNavigation.up: historyEntry
                    KeyNavigation.down: exitEntry
                }
                DrawerEntry {
                    id: exitEntry
                    objectName: "exitEntry"
                    text: "Exit"
                    onActivated: pageState.exitApplication()
                    KeyNavigation.up: aboutEntry
                }
            }
        }
    }

    // One line of the drawer: a title in the default text style. Enter, Return
    // and Space act as a tap does.
    component DrawerEntry: ItemDelegate {
        id: entry

        signal activated()

        width: parent ? parent.width : 0
        height: 52
        leftPadding: 16
        font.family: ThemeHelper.fontFamily
        font.pixelSize: ThemeHelper.bodyLarge
        palette.text: ThemeHelper.textColor
        focusPolicy: Qt.StrongFocus
        onClicked: activated()
        Keys.onReturnPressed: activated()
        Keys.onEnterPressed: activated()

        Accessible.role: Accessible.ListItem
        Accessible.name: text
        Accessible.focusable: true
        Accessible.onPressAction: activated()

        background: Rectangle {
            color: entry.down ? "#1F000000" : entry.visualFocus ? "#14009688" : "transparent"
            border.width: entry.visualFocus ? 2 : 0
            border.color: ThemeHelper.secondary
        }
    }
}
