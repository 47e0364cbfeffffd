/*
 * Works out how large the quiz file and the category file would be, and how many questions fit
 * when neither may exceed the limit. A first pass measures each record and adds up the full sizes;
 * a second takes the questions in reading order, adding a quiz or category with its first
 * question, and stops at the first that does not fit.
 */
#include "importer/data_file_text.h"
#include "importer/quiz_folder_writer.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <vector>

// The sizes come from the records' own bytes (DataFileText::recordBytes) and the
// punctuation of the files around them, without writing the files.
QuizFolder::Fit QuizFolder::fit(qint64 limit) const
{
    Fit result;
    // "[" and "\n]\n"; each record after "\n", or ",\n" once one was written.
    constexpr qint64 fileBytes = 4;
    const auto separator = [](qsizetype written) { return written == 0 ? 1 : 2; };

    std::vector<qsizetype> questionBytes;
    // Questions are numbered through all quizzes in folder order; questionBytes, quizOf and
    // fileOrder share that index, so fileOrder needs an entry for each question.
    std::vector<qsizetype> quizOf;
    std::vector<qsizetype> quizBytes;
    questionBytes.reserve(std::size_t(fileOrder.size()));
    quizOf.reserve(std::size_t(fileOrder.size()));
    result.quizBytes = fileBytes;
    for (qsizetype i = 0; i < quizzes.size(); ++i) {
        const Quiz &quiz = quizzes.at(i);
        quizBytes.push_back(DataFileText::recordBytes(quiz));
        result.quizBytes += separator(i) + quizBytes.back();
        for (qsizetype q = 0; q < quiz.questions.size(); ++q) {
            questionBytes.push_back(DataFileText::recordBytes(quiz.questions.at(q)));
            quizOf.push_back(i);
            // Questions within a quiz are parted by a single comma, so the first adds none.
            result.quizBytes += questionBytes.back() + (q > 0 ? 1 : 0);
        }
    }
    QHash<qint64, qsizetype> categoryAt;
    std::vector<qsizetype> categoryBytes;
    result.categoryBytes = fileBytes;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        categoryAt.insert(categories.at(i).id, i);
        categoryBytes.push_back(DataFileText::recordBytes(categories.at(i)));
        result.categoryBytes += separator(i) + categoryBytes.back();
    }
    result.questions = qsizetype(questionBytes.size());

    // The banks' questions in the order they were read, each with its quiz and
    // category the first time one of theirs comes.
    std::vector<qsizetype> read(questionBytes.size());
    std::iota(read.begin(), read.end(), qsizetype{0});
    // Stable, so questions of equal fileOrder stay in folder order.
    std::stable_sort(read.begin(), read.end(), [this](qsizetype a, qsizetype b) {
        return fileOrder.at(a) < fileOrder.at(b);
    });
    std::vector<bool> quizTaken(quizBytes.size());
    std::vector<bool> categoryTaken(categoryBytes.size());
    qsizetype quizzesTaken = 0;
    qsizetype categoriesTaken = 0;
    qint64 quizFile = fileBytes;
    qint64 categoryFile = fileBytes;
    for (const qsizetype question : read) {
        const qsizetype quiz = quizOf[std::size_t(question)];
        // Relies on the quiz's categoryId being among the categories, since value() gives index 0
        // for an id it does not find.
        const qsizetype category = categoryAt.value(quizzes.at(quiz).categoryId);
        const bool newQuiz = !quizTaken[std::size_t(quiz)];
        const bool newCategory = !categoryTaken[std::size_t(category)];
        // A first quiz of 100 bytes with a question of 200 adds 1 + 100 + 200 = 301 to the 4 of
        // the empty file; a second question of 150 in it adds 151, making 456.
        const qint64 quizAdded =
            questionBytes[std::size_t(question)] +
            (newQuiz ? separator(quizzesTaken) + quizBytes[std::size_t(quiz)] : 1);
        const qint64 categoryAdded =
            newCategory ? separator(categoriesTaken) + categoryBytes[std::size_t(category)] : 0;
        // Each file is held to the limit by itself, and reaching it exactly still fits. Stopping
        // rather than skipping makes the result a count of leading questions, even if a smaller
        // one later would have fitted.
        if (quizFile + quizAdded > limit || categoryFile + categoryAdded > limit)
            break;
        quizFile += quizAdded;
        categoryFile += categoryAdded;
        if (newQuiz) {
            quizTaken[std::size_t(quiz)] = true;
            ++quizzesTaken;
        }
        if (newCategory) {
            categoryTaken[std::size_t(category)] = true;
            ++categoriesTaken;
        }
        ++result.fitting;
    }
    return result;
}
