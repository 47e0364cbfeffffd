import QtQuick
import Brainhop

// The words of the review of due questions as home's drawer and the progress screen say them:
// "Review 12 due questions", and while none is due, "Nothing is due. Next: tomorrow, 14
// questions".
QtObject {
    required property DueReview review

    // Before the count is known it names the review alone.
    readonly property string entryText: !review.known || review.dueCount <= 0
                                        ? qsTr("Review due questions")
                                        : review.dueCount === 1 ? qsTr("Review 1 due question")
                                        : qsTr("Review %n due questions", "", review.dueCount)
    // When the next questions come, while none is due; empty otherwise.
    readonly property string nextText: !review.known || review.dueCount > 0 ? ""
                                       : review.nextInDays < 0 ? qsTr("Nothing is due.")
                                       : review.nextCount === 1
                                         ? qsTr("Nothing is due. Next: %1, 1 question").arg(whenText)
                                       : qsTr("Nothing is due. Next: %1, %n questions", "",
                                              review.nextCount).arg(whenText)
    readonly property string whenText: review.nextInDays <= 0 ? qsTr("later today")
                                       : review.nextInDays === 1 ? qsTr("tomorrow")
                                       : qsTr("in %n days", "", review.nextInDays)
}
