#pragma once

#include "data/category.h"
#include "screens/page_state.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

// The list of all categories. It loads once when the screen starts; a tap on a
// category opens its quizzes.
class QuizCategoryScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // Empty until the load completes, then the categories in file order, their names as
    // shown (ShownText::capped). A failed load leaves it empty and sets loadError.
    Q_PROPERTY(QList<Category> categoryList READ categoryList NOTIFY categoryListChanged)

public:
    // Narrowest content column that the side insets leave.
    static constexpr qreal minimumContentWidth = 320;
    // The side inset on a window wide enough for it.
    static constexpr qreal fullSideInset = 500;

    explicit QuizCategoryScreenState(QObject *parent = nullptr);

    const QList<Category> &categoryList() const { return _shownCategoryList; }

    // Pushes the details screen of the category at `index` of categoryList.
    Q_INVOKABLE void openCategory(int index);

    // The inset on each side of the content column for a window `windowWidth`
    // wide: 500, or less on a narrow window, both sides alike, so that the
    // column keeps at least 320 (or the whole window when it is narrower).
    Q_INVOKABLE static qreal sideInset(qreal windowWidth);

signals:
    void categoryListChanged();

protected:
    void start() override;

private:
    // As loaded; a tap opens the category whole.
    QList<Category> _categoryList;
    QList<Category> _shownCategoryList;
};
