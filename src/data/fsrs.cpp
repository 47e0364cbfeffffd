/*
 * Works out when a card is next due and how likely it is to be recalled, from a stability in days
 * and a difficulty from 1 to 10. The constructor clips the weights and derives the forgetting
 * curve's constants from them; the other methods only read these. next() stamps the review on a
 * copy of the card and hands it to the short-term or the long-term path. Both get the new memory
 * from nextMemory() and turn stability into days with nextInterval(). The rounding helpers copy
 * JavaScript's behaviour, and the results depend on where they are applied.
 */
#include "data/fsrs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Fsrs {

namespace {

using std::chrono::days;
using std::chrono::minutes;

constexpr double minimumStability = 0.001;
constexpr double maximumStability = 36500;
constexpr double initialStabilityCeiling = 100;
constexpr double w17W18Ceiling = 2;
constexpr qint64 minutesPerDay = 1440;

// JavaScript's Math.round: to the nearest integer, halves upward (-2.5 gives -2).
double jsRound(double value)
{
    // Comparing the remainder avoids floor(value + 0.5), where the addition itself can round: the
    // double just under 0.5 would give 1 instead of 0.
    const double below = std::floor(value);
    return value - below >= 0.5 ? below + 1 : below;
}

// The reference's roundTo(value, 8), which most of its formulas pass their result through.
double round8(double value)
{
    constexpr double factor = 1e8;
    return jsRound(value * factor) / factor;
}

// The reference's clamp, which lets `high` win when the bounds cross.
double clamp(double value, double low, double high)
{
    return std::min(std::max(value, low), high);
}

// JavaScript's +value.toFixed(8) for a value at or above zero: the exact decimal expansion
// rounded at the eighth decimal, halves upward.
double toFixed8(double value)
{
    std::array<char, 512> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                      80); // enough for the whole expansion of any stability
    if (error != std::errc())
        return round8(value);
    const std::string_view digits(text.data(), end);
    const auto point = digits.find('.');
    qint64 scaled = 0;
    // Collects the digits as an integer count of 1e-8 units: 12.5 becomes 1250000000. Even the
    // greatest stability, 36500, gives 3.65e12, far inside 64 bits.
    for (const char digit : digits.substr(0, point))
        scaled = scaled * 10 + (digit - '0');
    for (std::size_t i = 1; i <= 8; ++i)
        scaled = scaled * 10 + (digits[point + i] - '0');
    // The ninth decimal alone decides: a 5 there means at least half a unit, whatever digits
    // follow.
    if (digits[point + 9] >= '5')
        ++scaled;
    return double(scaled) / 1e8;
}

// Days between the UTC calendar dates of two times (the reference's dateDiffInDays).
qint64 calendarDaysBetween(Time from, Time to)
{
    // Counts midnights passed, not hours: from 23:59 to 00:01 is 1 day here and 0 in
    // wholeDaysBetween().
    return (std::chrono::floor<days>(to) - std::chrono::floor<days>(from)).count();
}

// Whole days from one time to another, rounded down (the reference's date_diff in days).
qint64 wholeDaysBetween(Time from, Time to)
{
    return std::chrono::floor<days>(to - from).count();
}

// The formulas count on Again, Hard, Good and Easy being 1 to 4: the grade less one indexes the
// first four weights and the long-term intervals, and the grade less three is the distance from
// Good.
int grade(Rating rating)
{
    return static_cast<int>(rating);
}

