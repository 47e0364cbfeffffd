import QtQuick
import QtQuick.Dialogs
import Brainhop

// "Open…": a question bank, or a quiz folder by its category.json or quiz.json.
FileDialog {
    id: openDialog
    objectName: "openDialog"
    title: qsTr("Open a question bank, or a quiz folder's category.json")
    nameFilters: [qsTr("Question banks and quiz folders (*.gift *.aiken *.txt *.xml *.csv category.json quiz.json)"),
        qsTr("All files (*)")]
    onAccepted: ContentOpener.open(selectedFile)

    // Modal for assistive tools too: while the dialog is open nothing under it is offered;
    // once it closes, focus goes back to the entry that opened it.
    DialogPart {
        objectName: "openDialogPart"
        dialog: openDialog
        open: openDialog.visible
    }
}
