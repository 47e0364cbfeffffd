pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brainhop

// The main menu: the picture, three buttons and the drawer.
BrainhopPage {
    id: root

    // Focus lands on the page when it opens: a screen reader reads its title.
    Accessible.role: Accessible.Pane
    Accessible.name: "Brainhop"
    Accessible.description: qsTr("Main menu. F10 or the Menu key opens the navigation drawer.")

    // The first page has no way back, and the open drawer takes Escape for itself.
    backKeys: false
    pageState: HomeScreenState {
        id: pageState
        objectName: "homeState"
    }

    FullScreenBackground {}

    DueReviewWords {
        id: dueWords
        review: pageState.review
    }

    // Home draws no title and no menu button; a screen reader still finds both.
    // Neither draws anything or takes a tap.
    Item {
        id: homeTitle
        objectName: "homeTitle"
        width: 1
        height: 1
        Accessible.role: Accessible.Heading
        Accessible.name: "Brainhop"
    }
    // A button for the accessibility interface alone: it takes no pointer and no
    // Tab stop. Qt calls accessiblePressAction() for "Press" and lists it once.
    Item {
        id: drawerOpener
        objectName: "drawerOpener"
        width: 1
        height: 1
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Menu")
        Accessible.description: qsTr("Opens the navigation drawer, as F10 does.")

        function accessiblePressAction() {
            pageState.drawerOpen = true
        }
    }

    // F10 or the Menu key opens the drawer, as the swipe from the left edge does.
    Shortcut {
        sequences: ["F10", "Menu"]
        enabled: pageState.shown
        onActivated: pageState.toggleDrawerByKeyboard()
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
        ScrollIndicator.vertical: ScrollIndicator {
            Accessible.ignored: true
        }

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
                    width: Math.min(450, root.width)
                    height: Math.max(120, Math.min(400, root.height - homeColumn.topPadding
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
                    text: qsTr("المحاور")
                    flat: true
                    font.pixelSize: 40
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 4
                    bottomPadding: 4
                    onClicked: pageState.openCategories()
                    Accessible.name: text
                    // The button lists "Press" by itself but does nothing on it; a handler
                    // in Accessible would list "Press" a second time.
                    function accessiblePressAction() {
                        clicked()
                    }

                    Keys.forwardTo: [categoriesEnterKey]
                    EnterKey {
                        id: categoriesEnterKey
                        button: categoriesTextButton
                    }

                    contentItem: Text {
                        text: categoriesTextButton.text
                        font: categoriesTextButton.font
                        color: ThemeHelper.inkColor
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    // No fill and no border; a light tint while held, a ring with keyboard focus.
                    background: Rectangle {
                        implicitWidth: 64
                        implicitHeight: 40
                        radius: 8
                        color: categoriesTextButton.down ? ThemeHelper.lightPressedTint : "transparent"

                        FocusRing {
                            control: categoriesTextButton
                            anchors.fill: parent
                            radius: 8
                        }
                    }
                }

                DiscoButton {
                    id: examsButton
                    objectName: "examsButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: qsTr("الامتحانات")
                    labelColor: ThemeHelper.brandColor
                    labelFontSize: 30
                    isActive: false
                    buttonWidth: 250
                    buttonHeight: 100
                    onClicked: pageState.openCategories()
                }

                DiscoButton {
                    id: historyButton
                    objectName: "historyButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: qsTr("Quiz History")
                    labelColor: ThemeHelper.brandColor
                    labelFontSize: 30
                    isActive: false
                    buttonWidth: 250
                    buttonHeight: 100
                    onClicked: pageState.openHistory()
                }
            }
        }
    }

    // Drawn only while the page is on top, and closed by a screen opened over it (see
    // HomeScreenState); a swipe in from the left edge opens it.
    Drawer {
        id: navigationDrawer
        objectName: "navigationDrawer"
        // The drawer lies over the window, outside the zoomed pages: it is sized in the window's
        // pixels and its list drawn at the zoom.
        width: Math.min(304, root.width * 0.85) * Zoom.factor
        height: root.height * Zoom.factor
        // From the side the reading starts on.
        edge: root.LayoutMirroring.enabled ? Qt.RightEdge : Qt.LeftEdge
        interactive: pageState.shown
        visible: pageState.drawerShown
        focus: true
        padding: 0
        onOpened: pageState.drawerMoved(true)
        onClosed: pageState.drawerMoved(false)

        background: Rectangle {
            color: ThemeHelper.surface
        }

        // Assistive tools see the drawer's own item, a dialog, and read its name from there:
        // Accessible cannot be attached to the Drawer, which is no item.
        Binding {
            target: navigationDrawer.contentItem.parent.Accessible
            property: "name"
            value: qsTr("Navigation drawer")
        }

        // Modal for assistive tools too: home is out of the tree while the drawer is open, and
        // the drawer while the About dialog is open over it. It opens at "Home", with its ring
        // when the keys opened it; after a dialog opened from it, focus is back on the entry
        // that opened the dialog.
        ModalPart {
            item: navigationDrawer.contentItem
            open: navigationDrawer.visible
            keepFocus: pageState.drawerOpen
            initialFocus: homeEntry
            focusReason: pageState.drawerByKeyboard ? Qt.ShortcutFocusReason : Qt.OtherFocusReason
        }

        Flickable {
            id: drawerList
            objectName: "drawerList"
            width: parent.width / Zoom.factor
            height: parent.height / Zoom.factor
            scale: Zoom.factor
            transformOrigin: Item.TopLeft
            contentHeight: drawerColumn.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollIndicator.vertical: ScrollIndicator {
                Accessible.ignored: true
            }

            Column {
                id: drawerColumn
                width: drawerList.width

                Rectangle {
                    id: drawerHeader
                    objectName: "drawerHeader"
                    width: parent.width
                    height: 160
                    color: ThemeHelper.drawerHeaderColor

                    // Anchored, so that a layout read from the right sets the lines at the right.
                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        y: 16
                        width: parent.width - 32

                        ThemedText {
                            anchors.left: parent.left
                            text: "Brainhop"
                            color: ThemeHelper.onPrimary
                            font.pixelSize: 32
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        ThemedText {
                            anchors.left: parent.left
                            text: qsTr("Version: 1.00")
                            color: ThemeHelper.onPrimary
                            font.pixelSize: 16
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }

                DrawerEntry {
                    id: homeEntry
                    objectName: "homeEntry"
                    text: qsTr("Home")
                    onActivated: pageState.goHome()
                }
                DrawerEntry {
                    objectName: "startQuizEntry"
                    text: qsTr("Start Quiz")
                    onActivated: pageState.startRandomQuiz()
                }
                DrawerEntry {
                    objectName: "categoryEntry"
                    text: qsTr("Quiz Category")
                    onActivated: pageState.openCategories()
                }
                DrawerEntry {
                    objectName: "historyEntry"
                    text: qsTr("Quiz History")
                    onActivated: pageState.openHistory()
                }
                DrawerEntry {
                    objectName: "progressEntry"
                    text: qsTr("Progress")
                    onActivated: pageState.openProgress()
                }
                // "Review 12 due questions"; while none is due, a second line says when the
                // next ones are.
                DrawerEntry {
                    id: reviewEntry
                    objectName: "reviewEntry"
                    text: dueWords.entryText
                    height: Math.max(52, reviewLines.implicitHeight + 16)
                    onActivated: pageState.openReview()
                    Accessible.description: dueWords.nextText

                    contentItem: Column {
                        id: reviewLines
                        spacing: 2

                        Text {
                            width: parent.width
                            text: reviewEntry.text
                            font: reviewEntry.font
                            color: ThemeHelper.textColor
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "reviewNext"
                            width: parent.width
                            visible: text !== ""
                            text: dueWords.nextText
                            font.pixelSize: ThemeHelper.bodyMedium
                            color: ThemeHelper.textColor
                            wrapMode: Text.Wrap
                        }
                    }
                }
                DrawerEntry {
                    objectName: "settingsEntry"
                    text: qsTr("Settings")
                    onActivated: pageState.openSettings()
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
                        color: ThemeHelper.dividerColor
                    }
                }

                DrawerEntry {
                    objectName: "aboutEntry"
                    text: qsTr("About")
                    onActivated: pageState.showAbout()
                }
                DrawerEntry {
                    objectName: "exitEntry"
                    text: qsTr("Exit")
                    onActivated: pageState.exitApplication()
                }
                DrawerEntry {
                    objectName: "openEntry"
                    text: qsTr("Open…")
                    onActivated: pageState.openFile()
                }
            }
        }
    }

    // One line of the drawer: a title in the default text style (the window's family).
    // Enter, Return and Space act as a tap does.
    component DrawerEntry: ItemDelegate {
        id: entry

        signal activated()

        // Marks the drawer's entries among the column's items (Qt 6.4's instanceof takes any
        // item for an inline component).
        readonly property bool drawerEntry: true

        // The entry `step` places away in the column, or null past either end.
        function neighbour(step: int): Item {
            const entries = []
            const siblings = entry.parent ? entry.parent.children : []
            for (let i = 0; i < siblings.length; ++i) {
                if (siblings[i].drawerEntry === true)
                    entries.push(siblings[i])
            }
            const at = entries.indexOf(entry) + step
            return at >= 0 && at < entries.length ? entries[at] : null
        }

        width: parent ? parent.width : 0
        height: 52
        leftPadding: 16
        font.pixelSize: ThemeHelper.bodyLarge
        palette.text: ThemeHelper.textColor
        // No Tab stop of its own: Qt lists "SetFocus" first for a list item that is
        // one, and assistive tools take the first action. Tab and Shift+Tab follow the
        // arrows instead.
        focusPolicy: Qt.ClickFocus
        // Up and Down go to the entry above and below in the drawer's column, whatever stands
        // between them: the column's entries, in their order, are the one list of the drawer.
        KeyNavigation.up: neighbour(-1)
        KeyNavigation.down: neighbour(1)
        KeyNavigation.tab: KeyNavigation.down
        KeyNavigation.backtab: KeyNavigation.up
        onClicked: activated()
        // Before a screen reader turns accessibility on, Qt 6.4's controls offer no
        // interface and no press.
        Accessible.name: text
        Accessible.onPressAction: clicked()

        Keys.forwardTo: [entryEnterKey]
        EnterKey {
            id: entryEnterKey
            button: entry
        }

        background: Rectangle {
            color: entry.down ? ThemeHelper.pressedTint : entry.visualFocus ? ThemeHelper.focusTint
                                                                             : "transparent"

            FocusRing {
                control: entry
                anchors.fill: parent
            }
        }
    }
}