// The bounds of each weight; with more than one relearning step those of w17 and w18 drop,
// so that a lapse through all the steps cannot end above the stability before it.
std::array<double, 21> clippedWeights(const std::array<double, 21> &weights,
                                      std::size_t relearningSteps, bool enableShortTerm)
{
    std::array<std::pair<double, double>, 21> bounds = {{
        {minimumStability, initialStabilityCeiling},
        {minimumStability, initialStabilityCeiling},
        {minimumStability, initialStabilityCeiling},
        {minimumStability, initialStabilityCeiling},
        {1, 10},
        {0.001, 4},
        {0.001, 4},
        {0.001, 0.75},
        {0, 4.5},
        {0, 0.8},
        {0.001, 3.5},
        {0.001, 5},
        {0.001, 0.25},
        {0.001, 0.9},
        {0, 4},
        {0, 1},
        {1, 6},
        {0, w17W18Ceiling},
        {0, w17W18Ceiling},
        {enableShortTerm ? 0.01 : 0, 0.8},
        {0.1, 0.8},
    }};
    if (relearningSteps > 1) {
        // These three are clipped before use because the logarithms need it: a w13 of 0 would make
        // 2^w13 - 1 zero and its logarithm infinite.
        const double w11 = clamp(weights[11], bounds[11].first, bounds[11].second);
        const double w13 = clamp(weights[13], bounds[13].first, bounds[13].second);
        const double w14 = clamp(weights[14], bounds[14].first, bounds[14].second);
        const double value =
            -(std::log(w11) + std::log(std::pow(2, w13) - 1) + w14 * 0.3) / double(relearningSteps);
        // The root shares the allowed product w17 · w18 evenly between the two. With two steps,
        // w11 = 0.5, w13 = 0.5 and w14 = 0, the value is (0.693 + 0.881) / 2 = 0.787 and the
        // ceiling about 0.887. A negative value counts as 0 and gives the lowest ceiling, 0.01.
        const double ceiling = clamp(round8(std::sqrt(std::max(value, 0.0))), 0.01, w17W18Ceiling);
        bounds[17].second = ceiling;
        bounds[18].second = ceiling;
    }
    std::array<double, 21> clipped{};
    for (std::size_t i = 0; i < weights.size(); ++i)
        clipped[i] = clamp(weights[i], bounds[i].first, bounds[i].second);
    return clipped;
}

// What the (re)learning steps say for a rating: minutes until due and the next step; no
// minutes where the steps have nothing to say (the reference's BasicLearningStepsStrategy).
struct StepResult {
    qint64 minutes = 0;
    qint64 nextStep = 0;
};

StepResult learningStep(const Parameters &parameters, State state, qint64 step, Rating rating)
{
    const auto &steps = state == State::Relearning || state == State::Review
                            ? parameters.relearningSteps
                            : parameters.learningSteps;
    const auto count = qint64(steps.size());
    // A step past the end, as when a card was saved under a longer list of steps, gives no
    // minutes, and applyLearningSteps() then moves the card to review.
    if (count == 0 || step >= count)
        return {};
    const auto at = [&steps](qint64 index) { return steps[std::size_t(index)].count(); };
    // A card in review enters the relearning steps only by failing; the other ratings get no step.
    if (state == State::Review)
        return rating == Rating::Again ? StepResult{at(std::max<qint64>(0, step)), 0}
                                       : StepResult{};
    switch (rating) {
    case Rating::Again:
        return {at(0), 0};
    case Rating::Hard:
        // Hard repeats the current step, but its wait comes from the start of the list: a single
        // step of 10 minutes gives 15, and steps of 1 and 10 give 5.5, rounded to 6.
        return {count == 1 ? qint64(jsRound(double(at(0)) * 1.5))
                           : qint64(jsRound(double(at(0) + at(1)) / 2)),
                step};
    case Rating::Good:
        // With steps of 1 and 10 minutes, Good at step 0 waits 10 minutes at step 1, and Good at
        // step 1 finds no further step and so leaves the steps.
        if (step + 1 >= 0 && step + 1 < count && at(step + 1) != 0)
            return {at(step + 1), step + 1};
        return {};
    case Rating::Easy:
        return {};
    }
    return {};
}

} // namespace

Card newCard(Time now)
{
    Card card;
    card.due = now;
    return card;
}

Scheduler::Scheduler(Parameters parameters) : _parameters(std::move(parameters))
{
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(_parameters.requestRetention > 0 && _parameters.requestRetention <= 1))
        throw std::invalid_argument("FSRS: the requested retention must be above 0 and at most 1");
    if (_parameters.maximumInterval < 1)
        throw std::invalid_argument("FSRS: the maximum interval must be at least 1 day");
    _parameters.weights = clippedWeights(_parameters.weights, _parameters.relearningSteps.size(),
                                         _parameters.enableShortTerm);
    // Taken from the clipped weights, where w20 is at least 0.1, so the division by the decay
    // below is never by zero.
    _decay = -_parameters.weights[20];
    // Solved so that recall is 90% when the days elapsed equal the stability. With w20 = 0.5 the
    // factor is 0.9^-2 - 1 = 0.2345679, and 1.2345679^-0.5 is 0.9 again.
    _factor = round8(std::exp(std::pow(_decay, -1) * std::log(0.9)) - 1);
    // The forgetting curve turned round: the days per unit of stability until recall falls to the
    // requested retention. A retention of 0.9 gives 1; with w20 = 0.5, a retention of 0.8 gives
    // 0.5625 / 0.2345679, about 2.398.
    _intervalModifier = round8((std::pow(_parameters.requestRetention, 1 / _decay) - 1) / _factor);
}

