pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brainhop

// All categories as white cards that wrap from line to line, scrolling below a
// fixed header.
BrainhopPage {
    id: root

    // Focus lands on the page when it opens: a screen reader reads its title.
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("المحاور")

    pageState: QuizCategoryScreenState {
        id: pageState
        objectName: "categoryState"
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
            title: qsTr("المحاور")
        }

        LoadErrorText {
            anchors.top: screenHeader.bottom
            width: parent.width
            message: pageState.loadError
        }

        Flickable {
            id: categoryListView
            objectName: "categoryListView"
            anchors.top: screenHeader.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentWidth: width
            contentHeight: categoryFlow.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: QuietScrollBar {}

            // Brings a card that takes the keyboard focus into view.
            function reveal(item: Item) {
                const top = item.mapToItem(categoryFlow, 0, 0).y
                if (top < contentY)
                    contentY = top
                else if (top + item.height > contentY + height)
                    contentY = top + item.height - height
            }

            Flow {
                id: categoryFlow
                width: parent.width

                Repeater {
                    model: pageState.categoryList

                    delegate: ListCard {
                        id: categoryListViewItem
                        objectName: "categoryListViewItem"

                        required property category modelData
                        required property int index

                        width: 300
                        height: itemRow.height + 20
                        radius: 30
                        // The accessible name.
                        text: modelData.name
                        onClicked: pageState.openCategory(index)
                        onActiveFocusChanged: if (activeFocus) categoryListView.reveal(this)

                        Row {
                            id: itemRow
                            x: 10
                            y: 10
                            width: parent.width - 20

                            Image {
                                id: categoryImage
                                anchors.verticalCenter: parent.verticalCenter
                                width: 80
                                height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
                                source: Assets.url(categoryListViewItem.modelData.imagePath)
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                                mipmap: true
                            }

                            ThemedText {
                                objectName: "categoryName"
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - categoryImage.width
                                // A little air between the picture and the name.
                                leftPadding: 12
                                text: categoryListViewItem.modelData.name
                                color: ThemeHelper.cardTextColor
                                font.pixelSize: 30
                                // A name stands as its own words read in a layout read from the
                                // right.
                                horizontalAlignment: LayoutMirroring.enabled ? undefined
                                                                             : Text.AlignLeft
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }
}
