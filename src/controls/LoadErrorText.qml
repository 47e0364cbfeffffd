import QtQuick
import Brainhop

// Why a list could not be loaded, shown in the list's place: a white card with
// the message as the store gave it (the file, the place in it, the reason).
// Absent while there is nothing to say.
Rectangle {
    id: loadErrorCard

    property string message

    visible: message !== ""
    height: visible ? messageText.implicitHeight + 40 : 0
    radius: 15
    color: "#FFFFFFFF"

    Accessible.role: Accessible.StaticText
    Accessible.name: message

    Text {
        id: messageText
        objectName: "loadErrorText"
        x: 20
        y: 20
        width: parent.width - 40
        text: loadErrorCard.message
        color: ThemeHelper.accentColor
        font.family: ThemeHelper.fontFamily
        font.pixelSize: 20
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }
}
