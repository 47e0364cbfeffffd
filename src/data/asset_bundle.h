#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QUrl>

#include <optional>
#include <stdexcept>

// Failure to find or read an asset; the message names the path and the reason.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resolves the asset paths that the data and the code name ("assets/images/x.png",
// "/images/back2.png") against one root: the application's resources (":/"), a
// quiz folder that a person gave, or in tests a fixture folder. A leading "/" is
// relative to the root. A path with a ".." segment or one that names a place of
// its own ("C:/x", "file:/x") is refused and never opened. Under a folder, a file
// is taken only where its real path (symbolic links followed) lies inside the
// folder's real path, and files larger than maxFileSize are not read: a quiz
// folder may come from anyone.
class AssetBundle {
public:
    // The largest file read or shown, as brainhop-check bounds it: room for a bank
    // of 10,000 quizzes (some 35 MB), and a bound on what a folder can make us read.
    static constexpr qint64 maxFileSize = qint64{64} * 1024 * 1024;

    // `pictureFallback`, when given, is a second root that url() looks in for a
    // picture the root lacks: the app's own pictures (":/") under a quiz folder
    // that holds only its quizzes' pictures.
    static void setRoot(const QString &root, const QString &pictureFallback = {});
    static QString root();

    // The file path of an asset under the root, or nothing when the path is empty,
    // is refused or names no file.
    static std::optional<QString> resolve(const QString &assetPath);
    // The file path an asset path names under the root, whether or not a file is
    // there; nothing when the path is empty or refused.
    static std::optional<QString> locate(const QString &assetPath);

    // The whole content of an asset; throws AssetError when it cannot be read,
    // is refused or is larger than maxFileSize. Safe to call from any thread.
    static QByteArray read(const QString &assetPath);

    // A URL that an Image in a view can load, or an empty URL when resolve()
    // refuses the path in the root and in the picture fallback, or the file is
    // larger than maxFileSize.
    static QUrl url(const QString &assetPath);
};

// Why openRegularFile() did not open a file: the system's reason, or
// notRegularFile for a named pipe, a device, a socket or a folder.
struct OpenRefusal {
    QString reason;
    bool notRegular = false;
};
inline const QString notRegularFile = QStringLiteral("not a regular file");

// Opens the file at `path` for reading (ReadOnly | extraMode) only when it is a
// regular file, without ever waiting: a named pipe would block the open until a
// writer came and a device may never end, so anything but a regular file is
// refused at once, before a byte is read. Nothing when it opened.
std::optional<OpenRefusal> openRegularFile(QFile &file, const QString &path,
                                           QIODevice::OpenMode extraMode = {});

// An asset read in pieces, with the checks and errors of AssetBundle::read(), so
// that a large file is never held whole in memory.
class AssetReader {
public:
    // Opens the asset; throws AssetError as AssetBundle::read() does.
    explicit AssetReader(const QString &assetPath);

    // The size the file has on opening, or -1 for a device that tells none.
    qint64 size() const;
    // Puts the next bytes, at most `capacity` of them, into `buffer` and returns
    // how many; 0 at the end. Throws AssetError when they cannot be read or the
    // content goes beyond AssetBundle::maxFileSize.
    std::size_t read(char *buffer, std::size_t capacity);

private:
    [[noreturn]] void fail(const QString &why) const;

    QString _assetPath;
    QFile _file;
    qint64 _total = 0; // bytes read so far
};
