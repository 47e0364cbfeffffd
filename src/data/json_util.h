#pragma once

#include "data/asset_bundle.h"
#include "data/json_reader.h"
#include "data/json_stream.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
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

// Turns a JSON text holding one array into a list of records, each element read
// by a per-element reader such as Quiz::jsonToObject. The first element that
// breaks its form fails the whole read with a JsonFormatError naming the text
// and the path: "assets/data/quiz.json: [3].questions[2].duration: ...".
class JsonUtil {
public:
    template <typename Read>
    using ElementOf = std::decay_t<std::invoke_result_t<Read, const boost::json::value &>>;

    // Reads the asset at `assetPath` (AssetBundle, UTF-8) on a worker thread.
    template <typename Read>
    static QFuture<QList<ElementOf<Read>>> loadFromJsonAsync(const QString &assetPath, Read read)
    {
        return runAsync([assetPath, read] { return loadFromJson(assetPath, read); });
    }

    // The same for a JSON text given as a string; decoded on a worker thread.
    template <typename Read>
    static QFuture<QList<ElementOf<Read>>> loadFromJsonStringAsync(const QString &json, Read read)
    {
        return runAsync([json, read] { return decode(json.toUtf8(), read); });
    }

    // The synchronous steps, for work that already runs off the interface thread.
    // A record's own element reader streams the file in pieces (see decode()).
    template <typename Read>
    static QList<ElementOf<Read>> loadFromJson(const QString &assetPath, Read read)
    {
        using T = ElementOf<Read>;
        if constexpr (streamable<T, Read>) {
            if (read == &T::jsonToObject)
                return loadFromJson(assetPath, read, everyRecord());
        }
        const QByteArray text = AssetBundle::read(assetPath);
        try {
            return decode(text, read);
        } catch (const JsonFormatError &error) {
            throw error.from(assetPath.toStdString());
        }
    }

    // A record's own element reader (Quiz::jsonToObject) reads the text as a
    // stream, straight into records (JsonStream); any other reader is handed
    // the elements of the decoded document.
    template <typename Read> static QList<ElementOf<Read>> decode(const QByteArray &json, Read read)
    {
        using T = ElementOf<Read>;
        if constexpr (streamable<T, Read>) {
            if (read == &T::jsonToObject)
                return JsonStream::decode<T>(view(json), everyRecord());
        }
        JsonReader::ParseArena arena(std::size_t(json.size()));
        const boost::json::value document = JsonReader::parse(view(json), arena.storage());
        return JsonReader::list(JsonReader::array(document), "", read);
    }

    // Only the elements that `keep` accepts become records; every element is
    // still read and checked.
    template <typename Read>
    static QList<ElementOf<Read>> decode(const QByteArray &json, Read read, JsonStream::Keep keep)
    {
        using T = ElementOf<Read>;
        requireOwnReader(read);
        return JsonStream::decode<T>(view(json), keep);
    }

    // Read in pieces: however large the file, only the records kept are held.
    template <typename Read>
    static QList<ElementOf<Read>> loadFromJson(const QString &assetPath, Read read,
                                               JsonStream::Keep keep)
    {
        using T = ElementOf<Read>;
        requireOwnReader(read);
        AssetText text(assetPath);
        try {
            return JsonStream::decode<T>(text, keep);
        } catch (const JsonFormatError &error) {
            throw error.from(assetPath.toStdString());
        }
    }

private:
    // Every record, made in full unless the read only checks.
    static JsonStream::Keep everyRecord()
    {
        return JsonReader::validatingOnly() ? JsonStream::Keep::textless()
                                            : JsonStream::Keep::all();
    }

    // A filtered read streams, so it takes only the record's own reader.
    template <typename Read> static void requireOwnReader([[maybe_unused]] Read read)
    {
        using T = ElementOf<Read>;
        static_assert(streamable<T, Read>, "a filtered read streams with the record's own reader");
        Q_ASSERT(read == &T::jsonToObject);
    }

    template <typename T, typename Read>
    static constexpr bool streamable =
        std::is_same_v<Read, T (*)(const boost::json::value &)> &&requires
    {
        T::jsonKeys;
        &T::jsonToObject;
    };

    static std::string_view view(const QByteArray &json)
    {
        return {json.constData(), std::size_t(json.size())};
    }
};
