import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Brainhop

// What an answer option shows, for a radio option and a check option alike: its marker (a
// ring filled when chosen, or a box ticked when ticked, so that the mark is never colour
// alone), the option's picture when it has one, and its text set to the right.
RowLayout {
    id: content

    required property string text
    required property bool selected
    // A box with a tick rather than a ring.
    property bool square: false
    // The option's picture, shown at most `pictureHeight` high; empty for none.
    property string imageUrl
    property real pictureHeight: 120

    spacing: 0

    Item {
        objectName: "marker"
        Layout.preferredWidth: 50
        Layout.preferredHeight: 50

        // Painted, so that the ring stays as sharp as the text at any zoom.
        PaintedBox {
            anchors.top: parent.top
            anchors.right: parent.right
            width: 40
            height: 40
            radius: content.square ? 8 : 20
            color: content.selected ? ThemeHelper.swatchColor : ThemeHelper.cardColor
            borderWidth: 4
            borderColor: ThemeHelper.optionRingColor

            // The tick, drawn as a path so that it stays sharp at any zoom.
            Shape {
                objectName: "tick"
                anchors.fill: parent
                visible: content.square && content.selected
                antialiasing: true
                ShapePath {
                    strokeColor: ThemeHelper.onPrimary
                    strokeWidth: 4
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    startX: 10
                    startY: 21
                    PathLine { x: 17; y: 28 }
                    PathLine { x: 30; y: 13 }
                }
            }
        }
    }

    Image {
        objectName: "optionPicture"
        visible: status !== Image.Null
        Layout.leftMargin: 10
        Layout.preferredHeight: visible ? Math.min(content.pictureHeight, implicitHeight) : 0
        Layout.preferredWidth: visible && implicitHeight > 0
                               ? Layout.preferredHeight * implicitWidth / implicitHeight : 0
        Layout.maximumWidth: 240
        source: content.imageUrl
        // Decoded at twice the shown height, once per run: sharp at 200% and held in Qt's
        // picture cache for the next time the option is shown.
        sourceSize.height: ThemeHelper.optionPictureDecodedHeight
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        Accessible.ignored: true
    }

    ThemedText {
        objectName: "optionText"
        Layout.fillWidth: true
        Layout.leftMargin: 10
        text: content.text
        // In a layout read from the right, the text stands as its own words read: Qt's natural
        // alignment, which mirroring leaves alone.
        horizontalAlignment: LayoutMirroring.enabled ? undefined : Text.AlignRight
        wrapMode: Text.Wrap
        color: ThemeHelper.swatchColor
        font.pixelSize: 25
    }
}
