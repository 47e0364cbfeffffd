import QtQuick
import Brainhop

// A filled box with four equally rounded corners, no border, shadow or image.
Rectangle {
    color: ThemeHelper.cardColor
    radius: 15
    border.width: 0
}
