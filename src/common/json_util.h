#pragma once

#include "common/asset_bundle.h"
#include "common/json_reader.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <type_traits>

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
    template <typename Read>
    static QList<ElementOf<Read>> loadFromJson(const QString &assetPath, Read read)
    {
        const QByteArray text = AssetBundle::read(assetPath);
        try {
            return decode(text, read);
        } catch (const JsonFormatError &error) {
            throw error.from(assetPath.toStdString());
        }
    }

    template <typename Read> static QList<ElementOf<Read>> decode(const QByteArray &json, Read read)
    {
        return decode(json, read, [](const boost::json::value &) { return true; });
    }

    // Only the elements that `keep` accepts become records; every element is
    // still read and checked.
    template <typename Read, typename Keep>
    static QList<ElementOf<Read>> decode(const QByteArray &json, Read read, Keep keep)
    {
        JsonReader::ParseArena arena(std::size_t(json.size()));
        const boost::json::value document = JsonReader::parse(
            std::string_view(json.constData(), std::size_t(json.size())), arena.storage());
        return JsonReader::list(JsonReader::array(document), "", read, keep);
    }

    template <typename Read, typename Keep>
    static QList<ElementOf<Read>> loadFromJson(const QString &assetPath, Read read, Keep keep)
    {
        const QByteArray text = AssetBundle::read(assetPath);
        try {
            return decode(text, read, keep);
        } catch (const JsonFormatError &error) {
            throw error.from(assetPath.toStdString());
        }
    }
};
