pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brainhop

// All categories as white cards that wrap from line to line, scrolling below a
// fixed header.
BrainhopPage {
    id: categoryScreen

    pageState: QuizCategoryState {
        id: pageState
        objectName: "categoryState"
    }

    FullScreenBackground {}

    Item {
        id: content
        anchors.fill: parent
        anchors.leftMargin: pageState.sideInset(categoryScreen.width)
        anchors.rightMargin: pageState.sideInset(categoryScreen.width)

        ScreenHeader {
            id: screenHeader
            objectName: "screenHeader"
            width: parent.width
            iconPath: "assets/icons/back.png"
            onBackRequested: pageState.goBack()
            title: "المحاور"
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
            ScrollBar.vertical: ScrollBar {}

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

                    delegate: Rectangle {
                        id: categoryListViewItem
                        objectName: "categoryListViewItem"

                        required property category modelData
                        required property int index

                        width: 300
                        height: itemRow.height + 20
                        radius: 30
                        color: "#FFFFFFFF"
                        activeFocusOnTab: true

                        Accessible.role: Accessible.ListItem
                        Accessible.name: modelData.name
                        Accessible.focusable: true
                        Accessible.onPressAction: pageState.openCategory(index)

                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                                    || event.key === Qt.Key_Enter) {
                                event.accepted = true
                                if (!event.isAutoRepeat)
                                    pageState.openCategory(index)
                            }
                        }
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

                            Text {
                                objectName: "categoryName"
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - categoryImage.width
                                // A little air between the picture and the name.
                                leftPadding: 12
                                text: categoryListViewItem.modelData.name
                                color: "#FF0E0D0C"
                                font.family: ThemeHelper.fontFamily
                                font.pixelSize: 30
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                            }
                        }

                        // The keyboard focus ring, inside the card's edge.
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: 2
                            visible: categoryListViewItem.activeFocus
                            radius: 28
                            color: "transparent"
                            border.width: 2
                            border.color: ThemeHelper.secondary
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: pageState.openCategory(categoryListViewItem.index)
                        }
                    }
                }
            }
        }
    }
}
