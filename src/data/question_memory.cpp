/*
 * Copies a question's review state between its stored form and the scheduler's card. A card does
 * not say which question it is for, so of() takes the identity beside it and card() leaves it out.
 */
#include "data/question_memory.h"

Fsrs::Card QuestionMemory::card() const
{
    Fsrs::Card card;
    card.stability = stability;
    card.difficulty = difficulty;
    card.due = Fsrs::timeOf(dueMicros);
    if (lastReviewMicros)
        card.lastReview = Fsrs::timeOf(*lastReviewMicros);
    card.elapsedDays = elapsedDays;
    card.scheduledDays = scheduledDays;
    card.reps = reps;
    card.lapses = lapses;
    card.learningStep = learningStep;
    // Checked before the cast: a stored 4 or -1 gives New, while the other fields keep their
    // stored values.
    const bool known = state >= int(Fsrs::State::New) && state <= int(Fsrs::State::Relearning);
    card.state = known ? Fsrs::State(state) : Fsrs::State::New;
    return card;
}

QuestionMemory QuestionMemory::of(const QuestionIdentity &question, const Fsrs::Card &card)
{
    QuestionMemory memory;
    memory.question = question;
    memory.stability = card.stability;
    memory.difficulty = card.difficulty;
    memory.dueMicros = Fsrs::microsOf(card.due);
    if (card.lastReview)
        memory.lastReviewMicros = Fsrs::microsOf(*card.lastReview);
    memory.elapsedDays = card.elapsedDays;
    memory.scheduledDays = card.scheduledDays;
    memory.reps = card.reps;
    memory.lapses = card.lapses;
    memory.learningStep = card.learningStep;
    memory.state = int(card.state);
    return memory;
}
