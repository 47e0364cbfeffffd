#include "data/records_session.h"

#include "data/answers_file.h"
#include "data/json_util.h"
#include "data/quiz_store.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <exception>

namespace {

bool anythingAt(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// A free name for the imported answers file: "<file>.imported", then "-2", "-3"...
QString importedName(const QString &answersFile)
{
    const QString stem = answersFile + QStringLiteral(".imported");
    QString name = stem;
    for (int n = 2; anythingAt(name); ++n)
        name = stem + QStringLiteral("-%1").arg(n);
    return name;
}

// The texts of the questions the answers were given to, where the quiz file still holds
// each question unchanged at its place; an answer to a question changed since keeps none.
void addQuestionTexts(QList<RoundAnswers> &rounds)
{
    QHash<std::pair<qint64, qint64>, Quiz> quizzes;
    try {
        // The first of a quiz's id in its category, as the store finds it.
        for (Quiz &quiz :
             JsonUtil::loadFromJson<Quiz>(QString::fromLatin1(QuizStore::quizFilePath)))
            if (!quizzes.contains({quiz.id, quiz.categoryId}))
                quizzes.emplace(std::pair{quiz.id, quiz.categoryId}, std::move(quiz));
    } catch (const std::exception &error) {
        qWarning("The answers file is read without the questions' texts: %s", error.what());
        return;
    }
    for (RoundAnswers &round : rounds) {
        const auto quiz = quizzes.constFind({round.entry.quizId, round.entry.categoryId});
        if (quiz == quizzes.cend())
            continue;
        for (QuestionAnswer &answer : round.answers.questions) {
            if (answer.position < 0 || answer.position >= quiz->questions.size())
                continue;
            const Question &question = quiz->questions.at(answer.position);
            if (QuestionAnswer::checkOf(question) == answer.check)
                answer.text = question.text;
        }
    }
}

} // namespace

RecordsSession::RecordsSession(QString settingsFile, Say say)
    : _settingsFile(std::move(settingsFile)), _path(LearningRecords::pathFor(_settingsFile)),
      _say(std::move(say))
{}

RecordsSession::~RecordsSession() = default;

bool RecordsSession::anyAt(const QString &settingsFile)
{
    return anythingAt(LearningRecords::pathFor(settingsFile)) ||
           anythingAt(AnswersFile::pathFor(settingsFile));
}

void RecordsSession::start(const History &history)
{
    const bool answersFile = anythingAt(AnswersFile::pathFor(_settingsFile));
    // None is made until it is needed: a store that never keeps an answer has no database.
    if (!anythingAt(_path) && !answersFile)
        return;
    if (!open(true, true))
        return;
    try {
        _records->settlePending(history);
    } catch (const std::exception &error) {
        // Settled at a later start; until then a pending round is no history entry's.
        qWarning("The learning records' unfinished rounds are left: %s", error.what());
    }
    if (answersFile)
        importAnswersFile(history);
}

bool RecordsSession::open(bool create, bool check)
{
    // What this run could write stays readable when writing it fails.
    if (_records)
        return !(_unavailable && create);
    if (_unavailable || (!create && !anythingAt(_path)))
        return false;
    for (int tries = 0; tries < 2; ++tries) {
        try {
            _records = std::make_unique<LearningRecords>(_path, check);
            return true;
        } catch (const RecordsError &error) {
            if (error.kind() == RecordsError::Kind::Unavailable || tries > 0) {
                wait(QString::fromUtf8(error.what()));
                return false;
            }
            keepAside(error);
            if (_unavailable)
                return false;
            check = false;
            create = true;
        }
    }
    return false;
}

void RecordsSession::keepAside(const RecordsError &why)
{
    _records.reset();
    qWarning("%s", why.what());
    const QString aside = LearningRecords::keepAside(_path);
    if (aside.isEmpty()) {
        wait(QStringLiteral("%1; it could not be moved aside").arg(QString::fromUtf8(why.what())));
        return;
    }
    _say(QStringLiteral("The learning records could not be used (%1); kept in %2, and new ones "
                        "are kept in %3")
             .arg(QString::fromUtf8(why.what()), aside, _path));
}

void RecordsSession::wait(const QString &why)
{
    if (_unavailable)
        return;
    _unavailable = true;
    qWarning("%s", qUtf8Printable(why));
    _say(QStringLiteral("The answers of this session cannot be kept in the learning records "
                        "(%1); they are kept until the app is closed")
             .arg(why));
}

void RecordsSession::importAnswersFile(const History &history)
{
    const QString answersFile = AnswersFile::pathFor(_settingsFile);
    AnswersFile::Read read;
    try {
        read = AnswersFile::read(answersFile, history());
    } catch (const std::exception &error) {
        _say(QStringLiteral("The answers of earlier attempts could not be brought into the "
                            "learning records: %1")
                 .arg(QString::fromUtf8(error.what())));
        return;
    }
    addQuestionTexts(read.rounds);
    try {
        // All or nothing: a kill before the commit leaves the file to be read again, one
        // after it leaves the rounds stored, which a second reading finds there.
        _records->addMissing(read.rounds);
    } catch (const RecordsError &error) {
        wait(QString::fromUtf8(error.what()));
        return;
    }
    const QString imported = importedName(answersFile);
    if (!QDir().rename(answersFile, imported)) {
        qWarning("%s could not be renamed %s; it is read again at the next start",
                 qUtf8Printable(answersFile), qUtf8Printable(imported));
        return;
    }
    if (read.unreadable > 0)
        _say(QStringLiteral("%1 answer records of earlier attempts could not be read; they are "
                            "kept in %2")
                 .arg(read.unreadable)
                 .arg(imported));
}

std::optional<qint64> RecordsSession::add(const RoundAnswers &round, bool pending)
{
    for (int tries = 0; tries < 2 && open(true, false); ++tries) {
        try {
            return _records->add(round, pending);
        } catch (const RecordsError &error) {
            if (error.kind() == RecordsError::Kind::Unavailable)
                wait(QString::fromUtf8(error.what()));
            else
                keepAside(error);
        }
    }
    _waiting.append(round);
    return std::nullopt;
}

void RecordsSession::addAll(const QList<RoundAnswers> &rounds)
{
    for (int tries = 0; tries < 2 && open(true, false); ++tries) {
        try {
            _records->addAll(rounds);
            return;
        } catch (const RecordsError &error) {
            if (error.kind() == RecordsError::Kind::Unavailable)
                wait(QString::fromUtf8(error.what()));
            else
                keepAside(error);
        }
    }
    _waiting.append(rounds);
}

void RecordsSession::confirm(qint64 id)
{
    if (!_records)
        return;
    try {
        _records->confirm(id);
    } catch (const RecordsError &error) {
        // Left pending, it is confirmed from the history at the next start.
        qWarning("%s", error.what());
    }
}

void RecordsSession::remove(qint64 id)
{
    if (!_records)
        return;
    try {
        _records->remove(id);
    } catch (const RecordsError &error) {
        // Left pending, it is removed at the next start: the history does not hold it.
        qWarning("%s", error.what());
    }
}

std::optional<AttemptAnswers> RecordsSession::answersOf(const QuizHistory &entry)
{
    // The latest of a date, should one be there twice.
    for (qsizetype at = _waiting.size(); at-- > 0;) {
        const RoundAnswers &waiting = _waiting.at(at);
        if (waiting.round == AnswerRound::Quiz && waiting.entry.quizId == entry.quizId &&
            waiting.entry.categoryId == entry.categoryId &&
            waiting.entry.quizDate == entry.quizDate &&
            waiting.entry.quizDateMicros == entry.quizDateMicros)
            return waiting.answers;
    }
    if (!open(false, false))
        return std::nullopt;
    return _records->answersOf(entry);
}

LearningRecords *RecordsSession::database(bool create)
{
    return open(create, false) ? _records.get() : nullptr;
}

void RecordsSession::forgetLastWaiting()
{
    if (!_waiting.isEmpty())
        _waiting.removeLast();
}
