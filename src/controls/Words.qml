pragma Singleton

import QtQml

// What every view needs to make its words: texts put into a translated sentence, and lists.
QtObject {
    // `format` with %1, %2, ... replaced by `values` in one pass, so that a value holding
    // "%2" stays as it is (chained arg() calls would replace it).
    function fill(format: string, values: list<string>): string {
        return format.replace(/%(\d)/g, (found, digit) => {
            const at = Number(digit) - 1
            return at >= 0 && at < values.length ? values[at] : found
        })
    }

    // "A, C"
    function list(items: list<string>): string {
        return items.join(qsTr(", "))
    }

    // The items one after the other, with `separator` between them.
    function joined(items: list<string>, separator: string): string {
        return items.join(separator)
    }

    // The text set apart to read from left to right, whatever the words around it: a date
    // such as 2027-1-4 14:35 keeps its order inside a sentence read from the right.
    function leftToRight(text: string): string {
        // Left-to-right isolate and its end, U+2066 and U+2069.
        return String.fromCharCode(0x2066) + text + String.fromCharCode(0x2069)
    }

    // The text given a full stop unless it ends a sentence already.
    function sentence(text: string): string {
        return /[.?!]$/.test(text) ? text : text + "."
    }
}