Card Scheduler::next(const Card &card, Rating rating, Time now) const
{
    Card current = card;
    qint64 elapsed = 0;
    // A new card has no time behind it, and a clock set back since the last review counts as 0
    // days rather than a negative number.
    if (card.state != State::New && card.lastReview)
        elapsed = std::max<qint64>(0, calendarDaysBetween(*card.lastReview, now));
    current.lastReview = now;
    current.elapsedDays = elapsed;
    current.reps += 1;
    // Both cards are passed on: `card` as it was before the review, and `current` with the review
    // already counted.
    return _parameters.enableShortTerm ? nextShortTerm(card, current, rating, now)
                                       : nextLongTerm(card, current, rating, now);
}

// The reference's BasicScheduler.
Card Scheduler::nextShortTerm(const Card &last, Card current, Rating rating, Time now) const
{
    const Memory memory{current.difficulty, current.stability};
    const auto withMemory = [&current](Memory next) {
        Card card = current;
        card.difficulty = next.difficulty;
        card.stability = next.stability;
        return card;
    };
    const qint64 elapsed = current.elapsedDays;
    // Cards still in steps take this branch with any rating, cards in review only when failed. A
    // failure counts as a lapse only from review, not while learning or relearning.
    if (last.state != State::Review || rating == Rating::Again) {
        Card next = withMemory(nextMemory(memory, elapsed, rating));
        switch (last.state) {
        case State::New:
            applyLearningSteps(next, current, rating, State::Learning, now);
            break;
        case State::Learning:
        case State::Relearning:
            applyLearningSteps(next, current, rating, last.state, now);
            break;
        case State::Review:
            applyLearningSteps(next, current, rating, State::Relearning, now);
            next.lapses += 1;
            break;
        }
        return next;
    }
    // Recalled in review: the intervals of Hard, Good and Easy are kept apart.
    const Memory hard = nextMemory(memory, elapsed, Rating::Hard);
    const Memory good = nextMemory(memory, elapsed, Rating::Good);
    const Memory easy = nextMemory(memory, elapsed, Rating::Easy);
    // Hard may not exceed Good, and Good and Easy each come at least a day after the one before.
    // Raw intervals of 12, 10 and 10 days become 10, 11 and 12.
    const qint64 goodAlone = nextInterval(good.stability);
    const qint64 hardInterval = std::min(nextInterval(hard.stability), goodAlone);
    const qint64 goodInterval = std::max(goodAlone, hardInterval + 1);
    const qint64 easyInterval = std::max(nextInterval(easy.stability), goodInterval + 1);
    const bool isHard = rating == Rating::Hard;
    const bool isGood = rating == Rating::Good;
    Card next = withMemory(isHard ? hard : isGood ? good : easy);
    next.scheduledDays = isHard ? hardInterval : isGood ? goodInterval : easyInterval;
    next.due = now + days(next.scheduledDays);
    next.state = State::Review;
    next.learningStep = 0;
    return next;
}

// The reference's LongTermScheduler: every review schedules in whole days.
Card Scheduler::nextLongTerm(const Card &last, Card current, Rating rating, Time now) const
{
    if (last.state == State::New) {
        current.scheduledDays = 0;
        current.elapsedDays = 0;
    }
    const qint64 elapsed = current.elapsedDays;
    const Memory memory{current.difficulty, current.stability};
    // All four ratings are worked out although one is used, because each interval is bounded by
    // its neighbour's.
    std::array<Memory, 4> memories;
    std::array<qint64, 4> intervals{};
    for (int g = 0; g < 4; ++g) {
        memories[std::size_t(g)] = nextMemory(memory, elapsed, static_cast<Rating>(g + 1));
        intervals[std::size_t(g)] = nextInterval(memories[std::size_t(g)].stability);
    }
    // Again is held to at most Hard, then each later rating is pushed at least a day past the one
    // before: 5, 3, 3 and 8 become 3, 4, 5 and 8.
    intervals[0] = std::min(intervals[0], intervals[1]);
    for (std::size_t g = 1; g < 4; ++g)
        intervals[g] = std::max(intervals[g], intervals[g - 1] + 1);
    const auto index = std::size_t(grade(rating) - 1);
    Card next = current;
    next.difficulty = memories[index].difficulty;
    next.stability = memories[index].stability;
    next.scheduledDays = intervals[index];
    next.due = now + days(next.scheduledDays);
    next.state = State::Review;
    next.learningStep = 0;
    if (last.state != State::New && rating == Rating::Again)
        next.lapses += 1;
    return next;
}

