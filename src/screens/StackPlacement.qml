import QtQuick
import QtQuick.Controls

// Where a page stands on its StackView, for the page's state. A page taken off
// the stack lives on through its exit transition; inStack is false from the
// moment the stack no longer holds it.
QtObject {
    required property Item page

    readonly property bool shown: page.StackView.status === StackView.Active
                                  || page.StackView.status === StackView.Activating
    // currentItem and depth are read so that the binding follows every push,
    // pop and replacement.
    readonly property bool inStack: page.StackView.view !== null
                                    && page.StackView.view.currentItem !== null
                                    && page.StackView.index >= 0
                                    && page.StackView.index < page.StackView.view.depth
                                    && page.StackView.view.get(page.StackView.index) === page
}
