#pragma once

#include "data/asset_bundle.h"
#include "data/json_stream.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// Runs `work` on `pool` and delivers its result, or the exception it threw,
// exactly as thrown (std::rethrow_exception on the receiving side), through the
// future.
template <typename Work> auto runAsync(Work work, QThreadPool *pool = QThreadPool::globalInstance())
{
    using Result = std::invoke_result_t<Work &>;
    return QtConcurrent::run(pool, [work = std::move(work)](QPromise<Result> &promise) mutable {
        try {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                promise.addResult(work());
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

// An asset as a text read in pieces, opened anew on each rewind: a read that
// starts again checks the file again, and reads what it holds by then.
class AssetText final : public JsonStream::Source {
public:
    explicit AssetText(QString assetPath) : _assetPath(std::move(assetPath)) {}
    void rewind() override { _reader.emplace(_assetPath); }
    std::size_t read(char *buffer, std::size_t capacity) override
    {
        return _reader->read(buffer, capacity);
    }

private:
    QString _assetPath;
    std::optional<AssetReader> _reader;
};

// Turns a JSON text holding one array into a list of records of type T, each
// element read as T's form says (JsonStream). The first element that breaks its form
// fails the whole read with a JsonFormatError naming the text and the path:
// "assets/data/quiz.json: [3].questions[2].duration: ...". `keep` chooses which
// records are made; every element is read and checked all the same.
class JsonUtil {
public:
    // Reads the asset at `assetPath` (AssetBundle, UTF-8) on a worker thread.
    template <typename T> static QFuture<QList<T>> loadFromJsonAsync(const QString &assetPath)
    {
        return runAsync([assetPath] { return loadFromJson<T>(assetPath); });
    }

    // The synchronous steps, for work that already runs off the interface thread.
    // The asset is read in pieces: however large it is, only the records kept
    // are held.
    template <typename T>
    static QList<T> loadFromJson(const QString &assetPath,
                                 JsonStream::Keep keep = JsonStream::Keep::all())
    {
        AssetText text(assetPath);
        try {
            return JsonStream::decode<T>(text, keep);
        } catch (const JsonFormatError &error) {
            throw error.from(assetPath.toStdString());
        }
    }

    template <typename T>
    static QList<T> decode(const QByteArray &json, JsonStream::Keep keep = JsonStream::Keep::all())
    {
        return JsonStream::decode<T>(std::string_view(json.constData(), std::size_t(json.size())),
                                     keep);
    }
};