// Due after a (re)learning step when the steps say so and it is under a day, otherwise in
// review: after a step of a day or more, or after the interval of the new stability.
void Scheduler::applyLearningSteps(Card &next, const Card &current, Rating rating, State toState,
                                   Time now) const
{
    // The steps are chosen by the state before this review, which `current` still holds; `toState`
    // is only where the card goes if a short step applies.
    const StepResult step = learningStep(_parameters, current.state, current.learningStep, rating);
    const qint64 stepMinutes = std::max<qint64>(0, step.minutes);
    const qint64 nextStep = std::max<qint64>(0, step.nextStep);
    if (stepMinutes > 0 && stepMinutes < minutesPerDay) {
        next.learningStep = nextStep;
        next.scheduledDays = 0;
        next.state = toState;
        next.due = now + minutes(stepMinutes);
        return;
    }
    next.state = State::Review;
    // A step of 2880 minutes is scheduled as 2 days in review but keeps its place in the steps.
    if (stepMinutes >= minutesPerDay) {
        next.learningStep = nextStep;
        next.due = now + minutes(stepMinutes);
        next.scheduledDays = stepMinutes / minutesPerDay;
        return;
    }
    next.learningStep = 0;
    next.scheduledDays = nextInterval(next.stability);
    next.due = now + days(next.scheduledDays);
}

// The reference's FSRSAlgorithm.next_state.
Scheduler::Memory Scheduler::nextMemory(Memory memory, qint64 elapsedDays, Rating rating) const
{
    const auto &w = _parameters.weights;
    const double d = memory.difficulty;
    const double s = memory.stability;
    // Zero for both marks a card without a memory yet: its stability comes from the first four
    // weights by rating, with a floor of 0.1.
    if (d == 0 && s == 0)
        return {clamp(initDifficulty(rating), 1, 10),
                std::max(w[std::size_t(grade(rating) - 1)], 0.1)};
    if (d < 1 || s < minimumStability)
        throw std::invalid_argument("FSRS: a reviewed card needs a difficulty of at least 1 and a "
                                    "stability of at least 0.001");
    const double recall = forgettingCurve(double(elapsedDays), s);
    double nextStability = 0;
    // Reviews on the same day have a formula of their own. With short-term scheduling off, they go
    // through the ordinary ones with a recall of 1.
    if (elapsedDays == 0 && _parameters.enableShortTerm) {
        nextStability = nextShortTermStability(s, rating);
    } else if (rating == Rating::Again) {
        const double afterFail = nextForgetStability(d, s, recall);
        const double w17 = _parameters.enableShortTerm ? w[17] : 0;
        const double w18 = _parameters.enableShortTerm ? w[18] : 0;
        // The smaller of two values wins, so failing cannot raise the stability. With s = 10 and
        // w17 = w18 = 0.5 the first is 10 / e^0.25, about 7.788: an afterFail of 3 gives 3, one of
        // 9 gives 7.788.
        nextStability = clamp(round8(s / std::exp(w17 * w18)), minimumStability, afterFail);
    } else {
        nextStability = nextRecallStability(d, s, recall, rating);
    }
    return {nextDifficulty(d, rating), nextStability};
}

// R(t, S) = (1 + factor · t / S)^decay, 90% at t = S.
double Scheduler::forgettingCurve(double elapsedDays, double stability) const
{
    return round8(std::pow(1 + _factor * elapsedDays / stability, _decay));
}

qint64 Scheduler::nextInterval(double stability) const
{
    // A stability of 10 at a modifier of 2.398 gives 24 days. Short stabilities still wait a whole
    // day, and the cap is applied last.
    const double interval = std::max(1.0, jsRound(stability * _intervalModifier));
    return std::min(qint64(interval), _parameters.maximumInterval);
}

