#pragma once

#include "data/category.h"
#include "data/json_stream.h"
#include "data/quiz.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// One thing the checker has to say about a file: a format violation, for which
// the app refuses the whole file, or a warning about content that reads but
// cannot work well.
struct Finding {
    enum class Kind { Error, Warning };

    Kind kind = Kind::Error;
    QString file;    // as named on the command line
    QString path;    // JSON path such as "[3].questions[2].duration"; empty for the whole text
    QString message; // the reason

    // "file: path: reason" or "file: path: warning: reason", always one line:
    // control characters that the data may carry are written as escapes.
    QString line() const;

    friend bool operator==(const Finding &, const Finding &) = default;
};

// A file that cannot be checked at all: missing, unreadable or too large.
class CheckReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checks a category file and a quiz file. The texts are read exactly as the app
// reads its assets (JsonUtil with Category and Quiz), so a file passes here if
// and only if the app reads it.
// Pictures are looked up through AssetBundle, under whatever root it has.
class Checker {
public:
    // The largest file read, the same bound as the app's (AssetBundle::maxFileSize):
    // a bank of 10,000 quizzes is some 35 MB.
    static constexpr qint64 maxFileSize = qint64{64} * 1024 * 1024;

    // `assetRootName` names the asset root in messages ("images/" or "the
    // pictures built into the app").
    explicit Checker(QString assetRootName);
    // Waits for the pictures still being looked up.
    ~Checker();
    Checker(const Checker &) = delete;
    Checker &operator=(const Checker &) = delete;

    // Decode one file each; the first format violation becomes an error and
    // leaves that file out of the content checks.
    void readCategories(const QString &file, const QByteArray &text);
    void readQuizzes(const QString &file, const QByteArray &text);
    // The same, reading the file in pieces, as the app does, so that a bank is never
    // held whole. Throws CheckReadError naming the file when it is missing, not a regular
    // file, unreadable or larger than maxFileSize, also when it grows past that while it
    // is read.
    void readCategories(const QString &file);
    void readQuizzes(const QString &file);

    // `file` is where the app reads `assetPath` under the asset root: an error when the app
    // would refuse it, reached through a link that leads out of the root.
    void checkDataFileLocation(const QString &file, const QString &assetPath);

    // Adds the warnings about what has been read; once, after the reads.
    void checkContent();

    const QList<Finding> &findings() const { return _findings; }
    bool hasErrors() const;
    bool hasWarnings() const;

    // The shortest and longest sensible question durations, in seconds.
    static constexpr qint64 minDuration = 2;
    static constexpr qint64 maxDuration = 600;

private:
    // A place in the JSON text, such as [3].questions[2].options[1], spelled out
    // only for a finding: a bank has hundreds of thousands of places.
    struct Place {
        qsizetype record = -1;
        qsizetype question = -1;
        qsizetype option = -1;
        // The path of `key` in the object at this place.
        QString operator()(std::string_view key) const;
    };
    // Why a text of the file does not work well, by its place and key: found as the
    // text is read, from its bytes, and written out with the other findings in file order.
    struct TextAt {
        qsizetype record = -1;
        qsizetype question = -1;
        qsizetype option = -1;
        std::string key;
        friend bool operator<(const TextAt &a, const TextAt &b)
        {
            return std::tie(a.record, a.question, a.option, a.key) <
                   std::tie(b.record, b.question, b.option, b.key);
        }
    };
    using TextReasons = std::map<TextAt, QString>;
    class ReasonWatch;

    // Hands each record, without its texts, to `each`, and the reasons found in its texts
    // to `reasons`; false, with an error, at the first format violation.
    template <typename T>
    bool read(const QString &file, JsonStream::Source &text, TextReasons &reasons,
              const std::function<void(T &&)> &each);
    void readCategories(const QString &file, JsonStream::Source &text);
    void readQuizzes(const QString &file, JsonStream::Source &text);

    void warn(const QString &file, const QString &path, const QString &message);
    void warnDuplicateKeys(const QString &file,
                           const std::vector<JsonStream::DuplicateKey> &duplicates);
    // The warning about the text at `place` under `key`, if its read found one.
    void warnAboutText(const QString &file, const TextReasons &reasons, const Place &place,
                       std::string_view key);
    // The keys of the T at `place` in the order of its form: the warning about each of
    // its texts, `other(key)` for each other key.
    template <typename T, typename Other>
    void walk(const QString &file, const TextReasons &reasons, const Place &place, Other &&other);

    enum class PictureLookup { Found, Refused, Missing, TooLarge, Undecodable };
    struct PictureVerdict {
        PictureLookup lookup = PictureLookup::Found;
        QString reason; // Undecodable: why the app's image reader gives nothing
    };
    // Safe on any thread.
    static PictureVerdict lookUpPicture(const QString &picture);
    // Why the image reader the app uses would show nothing of the file at `url`; empty
    // when it reads.
    static QString whyNotShown(const QUrl &url);
    // Why a picture path does not work in the app, empty when it does; null while the
    // path is being looked up, `lookup` then naming it in _pictures. Good until the next
    // path is met.
    const QString *pictureReason(std::string_view utf8, qsizetype &lookup);
    // The same once the lookup is done, waiting for it.
    const QString &lookedUp(qsizetype lookup);
    // Adds the reasons of the texts whose pictures were being looked up as they were read.
    void takeWaiting(TextReasons &reasons);
    void waitForPictures();
    void checkCategories();
    void checkQuizzes();
    struct QuizFacts;
    struct QuestionFacts;
    void checkQuizId(const QuizFacts &quiz, const Place &at,
                     QHash<std::pair<qint64, qint64>, qsizetype> &firstWithId);
    void checkQuestion(const QuestionFacts &question, const Place &q);
    void checkPassPercent(const QuizFacts &quiz, const Place &at);

    QString _assetRootName;
    QString _categoryFile;
    QString _quizFile;
    std::optional<QList<Category>> _categories;
    // What the checks need of each quiz, in file order, rather than the records: a bank of
    // 10,000 quizzes is never held whole.
    struct QuestionFacts {
        qint64 duration = 0;
        qsizetype options = 0;
        qsizetype correct = 0; // options marked correct
        bool multipleAnswers = false;
    };
    struct QuizFacts {
        qint64 id = 0;
        qint64 categoryId = 0;
        qsizetype firstQuestion = 0; // in QuizFile::questions
        qsizetype questions = 0;
        qint64 passPercent = Quiz::defaultPassPercent;
    };
    struct QuizFile {
        std::vector<QuizFacts> quizzes;
        std::vector<QuestionFacts> questions;
    };
    std::optional<QuizFile> _quizzes;
    TextReasons _categoryTexts;
    TextReasons _quizTexts;
    QList<Finding> _findings;
    // Each distinct picture path, looked up once, on a worker thread while the read goes on:
    // a lookup opens files and decodes the picture.
    struct Picture {
        QString path;
        QFuture<PictureVerdict> verdict;
        std::optional<QString> reason; // why it does not work, once the verdict is in
    };
    std::vector<Picture> _pictures;
    QHash<QByteArray, qsizetype> _pictureAt; // the index in _pictures of each path's UTF-8
    // The texts read while their pictures were being looked up, by place.
    std::vector<std::pair<TextAt, qsizetype>> _waiting;
};
