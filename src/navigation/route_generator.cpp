#include "navigation/route_generator.h"

#include "data/attempt_answers.h"
#include "data/category.h"
#include "data/quiz.h"
#include "data/quiz_result.h"
#include "data/review_round.h"

#include <QMetaType>

#include <optional>

namespace {

// A route whose view requires one record of type T under `property`; any other
// argument (missing, or of another type, even a convertible one) is refused.
template <typename T>
std::optional<Route> withRecord(const QString &view, const char *property, const QVariant &arg)
{
    if (arg.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return RouteGenerator::pageFor(RouteGenerator::screenUrl(view),
                                   {{QString::fromLatin1(property), arg}});
}

// The quiz screen on a round of missed questions, which keeps nothing in the history.
std::optional<Route> practiceRoute(const QVariant &arg)
{
    std::optional<Route> route = withRecord<Quiz>(QStringLiteral("QuizScreen.qml"), "quiz", arg);
    if (route)
        route->properties.insert(QStringLiteral("practice"), true);
    return route;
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

Route RouteGenerator::generateRoute(const RouteSettings &settings)
{
    const QVariant &args = settings.arguments;
    std::optional<Route> route;
    // Compared in this order; the first name that matches decides.
    if (settings.name == QLatin1String("/"))
        route = pageFor(screenUrl(QStringLiteral("SplashScreen.qml")));
    else if (settings.name == QLatin1String("/home"))
        route = pageFor(screenUrl(QStringLiteral("HomeScreen.qml")));
    else if (settings.name == QLatin1String("/quiz"))
        route = withRecord<Quiz>(QStringLiteral("QuizScreen.qml"), "quiz", args);
    else if (settings.name == QLatin1String("/practice"))
        route = practiceRoute(args);
    else if (settings.name == QLatin1String("/reviewRound"))
        route = reviewRoute(args);
    else if (settings.name == QLatin1String("/quizReview"))
        route = withRecord<AttemptRef>(QStringLiteral("QuizReviewScreen.qml"), "attempt", args);
    else if (settings.name == QLatin1String("/progress"))
        route = pageFor(screenUrl(QStringLiteral("ProgressScreen.qml")));
    else if (settings.name == QLatin1String("/quizResult"))
        route = withRecord<QuizResult>(QStringLiteral("QuizResultScreen.qml"), "quizResult", args);
    else if (settings.name == QLatin1String("/quizCategory"))
        route = pageFor(screenUrl(QStringLiteral("QuizCategoryScreen.qml")));
    else if (settings.name == QLatin1String("/quizHistory"))
        route = pageFor(screenUrl(QStringLiteral("QuizHistoryScreen.qml")));
    else if (settings.name == QLatin1String("/settings"))
        route = pageFor(screenUrl(QStringLiteral("SettingsScreen.qml")));
    else if (settings.name == QLatin1String("/categoryDetails"))
        route =
            withRecord<Category>(QStringLiteral("QuizCategoryDetailsScreen.qml"), "category", args);
    return route ? *route : errorRoute();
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
