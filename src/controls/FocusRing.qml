import QtQuick
import QtQuick.Templates as T
import Brainhop

// The ring a control shows while it has the focus from the keyboard (not from a tap).
// The control places it and gives its corner radius.
Rectangle {
    required property T.Control control

    objectName: "focusRing"

    visible: control.visualFocus
    color: "transparent"
    border.width: 2
    border.color: ThemeHelper.secondary
}
