/*
 * Loads the categories, shows them with capped names and opens the one tapped. The shown list is a
 * copy in the same order, so the view's index also finds the full category that the details screen
 * is given.
 */
#include "screens/quiz_category_screen_state.h"

#include "data/shown_text.h"

#include <algorithm>

QuizCategoryScreenState::QuizCategoryScreenState(QObject *parent) : PageState(parent)
{}

void QuizCategoryScreenState::start()
{
    whileAlive(
        store()->loadCategoriesAsync(),
        [this](const QList<Category> &categories) {
            _categoryList = categories;
            _shownCategoryList = categories;
            for (Category &category : _shownCategoryList)
                category.name = ShownText::capped(category.name);
            emit categoryListChanged();
        },
        [this](const std::exception_ptr &error) { showFailed("loading the categories", error); });
}

void QuizCategoryScreenState::openCategory(int index)
{
    if (index < 0 || index >= _categoryList.size() || !onTop())
        return;
    navigator()->push(QStringLiteral("/categoryDetails"),
                      QVariant::fromValue(_categoryList.at(index)));
}

// Halves what the minimum column leaves over: 1000 wide gives (1000 - 320) / 2 = 340, 1400 gives
// 540 cut to 500, and 300 gives -10 raised to 0.
qreal QuizCategoryScreenState::sideInset(qreal windowWidth)
{
    return std::clamp((windowWidth - minimumContentWidth) / 2, qreal(0), fullSideInset);
}
