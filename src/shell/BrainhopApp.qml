import QtQuick
import QtQuick.Controls
import Brainhop

// The root: the window, the theme applied to the controls, the one navigation
// stack and the About dialog. Navigator decides what to show; this only carries
// it out.
ApplicationWindow {
    id: app

    readonly property themeData theme: ThemeHelper.getThemeData()
    // Set by the start-up once the first frame is out; what is not needed for that
    // frame is made then.
    property bool firstFrameShown: false

    visible: true
    width: 1200
    height: 900
    minimumWidth: 800
    minimumHeight: 600
    title: "Velmora "
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    color: theme.colorScheme.background
    font.family: theme.fontFamily
    font.pixelSize: theme.bodyMedium.fontSize
    palette.window: theme.colorScheme.background
    palette.windowText: theme.textColor
    palette.base: theme.colorScheme.surface
    palette.alternateBase: theme.colorScheme.primary
    palette.text: theme.textColor
    palette.button: theme.colorScheme.primary
    palette.buttonText: theme.textColor
    palette.brightText: theme.colorScheme.onPrimary
    palette.highlight: theme.primaryColor
    palette.highlightedText: theme.colorScheme.onPrimary
    palette.link: theme.colorScheme.secondary
    palette.toolTipBase: theme.colorScheme.surface
    palette.toolTipText: theme.textColor

    StackView {
        id: pageStack
        objectName: "pageStack"
        anchors.fill: parent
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
        function onPopRequested() {
            pageStack.pop()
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

    Component.onCompleted: Navigator.start()
}
