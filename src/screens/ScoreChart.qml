pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Brainhop

// One quiz's scores over time: the score axis on the left, the pass mark on the right, a
// point per attempt, the first and last days under the plot. Its width is given; its height
// follows from its texts.
Item {
    id: chart
    objectName: "progressChart"

    // Every place and text, made in C++.
    required property progressChart model

    implicitHeight: plot.y + plot.height + plot.y + dates.height

    // Sizes the gutters: the widest text either side may hold.
    ThemedText {
        id: widestTick
        visible: false
        text: "100%"
        font.pixelSize: 12
    }
    ThemedText {
        id: passLabel
        objectName: "chartPassText"
        visible: chart.model.passShown
        anchors.right: parent.right
        y: plot.y + chart.model.passAt * plot.height - height / 2
        text: ScreenWords.chartPass(chart.model)
        color: ThemeHelper.accentColor
        font.pixelSize: 12
    }

    Item {
        id: plot
        objectName: "chartPlot"
        x: widestTick.implicitWidth + 6
        // Half a label above and under, for the labels of 100% and 0%.
        y: Math.ceil(widestTick.implicitHeight / 2)
        width: parent.width - x - (passLabel.implicitWidth + 6)
        height: 84

        Repeater {
            model: chart.model.ticks

            Item {
                id: tick
                required property chartTick modelData
                width: plot.width
                y: tick.modelData.at * plot.height

                Rectangle {
                    width: parent.width
                    height: 1
                    color: ThemeHelper.dividerColor
                }
                ThemedText {
                    objectName: "chartTickText"
                    anchors.right: parent.left
                    anchors.rightMargin: 6
                    y: -height / 2
                    text: tick.modelData.text
                    font.pixelSize: 12
                }
            }
        }
        Shape {
            visible: chart.model.passShown
            y: chart.model.passAt * plot.height
            width: plot.width

            ShapePath {
                strokeColor: ThemeHelper.accentColor
                strokeWidth: 2
                strokeStyle: ShapePath.DashLine
                dashPattern: [4, 3]
                fillColor: "transparent"
                startX: 0
                startY: 0
                PathLine {
                    x: plot.width
                    y: 0
                }
            }
        }
        Shape {
            anchors.fill: parent

            ShapePath {
                strokeColor: ThemeHelper.brandColor
                strokeWidth: 2
                fillColor: "transparent"
                PathPolyline {
                    path: chart.model.pointsIn(Qt.size(plot.width, plot.height))
                }
            }
        }
        Repeater {
            model: chart.model.points

            Rectangle {
                id: dot
                required property point modelData
                objectName: "chartPoint"
                x: dot.modelData.x * plot.width - width / 2
                y: dot.modelData.y * plot.height - height / 2
                width: 8
                height: 8
                radius: 4
                color: ThemeHelper.brandColor
            }
        }
        // A single attempt: its score and day to the right of its point, on two lines where
        // one is too long, kept inside the plot's height.
        Rectangle {
            readonly property point point: chart.model.points.length > 0
                                           ? chart.model.points[0]
                                           : Qt.point(0.5, 0.5)
            visible: pointLabel.text !== ""
            x: point.x * plot.width + 8
            y: Math.max(0, Math.min(plot.height - height, point.y * plot.height - height / 2))
            width: Math.min(pointLabel.implicitWidth, plot.width - x)
            height: pointLabel.height
            radius: 4
            color: ThemeHelper.cardColor

            ThemedText {
                id: pointLabel
                objectName: "chartPointText"
                width: parent.width
                leftPadding: 2
                rightPadding: 2
                wrapMode: Text.Wrap
                text: ScreenWords.chartPoint(chart.model)
                font.pixelSize: 12
            }
        }
    }
    Item {
        id: dates
        x: plot.x
        y: plot.y + plot.height + plot.y
        width: plot.width
        height: firstDate.implicitHeight
        visible: chart.model.firstDateText !== ""

        ThemedText {
            id: firstDate
            objectName: "chartFirstDate"
            text: chart.model.firstDateText
            font.pixelSize: 12
        }
        ThemedText {
            objectName: "chartLastDate"
            anchors.right: parent.right
            text: chart.model.lastDateText
            font.pixelSize: 12
        }
    }
}
