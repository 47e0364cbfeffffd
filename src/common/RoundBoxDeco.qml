import QtQuick

// A filled box with four equally rounded corners, no border, shadow or image.
Rectangle {
    color: "#FFFFFFFF"
    radius: 15
    border.width: 0
}
