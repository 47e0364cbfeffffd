import QtQuick
import QtQuick.Controls
import Brainhop

// The root of every page on the navigation stack. It hands the page's state the app's
// navigator and store, tells it where the page stands, and takes the back keys to the
// state's one guarded way back. A page taken off the stack lives on through its exit
// transition; inStack is false from the moment the stack no longer holds it. A focus scope,
// so that keys stay with the page when a focused piece of it goes away.
FocusScope {
    id: page

    // The state of the screen; each screen names its own.
    required property PageState pageState
    // Escape, Alt+Left and the Back key go back; a page that owns those keys turns this off.
    property bool backKeys: true

    readonly property bool shown: page.StackView.status === StackView.Active
                                  || page.StackView.status === StackView.Activating
    // On top with no transition running: the back keys belong to this page alone, so that a
    // second press while a pop runs does not reach the page coming up.
    readonly property bool settledOnTop: page.StackView.status === StackView.Active
    // currentItem and depth are read so that the binding follows every push,
    // pop and replacement.
    readonly property bool inStack: page.StackView.view !== null
                                    && page.StackView.view.currentItem !== null
                                    && page.StackView.index >= 0
                                    && page.StackView.index < page.StackView.view.depth
                                    && page.StackView.view.get(page.StackView.index) === page

    Binding {
        target: page.pageState
        property: "navigator"
        value: Navigator
    }
    Binding {
        target: page.pageState
        property: "store"
        value: LiveStore
    }
    Binding {
        target: page.pageState
        property: "shown"
        value: page.shown
    }
    Binding {
        target: page.pageState
        property: "inStack"
        value: page.inStack
    }

    Shortcut {
        sequences: ["Esc", "Alt+Left", "Back"]
        enabled: page.backKeys && page.settledOnTop && page.pageState.onTop
        onActivated: page.pageState.goBack()
    }

    // The settings screen from anywhere it may open.
    Shortcut {
        sequence: "Ctrl+,"
        enabled: page.settledOnTop && page.pageState.onTop
        onActivated: page.pageState.openSettings()
    }
}
