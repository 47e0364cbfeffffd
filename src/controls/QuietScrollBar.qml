import QtQuick
import QtQuick.Controls

// The scroll bar of a page or a list, left out of what assistive tools see: what it scrolls is
// read item by item, and an item taking the focus is brought into view. `steady`: shown whenever
// there is more to see than the view holds, and never otherwise; without it, shown while the
// view moves.
ScrollBar {
    property bool steady: false

    Accessible.ignored: true
    policy: !steady ? ScrollBar.AsNeeded : size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
}
