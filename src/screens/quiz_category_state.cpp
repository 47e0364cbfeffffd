#include "screens/quiz_category_state.h"

#include "common/navigator.h"
#include "common/screen_continuation.h"
#include "stores/quiz_store.h"

#include <algorithm>

QuizCategoryState::QuizCategoryState(QObject *parent) : PageState(parent)
{}

void QuizCategoryState::start()
{
    // The store is needed for this one load only.
    continueWhileAlive(
        this, QuizStore().loadCategoriesAsync(),
        [this](const QList<Category> &categories) {
            _categoryList = categories;
            emit categoryListChanged();
        },
        [this] { showFailed("loading the categories", std::current_exception()); });
}

void QuizCategoryState::openCategory(int index)
{
    if (index < 0 || index >= _categoryList.size() || !onTop())
        return;
    navigator()->push(QStringLiteral("/categoryDetails"),
                      QVariant::fromValue(_categoryList.at(index)));
}

qreal QuizCategoryState::sideInset(qreal windowWidth)
{
    return std::clamp((windowWidth - minimumContentWidth) / 2, qreal(0), fullSideInset);
}
