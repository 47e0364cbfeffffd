import QtQuick
import QtQuick.Controls
import Brainhop

// The root: the window, the theme applied to the controls, the one navigation
// stack and the About dialog. Navigator decides what to show; this only carries
// it out.
ApplicationWindow {
    id: app

    // Set by the start-up once the first frame is out; what is not needed for that
    // frame is made then.
    property bool firstFrameShown: false

    visible: true
    width: 1200
    height: 900
    minimumWidth: 800
    minimumHeight: 600
    title: "Velmora "
    // A language read from right to left mirrors the whole layout; texts keep the direction
    // of their own words.
    LayoutMirroring.enabled: LanguageSwitch.rightToLeft
    LayoutMirroring.childrenInherit: true

    color: ThemeHelper.background
    font.family: ThemeHelper.fontFamily
    font.pixelSize: ThemeHelper.bodyMedium
    palette.window: ThemeHelper.background
    palette.windowText: ThemeHelper.textColor
    palette.base: ThemeHelper.surface
    palette.alternateBase: ThemeHelper.schemePrimary
    palette.text: ThemeHelper.textColor
    palette.button: ThemeHelper.schemePrimary
    palette.buttonText: ThemeHelper.textColor
    palette.brightText: ThemeHelper.onPrimary
    palette.highlight: ThemeHelper.swatchColor
    palette.highlightedText: ThemeHelper.onPrimary
    palette.link: ThemeHelper.secondary
    palette.toolTipBase: ThemeHelper.surface
    palette.toolTipText: ThemeHelper.textColor

    // The zoom: the pages are laid out at their room's size divided by the factor and drawn
    // enlarged by it, so text, controls and pictures grow together and a page that no longer
    // fits scrolls as on a smaller window. The content note, when there is one, takes its own
    // room under the pages.
    Item {
        id: zoomed
        objectName: "zoomed"
        width: parent.width / Zoom.factor
        height: (parent.height - contentNote.height) / Zoom.factor
        scale: Zoom.factor
        transformOrigin: Item.TopLeft

        StackView {
            id: pageStack
            objectName: "pageStack"
            anchors.fill: parent
        }
    }

    Shortcut {
        sequences: ["Ctrl++", "Ctrl+="]
        onActivated: Zoom.zoomIn()
    }
    Shortcut {
        sequence: "Ctrl+-"
        onActivated: Zoom.zoomOut()
    }
    Shortcut {
        sequence: "Ctrl+0"
        onActivated: Zoom.reset()
    }

    // Only the part on top (the page on top of the stack, or the drawer or dialog opened
    // last) is offered to assistive tools and holds focus; focus comes back to the control
    // that opened what covered it.
    TopPart {
        page: pageStack.currentItem
        pageSettled: !pageStack.busy
    }

    Binding {
        target: Navigator
        property: "depth"
        value: pageStack.depth
    }

    Connections {
        target: Navigator

        function onPushRequested(route: route) {
            pageStack.push(route.page, route.properties)
        }
        function onReplaceRequested(route: route) {
            pageStack.replace(route.page, route.properties)
        }
        // The pages above the one that stays go in one transition.
        function onPopRequested(count: int) {
            pageStack.pop(pageStack.get(pageStack.depth - 1 - count))
        }
    }

    // Nothing of the dialog is needed for the splash screen's first frame: it is
    // made right after that frame, while the splash screen stands still.
    Loader {
        id: aboutDialogLoader
        active: app.firstFrameShown
        sourceComponent: AboutDialog {
            objectName: "aboutDialog"
        }
    }

    Connections {
        target: AboutRequest

        function onOpenRequested() {
            aboutDialogLoader.active = true
            const dialog = aboutDialogLoader.item as AboutDialog
            dialog.open()
        }
    }

    // "Open…": a question bank, or a quiz folder by its category.json or quiz.json.
    // Made when first asked for; it keeps the folder it was left in.
    Loader {
        id: openDialogLoader
        active: false
        source: "OpenFileDialog.qml"
    }

    Connections {
        target: OpenRequest

        function onDialogRequested() {
            openDialogLoader.active = true
            const dialog = openDialogLoader.item as OpenFileDialog
            dialog.open()
        }
    }

    // A question bank being read, with its progress and "Cancel"; or the one given at start
    // that cannot be opened, with "Quit".
    Loader {
        objectName: "bankOpeningLoader"
        active: BankOpening.shown
        source: "BankOpeningPanel.qml"
    }

    // A bank file or a quiz folder dropped onto the window opens as "Open…" does.
    DropArea {
        objectName: "openDropArea"
        anchors.fill: parent
        onDropped: (drop) => {
            if (drop.hasUrls)
                ContentOpener.open(drop.urls[0])
        }
    }

    ContentNoteBar {
        id: contentNote
        objectName: "contentNote"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        text: ContentNote.text
        onCloseRequested: ContentNote.dismiss()
    }

    Component.onCompleted: Navigator.start()
}
