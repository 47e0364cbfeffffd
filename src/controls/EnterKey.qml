import QtQuick
import QtQuick.Templates as T

// Return and Enter click a focused button as Space does; the templates of this Qt
// answer Space only. A control forwards its keys here: `Keys.forwardTo: [enterKey]`.
Item {
    required property T.AbstractButton button

    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return
        event.accepted = true
        // A held key clicks once.
        if (!event.isAutoRepeat)
            button.clicked()
    }
}
