#pragma once

#include <QObject>
#include <QString>

// The state of one answer option of the question on screen.
struct OptionSelection {
    Q_GADGET
    Q_PROPERTY(bool isSelected MEMBER isSelected)
    Q_PROPERTY(QString optionLetter MEMBER optionLetter)

public:
    bool isSelected = false;
    QString optionLetter; // "A" for position 0, "B" for 1, ...

    OptionSelection() = default;
    OptionSelection(bool isSelected, QString optionLetter)
        : isSelected(isSelected), optionLetter(std::move(optionLetter))
    {}

    friend bool operator==(const OptionSelection &, const OptionSelection &) = default;
};