double Scheduler::initDifficulty(Rating rating) const
{
    const auto &w = _parameters.weights;
    // Again gives exactly w4, and better ratings give less. The result is not clamped here:
    // nextMemory() clamps it for a first review, while nextDifficulty() uses it as it is.
    return round8(w[4] - std::exp(double(grade(rating) - 1) * w[5]) + 1);
}

// Moved by the rating, damped towards 10, and pulled a little back towards the difficulty of
// a first Easy.
double Scheduler::nextDifficulty(double difficulty, Rating rating) const
{
    const auto &w = _parameters.weights;
    // Good leaves the difficulty alone at this point, Again adds twice w6 and Easy takes w6 off.
    // The damping then scales the move by the room left below 10: with w6 = 1, Again moves 5.5 by
    // 2 · 4.5 / 9 to 6.5.
    const double delta = -w[6] * double(grade(rating) - 3);
    const double damped = difficulty + round8(delta * (10 - difficulty) / 9);
    const double reverted = round8(w[7] * initDifficulty(Rating::Easy) + (1 - w[7]) * damped);
    return clamp(reverted, 1, 10);
}

double Scheduler::nextRecallStability(double difficulty, double stability, double recall,
                                      Rating rating) const
{
    const auto &w = _parameters.weights;
    const double hardPenalty = rating == Rating::Hard ? w[15] : 1;
    const double easyBonus = rating == Rating::Easy ? w[16] : 1;
    // The gain shrinks as difficulty and stability grow, and rises the nearer the card was to
    // being forgotten. At a recall of 1 the inner exponential less one is 0, so the stability
    // stays as it was.
    return round8(
        clamp(stability * (1 + std::exp(w[8]) * (11 - difficulty) * std::pow(stability, -w[9]) *
                                   (std::exp((1 - recall) * w[10]) - 1) * hardPenalty * easyBonus),
              minimumStability, maximumStability));
}

double Scheduler::nextForgetStability(double difficulty, double stability, double recall) const
{
    const auto &w = _parameters.weights;
    // What is left after a failure grows with the old stability and falls with difficulty; adding
    // 1 to the stability keeps the power above 1 and the result positive.
    return round8(clamp(w[11] * std::pow(difficulty, -w[12]) *
                            (std::pow(stability + 1, w[13]) - 1) * std::exp((1 - recall) * w[14]),
                        minimumStability, maximumStability));
}

// A review on the day of the last one: a recalled card never loses stability.
double Scheduler::nextShortTermStability(double stability, Rating rating) const
{
    const auto &w = _parameters.weights;
    const double increase =
        std::pow(stability, -w[19]) * std::exp(w[17] * (double(grade(rating)) - 3 + w[18]));
    // With a stability of 5 and an increase of 0.7, Hard stays at 5 while Again drops to 3.5.
    const double masked = rating >= Rating::Hard ? std::max(increase, 1.0) : increase;
    return round8(clamp(stability * masked, minimumStability, maximumStability));
}

double Scheduler::retrievability(const Card &card, Time now) const
{
    if (card.state == State::New || !card.lastReview)
        return 0;
    // Full 24-hour days count here, unlike the calendar days of next(): 20 hours after a review is
    // still 0 days and a recall of 1, even past midnight.
    const qint64 elapsed = std::max<qint64>(wholeDaysBetween(*card.lastReview, now), 0);
    return forgettingCurve(double(elapsed), toFixed8(card.stability));
}

// Rates a right answer by the share of the time limit it used. With a limit of 30 seconds, up to
// 7.5 is Easy, over 20 is Hard, and between them, 20 included, is Good. Multiplying both sides
// instead of dividing keeps the comparison in whole milliseconds. Without a usable limit, speed
// says nothing and a right answer is Good.
Rating ratingOfAnswer(bool right, std::chrono::milliseconds used,
                      std::optional<std::chrono::milliseconds> timeLimit)
{
    if (!right)
        return Rating::Again;
    if (!timeLimit || timeLimit->count() <= 0)
        return Rating::Good;
    if (3 * used > 2 * *timeLimit)
        return Rating::Hard;
    if (4 * used <= *timeLimit)
        return Rating::Easy;
    return Rating::Good;
}

} // namespace Fsrs
