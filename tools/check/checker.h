#pragma once

#include "data/category.h"
#include "data/json_stream.h"
#include "data/quiz.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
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

    // Reads a whole file of at most `limit` bytes without ever holding more
    // than limit + 1 of them; throws CheckReadError naming the file.
    static QByteArray readFile(const QString &fileName, qint64 limit = maxFileSize);

    // `assetRootName` names the asset root in messages ("images/" or "the
    // pictures built into the app").
    explicit Checker(QString assetRootName);

    // Decode one file each; the first format violation becomes an error and
    // leaves that file out of the content checks.
    void readCategories(const QString &file, const QByteArray &text);
    void readQuizzes(const QString &file, const QByteArray &text);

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
    template <typename T>
    std::optional<QList<T>> decode(const QString &file, const QByteArray &text);

    void warn(const QString &file, const QString &path, const QString &message);
    void warnDuplicateKeys(const QString &file,
                           const std::vector<JsonStream::DuplicateKey> &duplicates);
    // A place in the JSON text, such as [3].questions[2].options[1], spelled out
    // only for a finding: a bank has hundreds of thousands of places.
    struct Place {
        qsizetype record = -1;
        qsizetype question = -1;
        qsizetype option = -1;
        // The path of `key` in the object at this place.
        QString operator()(const char *key) const;
    };

    void checkText(const QString &file, const Place &place, const char *key, const QString &text);
    enum class PictureLookup { Found, Refused, Missing, TooLarge, Undecodable };
    struct PictureVerdict {
        PictureLookup lookup = PictureLookup::Found;
        QString reason; // Undecodable: why the app's image reader gives nothing
    };
    static PictureVerdict lookUpPicture(const QString &picture);
    // Why the image reader the app uses would show nothing of the file at `url`; empty
    // when it reads.
    static QString whyNotShown(const QUrl &url);
    void checkPicture(const QString &file, const Place &place, const char *key,
                      const QString &picture);
    void checkCategories();
    void checkQuizzes();

    QString _assetRootName;
    QString _categoryFile;
    QString _quizFile;
    std::optional<QList<Category>> _categories;
    std::optional<QList<Quiz>> _quizzes;
    QList<Finding> _findings;
    // Each distinct picture path as the asset root has it, looked up once.
    QHash<QString, PictureVerdict> _pictures;
};
