#include "navigation/route_generator.h"

#include "data/attempt_answers.h"
#include "data/category.h"
#include "data/quiz.h"
#include "data/quiz_result.h"
#include "data/review_round.h"

namespace {

// A view that takes no argument; one given is ignored.
RouteRow page(const char *name, const char *view)
{
    const QString file = QString::fromLatin1(view);
    return {QString::fromLatin1(name), file, QMetaType(), [file](const QVariant &) {
                return std::optional(RouteGenerator::pageFor(RouteGenerator::screenUrl(file)));
            }};
}

// A view that requires one record of type T under `property`, and is given `more` besides; any
// other argument (missing, or of another type, even a convertible one) is refused.
template <typename T>
RouteRow withRecord(const char *name, const char *view, const char *property,
                    const QVariantMap &more = {})
{
    const QString file = QString::fromLatin1(view);
    const QString key = QString::fromLatin1(property);
    return {QString::fromLatin1(name), file, QMetaType::fromType<T>(),
            [file, key, more](const QVariant &argument) -> std::optional<Route> {
                if (argument.metaType() != QMetaType::fromType<T>())
                    return std::nullopt;
                QVariantMap properties = more;
                properties.insert(key, argument);
                return RouteGenerator::pageFor(RouteGenerator::screenUrl(file), properties);
            }};
}

// The quiz screen on a round of review: the questions due, each from its own quiz. A round that
// asks nothing is refused.
std::optional<Route> reviewRoute(const QVariant &arg)
{
    if (arg.metaType() != QMetaType::fromType<ReviewRound>())
        return std::nullopt;
    const auto round = arg.value<ReviewRound>();
    if (round.questions.isEmpty())
        return std::nullopt;
    return RouteGenerator::pageFor(RouteGenerator::screenUrl(QStringLiteral("QuizScreen.qml")),
                                   {{QStringLiteral("quiz"), QVariant::fromValue(round.quiz())},
                                    {QStringLiteral("review"), arg}});
}

} // namespace

const QList<RouteRow> &RouteGenerator::table()
{
    static const QList<RouteRow> rows{
        page("/", "SplashScreen.qml"),
        page("/home", "HomeScreen.qml"),
        withRecord<Quiz>("/quiz", "QuizScreen.qml", "quiz"),
        // The quiz screen on a round of missed questions, which keeps nothing in the history.
        withRecord<Quiz>("/practice", "QuizScreen.qml", "quiz",
                         {{QStringLiteral("practice"), true}}),
        {QStringLiteral("/reviewRound"), QStringLiteral("QuizScreen.qml"),
         QMetaType::fromType<ReviewRound>(), &reviewRoute},
        withRecord<AttemptRef>("/quizReview", "QuizReviewScreen.qml", "attempt"),
        page("/progress", "ProgressScreen.qml"),
        withRecord<QuizResult>("/quizResult", "QuizResultScreen.qml", "quizResult"),
        page("/quizCategory", "QuizCategoryScreen.qml"),
        page("/quizHistory", "QuizHistoryScreen.qml"),
        page("/settings", "SettingsScreen.qml"),
        withRecord<Category>("/categoryDetails", "QuizCategoryDetailsScreen.qml", "category"),
    };
    return rows;
}

Route RouteGenerator::generateRoute(const RouteSettings &settings)
{
    for (const RouteRow &row : table()) {
        if (row.name != settings.name)
            continue;
        const std::optional<Route> route = row.make(settings.arguments);
        return route ? *route : errorRoute();
    }
    return errorRoute();
}

Route RouteGenerator::pageFor(const QUrl &page, const QVariantMap &properties)
{
    return Route{page, properties, false};
}

QUrl RouteGenerator::screenUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/Brainhop/screens/") + fileName);
}

Route RouteGenerator::errorRoute()
{
    return Route{screenUrl(QStringLiteral("ErrorPage.qml")), {}, true};
}
