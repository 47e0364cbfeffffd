#pragma once

#include <QtGlobal>

#include <array>
#include <chrono>
#include <optional>
#include <vector>

// The FSRS-6 spaced-repetition scheduler: how well a question is remembered (its stability
// and difficulty), when it is due again, and how likely it is to be recalled on a given day.
//
// A port of the reference implementation ts-fsrs 5.4.2 (FSRS-6), formula for formula and
// rounding for rounding, so that it gives the same intervals and, within 1e-6, the same
// stability and difficulty (tests/data/tst_fsrs.cpp replays the reference's own results,
// made by tools/fsrs-vectors). The defaults are the reference's: its 21 published weights,
// 90% requested retention, intervals up to 36500 days, fuzz off, and the short-term
// scheduler with learning steps of 1 and 10 minutes and a relearning step of 10 minutes. The
// reference's long-term scheduler (no steps, same-day reviews leave the memory as it is) is
// there too, by `enableShortTerm = false`.
//
// One difference: the reference refuses a review dated on a day before the last one; here
// such a review (a clock set back) counts as on the day of the last one.
namespace Fsrs {

// Times to the microsecond, in UTC; the scheduler counts days by UTC midnights, as the
// reference does.
using Time = std::chrono::sys_time<std::chrono::microseconds>;

// The numbers are the reference's, for storing.
enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };
enum class State { New = 0, Learning = 1, Review = 2, Relearning = 3 };

// What the scheduler knows of one question.
struct Card {
    double stability = 0;  // days until recall falls to 90%; 0 while new
    double difficulty = 0; // 1 to 10; 0 while new
    Time due;
    std::optional<Time> lastReview;
    qint64 elapsedDays = 0;   // from the review before the last one to the last one
    qint64 scheduledDays = 0; // from the last review to `due`, in whole days
    qint64 reps = 0;
    qint64 lapses = 0;       // times forgotten after reaching Review
    qint64 learningStep = 0; // index into the (re)learning steps
    State state = State::New;

    friend bool operator==(const Card &, const Card &) = default;
};

// A question never reviewed, due at once.
Card newCard(Time now);

// The FSRS-6 weights published with the algorithm, the reference's defaults.
inline constexpr std::array<double, 21> defaultWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

struct Parameters {
    std::array<double, 21> weights = defaultWeights;
    double requestRetention = 0.9;  // above 0, at most 1
    qint64 maximumInterval = 36500; // days, at least 1
    // The short-term scheduler: (re)learning steps, and same-day reviews that change the memory.
    bool enableShortTerm = true;
    std::vector<std::chrono::minutes> learningSteps{std::chrono::minutes(1),
                                                    std::chrono::minutes(10)};
    std::vector<std::chrono::minutes> relearningSteps{std::chrono::minutes(10)};
};

class Scheduler {
public:
    // Weights outside the algorithm's bounds are clamped to them, as the reference does.
    // Throws std::invalid_argument for a retention or maximum interval out of range.
    explicit Scheduler(Parameters parameters = {});

    const Parameters &parameters() const { return _parameters; }

    // The card after a review with `rating` at `now`.
    // Throws std::invalid_argument for a card that is not new but holds no valid memory
    // (difficulty below 1 or stability below 0.001), as from a damaged store.
    Card next(const Card &card, Rating rating, Time now) const;

    // The predicted probability of recall at `now`, 0 to 1: 0 for a card never reviewed.
    double retrievability(const Card &card, Time now) const;

private:
    struct Memory {
        double difficulty = 0;
        double stability = 0;
    };

    Card nextShortTerm(const Card &last, Card current, Rating rating, Time now) const;
    Card nextLongTerm(const Card &last, Card current, Rating rating, Time now) const;
    void applyLearningSteps(Card &next, const Card &current, Rating rating, State toState,
                            Time now) const;

    Memory nextMemory(Memory memory, qint64 elapsedDays, Rating rating) const;
    double forgettingCurve(double elapsedDays, double stability) const;
    qint64 nextInterval(double stability) const;
    double initDifficulty(Rating rating) const;
    double nextDifficulty(double difficulty, Rating rating) const;
    double nextRecallStability(double difficulty, double stability, double recall,
                               Rating rating) const;
    double nextForgetStability(double difficulty, double stability, double recall) const;
    double nextShortTermStability(double stability, Rating rating) const;

    Parameters _parameters;
    double _decay = 0;
    double _factor = 0;
    double _intervalModifier = 0;
};

// How an answer rates: wrong or not answered is Again; right after more than 2/3 of the
// question's time is Hard, right within a quarter of it Easy, otherwise Good. Without a time
// limit (none, or not above zero) a right answer is Good.
Rating ratingOfAnswer(bool right, std::chrono::milliseconds used,
                      std::optional<std::chrono::milliseconds> timeLimit);

} // namespace Fsrs
