import QtQuick
import Brainhop

// Text in the theme's family; the default text style unless a view sets its own size
// and colour.
Text {
    color: ThemeHelper.textColor
    font.family: ThemeHelper.fontFamily
    font.pixelSize: ThemeHelper.bodyMedium
}
