pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brainhop

// "Open…": a question bank, or a quiz folder by its category.json or quiz.json. The app's own
// dialog, so that every line of it reads clearly: folders first, then files with their size
// and date in words, the chosen row dark with white text.
Dialog {
    id: openDialog
    objectName: "openDialog"

    title: qsTr("Open a question bank, or a quiz folder's category.json")
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    // It lies over the window, outside the zoomed pages: drawn at the zoom about its centre,
    // and sized so that it fits the window once drawn.
    scale: Zoom.factor
    width: Math.min(720, Overlay.overlay.width / Zoom.factor - 32)
    height: Math.min(600, Overlay.overlay.height / Zoom.factor - 32)
    closePolicy: Popup.CloseOnEscape
    padding: 0
    onAboutToShow: dialogState.refresh()

    OpenDialogState {
        id: dialogState
        objectName: "openDialogState"
        onListed: (currentRow) => {
            entryList.currentIndex = currentRow
            entryList.positionViewAtIndex(currentRow, ListView.Contain)
        }
        onChosen: (file) => {
            openDialog.close()
            ContentOpener.open(file)
        }
    }

    // Modal for assistive tools too: while the dialog is open nothing under it is offered and
    // the list has focus; once it closes, focus goes back to where it was.
    ModalPart {
        item: openDialog.contentItem.parent
        open: openDialog.visible
        initialFocus: entryList
    }

    background: Rectangle {
        color: ThemeHelper.surface
        radius: 8
    }

    header: Column {
        padding: 20
        spacing: 8

        ThemedText {
            objectName: "openDialogTitle"
            width: openDialog.width - 40
            text: openDialog.title
            font.pixelSize: ThemeHelper.titleLarge
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            spacing: 12

            Button {
                id: upButton
                objectName: "openDialogUp"
                text: qsTr("Up")
                flat: true
                enabled: dialogState.canGoUp
                leftPadding: 16
                rightPadding: 16
                // Outlined: a button beside the folder's path, which is only text.
                background: Rectangle {
                    implicitWidth: 64
                    implicitHeight: 36
                    radius: 4
                    color: upButton.down ? ThemeHelper.pressedTint : "transparent"
                    border.width: 1
                    border.color: ThemeHelper.raisedEdgeColor

                    FocusRing {
                        control: upButton
                        anchors.fill: parent
                        anchors.margins: -3
                        radius: 6
                    }
                }
                Accessible.name: qsTr("Up to the folder above")
                onClicked: dialogState.goUp()
                function accessiblePressAction() {
                    clicked()
                }
                Keys.forwardTo: [upEnterKey]
                EnterKey {
                    id: upEnterKey
                    button: upButton
                }
            }
            ThemedText {
                objectName: "openDialogFolder"
                anchors.verticalCenter: parent.verticalCenter
                width: openDialog.width - 40 - upButton.width - 12
                text: dialogState.folder
                elide: Text.ElideMiddle
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Folder: %1").arg(text)
            }
        }
    }

    // In the dialog's content item: one with an id cannot be handed over as the content item
    // itself, which Qt makes late.
    ListView {
        id: entryList
        objectName: "openDialogList"
        anchors.fill: parent
        clip: true
        focus: true
        activeFocusOnTab: true
        boundsBehavior: Flickable.StopAtBounds
        model: dialogState.entries
        highlightMoveDuration: 0
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Files and folders")
        ScrollBar.vertical: QuietScrollBar {}

        Keys.onReturnPressed: dialogState.activate(currentIndex)
        Keys.onEnterPressed: dialogState.activate(currentIndex)
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Backspace
                    || (event.key === Qt.Key_Up && (event.modifiers & Qt.AltModifier))) {
                event.accepted = true
                dialogState.goUp()
            }
        }

        delegate: ItemDelegate {
            id: row

            required property int index
            required property string name
            required property bool isFolder
            required property string size
            required property int bytes
            required property string changed
            readonly property string sizeWords: ScreenWords.fileSize(size, bytes)
            readonly property bool current: ListView.isCurrentItem
            readonly property color inkColor: current ? ThemeHelper.onPrimary
                                                      : ThemeHelper.textColor

            objectName: "openDialogRow"
            width: ListView.view.width
            leftPadding: 20
            rightPadding: 20
            topPadding: 6
            bottomPadding: 6
            // The list holds the keys; a row is chosen by them or by a tap.
            focusPolicy: Qt.NoFocus
            onClicked: entryList.currentIndex = index
            onDoubleClicked: dialogState.activate(index)
            Accessible.name: ScreenWords.fileSpoken(name, isFolder, sizeWords, changed)
            Accessible.onPressAction: dialogState.activate(index)

            contentItem: Column {
                spacing: 2

                ThemedText {
                    objectName: "openDialogRowName"
                    width: parent.width
                    text: row.name
                    color: row.inkColor
                    font.pixelSize: ThemeHelper.bodyLarge
                    elide: Text.ElideRight
                }
                ThemedText {
                    objectName: "openDialogRowDetail"
                    width: parent.width
                    text: ScreenWords.fileDetail(row.isFolder, row.sizeWords, row.changed)
                    color: row.inkColor
                    font.pixelSize: ThemeHelper.bodyMedium
                    elide: Text.ElideRight
                }
            }
            background: Rectangle {
                color: row.current ? ThemeHelper.swatchColor
                                   : row.down ? ThemeHelper.pressedTint : "transparent"

                FocusRing {
                    control: row
                    anchors.fill: parent
                }
            }
        }

        ThemedText {
            objectName: "openDialogEmpty"
            anchors.centerIn: parent
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: !dialogState.loading && text.length > 0
            text: {
                switch (dialogState.empty) {
                case OpenDialogState.Missing:
                    return Words.fill(qsTr("%1 does not exist."), [dialogState.folder])
                case OpenDialogState.NoPermission:
                    return Words.fill(qsTr("%1 cannot be read: no permission."), [dialogState.folder])
                case OpenDialogState.Unreadable:
                    return Words.fill(qsTr("%1 cannot be read."), [dialogState.folder])
                case OpenDialogState.NothingToOpen:
                    return qsTr("Nothing here to open.")
                }
                return ""
            }
            font.pixelSize: ThemeHelper.bodyLarge
        }
    }

    footer: Column {
        padding: 20
        topPadding: 12
        spacing: 8

        Rectangle {
            width: openDialog.width - 40
            height: 1
            color: ThemeHelper.dividerColor
        }
        Flow {
            id: filterChoices
            objectName: "openDialogFilters"
            width: openDialog.width - 40
            spacing: 12

            ThemedText {
                height: 40
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Show:")
                font.pixelSize: ThemeHelper.bodyLarge
            }
            Repeater {
                // In the order of FolderFilter.
                model: [qsTr("Question banks and quiz files"), qsTr("All files")]

                ChoiceButton {
                    required property int index
                    required property string modelData

                    objectName: "openDialogFilter" + index
                    text: modelData
                    checked: index === dialogState.filterIndex
                    onClicked: dialogState.filterIndex = index
                }
            }
        }
        ThemedText {
            objectName: "openDialogFilterText"
            width: openDialog.width - 40
            // What the filter in use lets through.
            text: dialogState.filterIndex === 1
                  ? qsTr("Every file is listed; one that is no question bank is refused.")
                  : qsTr("Lists banks named .gift, .aiken, .txt, .xml or .csv, and the category.json or quiz.json of a quiz folder.")
            wrapMode: Text.Wrap
        }
        Item {
            width: openDialog.width - 40
            height: openButton.height

            Row {
                anchors.right: parent.right
                spacing: 12

                Button {
                    id: cancelButton
                    objectName: "openDialogCancel"
                    text: qsTr("Cancel")
                    flat: true
                    onClicked: openDialog.close()
                    function accessiblePressAction() {
                        clicked()
                    }
                    Keys.forwardTo: [cancelEnterKey]
                    EnterKey {
                        id: cancelEnterKey
                        button: cancelButton
                    }
                }
                Button {
                    id: openButton
                    objectName: "openDialogOpen"
                    text: qsTr("Open")
                    enabled: entryList.currentIndex >= 0 && entryList.count > 0
                    palette.buttonText: ThemeHelper.onPrimary
                    onClicked: dialogState.activate(entryList.currentIndex)
                    function accessiblePressAction() {
                        clicked()
                    }
                    Keys.forwardTo: [openEnterKey]
                    EnterKey {
                        id: openEnterKey
                        button: openButton
                    }

                    // Raised, as the About dialog's "Ok".
                    background: Item {
                        implicitWidth: 88
                        implicitHeight: 40

                        Rectangle {
                            width: parent.width
                            height: parent.height
                            y: openButton.down ? 1 : 2
                            radius: 4
                            color: ThemeHelper.raisedEdgeColor
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 4
                            color: openButton.down ? Qt.darker(ThemeHelper.swatchColor, 1.25)
                                                   : ThemeHelper.swatchColor
                        }
                        FocusRing {
                            control: openButton
                            anchors.fill: parent
                            anchors.margins: -3
                            radius: 6
                        }
                    }
                }
            }
        }
    }
}
