import QtQuick
import QtQuick.Controls
import Brainhop

// Shown in place of a route that the table lacks or whose argument is wrong. It has no
// visible control; the back keys leave it when a page lies below.
BrainhopPage {
    id: root

    pageState: PageState {
        objectName: "errorState"
    }

    Page {
        objectName: "errorBody"
        anchors.fill: parent

        header: ToolBar {
            implicitHeight: 56
            palette.button: ThemeHelper.swatchColor

            ThemedText {
                id: errorTitle
                anchors.verticalCenter: parent.verticalCenter
                // Anchored: at the right in a layout read from the right.
                anchors.left: parent.left
                anchors.leftMargin: 16
                text: qsTr("Error")
                color: ThemeHelper.onPrimary
                font.pixelSize: ThemeHelper.titleLarge
            }
        }

        ThemedText {
            id: errorMessage
            anchors.centerIn: parent
            text: qsTr("ERROR: Please try again.")
            font.pixelSize: 32
        }
    }
}
