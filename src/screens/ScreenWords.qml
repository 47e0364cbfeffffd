pragma Singleton

import QtQml

// The words the browsing screens make of their numbers.
QtObject {
    // A quiz's badge: its count of questions and "سؤال", the count in the digits of the
    // language (Arabic-Indic as shipped: 30 gives "٣٠ سؤال").
    function badge(count: int): string {
        const digits = qsTr("٠١٢٣٤٥٦٧٨٩", "the ten digits a badge writes its count in, 0 to 9")
        const written = String(count).replace(/[0-9]/g, digit => digits.charAt(Number(digit)))
        return qsTr("%1 سؤال", "a badge: the count of questions of a quiz", count).arg(written)
    }
}
