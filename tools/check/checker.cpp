#include "checker.h"

#include "data/asset_bundle.h"
#include "data/json_stream.h"
#include "data/shown_text.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <utility>

namespace {

QString escapeControls(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control) {
            escaped += c;
            continue;
        }
        switch (c.unicode()) {
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        default:
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return escaped;
}

// Why a text may have failed to parse when the parser's own reason ("syntax
// error") says little: both cases below always fail, at the reported place.
QString encodingHint(const QByteArray &text)
{
    // One mark at the very start is skipped; any other is not JSON.
    const QByteArray mark("\xEF\xBB\xBF");
    // The search starts past a mark at offset 0, so a text with only that one gives no hint and a
    // text with two in a row does.
    if (text.indexOf(mark, text.startsWith(mark) ? mark.size() : 0) >= 0)
        return QStringLiteral(" (the text holds a byte-order mark after its start; save it as "
                              "UTF-8 without one)");
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = utf8(text);
    if (utf8.hasError())
        return QStringLiteral(" (the text is not valid UTF-8)");
    return {};
}

// An empty name gives the bare index that starts a path, such as [3].
QString indexed(const char *name, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index);
}

// Whether a text shows nothing.
bool blank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// The same from the text's UTF-8. Asked of every text of a bank, so a QString is made
// only of one whose ASCII bytes are all spaces and that has others.
bool blank(std::string_view utf8)
{
    // An empty text skips the loop and counts as blank. "Hi" is settled at its first byte. A lone
    // no-break space (bytes C2 A0) has no ASCII byte to settle it and has to be decoded.
    bool ascii = true;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
            ascii = false;
        else if (!QChar::isSpace(byte))
            return false;
    }
    return ascii || blank(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

// Why a text is too long to show whole; empty when it is not.
QString lengthReason(std::string_view utf8)
{
    // A text never has more UTF-16 code units than UTF-8 bytes: only a long one is made.
    if (qsizetype(utf8.size()) <= ShownText::maxLength)
        return {};
    const qsizetype length = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).size();
    if (length <= ShownText::maxLength)
        return {};
    return QStringLiteral("text of %1 characters, too long to show whole: the app shows the "
                          "first %2, then \u2026")
        .arg(length)
        .arg(ShownText::maxLength - 1);
}

// Why a text does not show well; empty when it does.
QString textReason(std::string_view utf8)
{
    if (blank(utf8))
        return QStringLiteral("empty text");
    return lengthReason(utf8);
}

// An option's caption.
constexpr std::string_view textKey = "text";

// Why a question's options do not play well, from how many there are and how many are
// correct; empty when they do.
QString optionsReason(qsizetype options, qsizetype correct, bool multipleAnswers)
{
    if (options == 0)
        return QStringLiteral("no options, so the question cannot be answered");
    // Ticking nothing is no answer: a multiple-answer question needs a correct option too.
    if (correct == 0)
        return QStringLiteral("no correct option, so no answer can be right");
    if (correct > 1 && !multipleAnswers)
        return QStringLiteral("%1 correct options in a single-answer question: it plays as any "
                              "of them counts; with \"multipleAnswers\": true the learner must "
                              "tick them all")
            .arg(correct);
    return {};
}

} // namespace

QString Checker::Place::operator()(std::string_view key) const
{
    QString path = indexed("", record);
    if (question >= 0)
        path += QLatin1Char('.') + indexed("questions", question);
    if (option >= 0)
        path += QLatin1Char('.') + indexed("options", option);
    return path + QLatin1Char('.') + QLatin1String(key.data(), qsizetype(key.size()));
}

QString Finding::line() const
{
    QString text = file + QLatin1String(": ");
    if (!path.isEmpty())
        text += path + QLatin1String(": ");
    if (kind == Kind::Warning)
        text += QLatin1String("warning: ");
    // Escaped after joining, so a line feed in the file name or in a JSON key cannot break the
    // line either.
    return escapeControls(text + message);
}

namespace {

// A regular file of at most `limit` bytes, read in pieces: a file can grow while it is
// read, so the count stops as soon as it passes the limit. Throws CheckReadError naming
// the file.
class FileText final : public JsonStream::Source {
public:
    FileText(const QString &fileName, qint64 limit) : _fileName(fileName), _limit(limit)
    {
        if (QFileInfo(fileName).isDir())
            fail(QStringLiteral("cannot be read: it is a folder"));
        if (const auto refused = openRegularFile(_file, fileName))
            fail(refused->notRegular ? refused->reason
                                     : QStringLiteral("cannot be read: %1").arg(refused->reason));
        // Refuses an oversized file before its first byte is read. A sequential file has no size
        // to ask for, so only the count kept in read() bounds it.
        if (!_file.isSequential() && _file.size() > limit)
            fail(tooLarge());
    }

    void rewind() override
    {
        // No seek before the first byte has been taken, so a file that cannot seek still serves
        // one pass.
        if (_read > 0 && !_file.seek(0))
            fail(QStringLiteral("cannot be read: %1").arg(_file.errorString()));
        // The count starts over as well; otherwise a second pass would add to the first and a file
        // within the limit could be refused as too large.
        _read = 0;
    }

    std::size_t read(char *buffer, std::size_t capacity) override
    {
        // Asks for at most one byte past the limit. With a limit of 67,108,864 bytes and all of
        // them read, this is 1: a file of exactly that size then gives 0 and passes, a longer one
        // gives 1 and is refused. A read that returns leaves _read no higher than _limit, so the
        // request does not drop to zero or below for a nonzero capacity.
        const qint64 want = std::min(qint64(capacity), _limit + 1 - _read);
        const qint64 got = _file.read(buffer, want);
        if (got < 0)
            fail(QStringLiteral("cannot be read: %1").arg(_file.errorString()));
        _read += got;
        if (_read > _limit)
            fail(tooLarge());
        return std::size_t(got);
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        throw CheckReadError(QStringLiteral("%1: %2").arg(_fileName, why).toStdString());
    }
    QString tooLarge() const
    {
        return QStringLiteral("larger than %1 MiB, the most this checker reads")
            .arg(_limit / (qint64{1024} * 1024));
    }

    QString _fileName;
    qint64 _limit;
    QFile _file;
    qint64 _read = 0;
};

// A text already in memory, handed out in pieces as a file is.
class BytesText final : public JsonStream::Source {
public:
    explicit BytesText(const QByteArray &text) : _text(text) {}
    void rewind() override { _at = 0; }
    std::size_t read(char *buffer, std::size_t capacity) override
    {
        const std::size_t size = std::min(capacity, std::size_t(_text.size() - _at));
        std::copy_n(_text.constData() + _at, size, buffer);
        _at += qsizetype(size);
        return size;
    }

private:
    // Held by reference, so the bytes must outlive this source; the callers below use it only
    // within one read.
    const QByteArray &_text;
    qsizetype _at = 0;
};

} // namespace

Checker::Checker(QString assetRootName) : _assetRootName(std::move(assetRootName))
{}

Checker::~Checker()
{
    waitForPictures();
}

void Checker::waitForPictures()
{
    for (Picture &picture : _pictures)
        picture.verdict.waitForFinished();
}

// Checks each text as the read takes it.
class Checker::ReasonWatch final : public JsonStream::TextWatch {
public:
    ReasonWatch(Checker &checker, TextReasons &reasons) : _checker(checker), _reasons(reasons) {}

    void text(const std::vector<std::size_t> &places, const JsonStream::TextKey &key,
              std::string_view utf8) override
    {
        const bool inOption = places.size() > 2;
        if (key.text == JsonForm::Text::Picture) {
            // An optional picture (an option's) may be empty: it is none.
            if (key.optional && utf8.empty())
                return;
            if (inOption)
                seeOption(places, false, true);
            qsizetype lookup = -1;
            if (const QString *reason = _checker.pictureReason(utf8, lookup); !reason)
                _checker._waiting.emplace_back(place(places, key.name), lookup);
            else if (!reason->isEmpty())
                _reasons.insert_or_assign(place(places, key.name), *reason);
            return;
        }
        // An optional text (an explanation) may be empty: only a long one is worth a word.
        if (key.optional) {
            if (QString reason = lengthReason(utf8); !reason.isEmpty())
                _reasons.insert_or_assign(place(places, key.name), std::move(reason));
            return;
        }
        if (QString reason = textReason(utf8); !reason.isEmpty()) {
            const bool emptyOption = inOption && key.name == textKey && blank(utf8);
            _reasons.insert_or_assign(place(places, key.name), std::move(reason));
            if (emptyOption)
                seeOption(places, true, false);
        }
    }

private:
    // Notes an option's empty text or its picture; once it has both, its text's reason says
    // what a picture option without a caption means.
    void seeOption(const std::vector<std::size_t> &places, bool emptyText, bool picture)
    {
        const std::array<std::size_t, 3> at{places[0], places[1], places[2]};
        if (at != _option) {
            _option = at;
            _emptyText = false;
            _picture = false;
        }
        _emptyText = _emptyText || emptyText;
        _picture = _picture || picture;
        if (_emptyText && _picture)
            _reasons.insert_or_assign(
                place(places, textKey),
                QStringLiteral("empty text of a picture option: a screen reader would say "
                               "nothing for it (the text is its caption and its name)"));
    }

    static TextAt place(const std::vector<std::size_t> &places, std::string_view key)
    {
        TextAt at;
        at.record = qsizetype(places.at(0));
        at.question = places.size() > 1 ? qsizetype(places[1]) : -1;
        at.option = places.size() > 2 ? qsizetype(places[2]) : -1;
        at.key = key;
        return at;
    }

    Checker &_checker;
    TextReasons &_reasons;
    // The option whose texts were seen last: its empty text, its picture.
    std::array<std::size_t, 3> _option{};
    bool _emptyText = false;
    bool _picture = false;
};

template <typename T>
bool Checker::read(const QString &file, JsonStream::Source &text, TextReasons &reasons,
                   const std::function<void(T &&)> &each)
{
    reasons.clear();
    _waiting.clear();
    ReasonWatch watch(*this, reasons);
    std::vector<JsonStream::DuplicateKey> duplicates;
    try {
        // One pass: the records without their texts, which are checked from their
        // bytes as they are read, and the keys given twice.
        JsonStream::forEach<T>(text, each, JsonStream::Keep::textless(), {&watch, &duplicates});
        takeWaiting(reasons);
        warnDuplicateKeys(file, duplicates);
        return true;
    } catch (const JsonFormatError &error) {
        QString reason = QString::fromStdString(error.reason());
        if (error.path().empty()) {
            const std::string whole = JsonStream::readAll(text);
            reason += encodingHint(QByteArray::fromRawData(whole.data(), qsizetype(whole.size())));
        }
        _findings.append(
            {Finding::Kind::Error, file, QString::fromStdString(error.path()), reason});
        // Nothing of the read goes on after it.
        waitForPictures();
        _waiting.clear();
        return false;
    }
}

void Checker::readCategories(const QString &file, JsonStream::Source &text)
{
    _categoryFile = file;
    // Cleared before the read, so that a read that fails midway leaves no earlier data for
    // checkContent to take for this file's.
    _categories.reset();
    QList<Category> categories;
    if (read<Category>(file, text, _categoryTexts, [&categories](Category &&category) {
            categories.append(std::move(category));
        }))
        _categories = std::move(categories);
}

void Checker::readQuizzes(const QString &file, JsonStream::Source &text)
{
    _quizFile = file;
    _quizzes.reset();
    QuizFile quizzes;
    const auto sumUp = [&quizzes](Quiz &&quiz) {
        quizzes.quizzes.push_back({quiz.id, quiz.categoryId, qsizetype(quizzes.questions.size()),
                                   quiz.questions.size(), quiz.passPercent});
        for (const Question &question : quiz.questions)
            quizzes.questions.push_back(
                {question.duration, question.options.size(),
                 std::count_if(question.options.begin(), question.options.end(),
                               [](const Option &o) { return o.isCorrect; }),
                 question.multipleAnswers});
    };
    if (read<Quiz>(file, text, _quizTexts, sumUp))
        _quizzes = std::move(quizzes);
}

void Checker::readCategories(const QString &file, const QByteArray &text)
{
    BytesText source(text);
    readCategories(file, source);
}

void Checker::readQuizzes(const QString &file, const QByteArray &text)
{
    BytesText source(text);
    readQuizzes(file, source);
}

void Checker::readCategories(const QString &file)
{
    FileText source(file, maxFileSize);
    readCategories(file, static_cast<JsonStream::Source &>(source));
}

void Checker::readQuizzes(const QString &file)
{
    FileText source(file, maxFileSize);
    readQuizzes(file, static_cast<JsonStream::Source &>(source));
}

void Checker::checkDataFileLocation(const QString &file, const QString &assetPath)
{
    // Silent unless `file` is the very path that `assetPath` has under the root. absoluteFilePath
    // leaves links unresolved, so names are compared here, and resolve is what notices a link
    // leading out. A file that does not exist is left for the read to report.
    const auto where = AssetBundle::locate(assetPath);
    const QFileInfo given(file);
    if (!where || QFileInfo(*where).absoluteFilePath() != given.absoluteFilePath() ||
        !given.exists() || AssetBundle::resolve(assetPath))
        return;
    _findings.append({Finding::Kind::Error, file, QString(),
                      QStringLiteral("reached through a link that leads out of %1; the app "
                                     "refuses it")
                          .arg(_assetRootName)});
}

bool Checker::hasErrors() const
{
    return std::any_of(_findings.begin(), _findings.end(),
                       [](const Finding &f) { return f.kind == Finding::Kind::Error; });
}

bool Checker::hasWarnings() const
{
    return std::any_of(_findings.begin(), _findings.end(),
                       [](const Finding &f) { return f.kind == Finding::Kind::Warning; });
}

void Checker::warn(const QString &file, const QString &path, const QString &message)
{
    _findings.append({Finding::Kind::Warning, file, path, message});
}

// A decoded object keeps the last of two equal keys and the app reads that one
// without a word; the author most likely meant something else.
void Checker::warnDuplicateKeys(const QString &file,
                                const std::vector<JsonStream::DuplicateKey> &duplicates)
{
    for (const JsonStream::DuplicateKey &duplicate : duplicates)
        warn(file, QString::fromStdString(duplicate.path),
             QStringLiteral("key \"%1\" appears more than once in this object; the app reads "
                            "only its last value")
                 .arg(QString::fromStdString(duplicate.key)));
}

void Checker::warnAboutText(const QString &file, const TextReasons &reasons, const Place &place,
                            std::string_view key)
{
    if (reasons.empty())
        return;
    const auto found = reasons.find({place.record, place.question, place.option, std::string(key)});
    if (found != reasons.end())
        warn(file, place(key), found->second);
}

template <typename T, typename Other>
void Checker::walk(const QString &file, const TextReasons &reasons, const Place &place,
                   Other &&other)
{
    JsonForm::forEach<T>([&](std::size_t, const auto &key) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(key)>, JsonForm::String<T>>)
            warnAboutText(file, reasons, place, key.key);
        else
            other(key.key);
    });
}

// The same lookups the views make through AssetBundle::url, once for each
// distinct path: a bank names the same few pictures thousands of times, and each
// lookup follows every link on the way.
Checker::PictureVerdict Checker::lookUpPicture(const QString &picture)
{
    if (!AssetBundle::locate(picture))
        return {PictureLookup::Refused, {}};
    // A NUL names no file; asking the file system would only draw a warning from Qt.
    if (picture.contains(QChar(0)))
        return {PictureLookup::Missing, {}};
    // The app's own pictures stand in for those a quiz folder lacks.
    if (const QUrl url = AssetBundle::url(picture); !url.isEmpty()) {
        QString why = whyNotShown(url);
        if (why.isEmpty())
            return {PictureLookup::Found, {}};
        return {PictureLookup::Undecodable, why};
    }
    // The bundle has given no URL by now; the size only tells a file that is too large from one
    // that is not there.
    if (const auto file = AssetBundle::resolve(picture);
        file && QFileInfo(*file).size() > AssetBundle::maxFileSize)
        return {PictureLookup::TooLarge, {}};
    return {PictureLookup::Missing, {}};
}

QString Checker::whyNotShown(const QUrl &url)
{
    // The app's own pictures are known to read.
    if (!url.isLocalFile())
        return {};
    QFile file;
    if (const auto refused = openRegularFile(file, url.toLocalFile()))
        return QStringLiteral("cannot be read: %1").arg(refused->reason);
    QImageReader reader(&file);
    // Asked for before decoding, because the message below needs the size when decoding fails.
    const QSize size = reader.size();
    if (!reader.read().isNull())
        return {};
    // The reader refuses to decode more than its allocation limit (4 bytes a pixel).
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // The product is taken in 64 bits, since width times height can pass the range of int. With a
    // limit of 256 MiB, or 268,435,456 bytes, 8192 x 8192 pixels are exactly at it and 8193 x 8192
    // are over. An image whose size is unknown gets the reader's own error text instead.
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > limit)
        return QStringLiteral("is %1 x %2 pixels, more than the image reader takes (%3 MiB "
                              "decoded)")
            .arg(size.width())
            .arg(size.height())
            .arg(QImageReader::allocationLimit());
    return QStringLiteral("cannot be decoded: %1").arg(reader.errorString());
}

const QString *Checker::pictureReason(std::string_view utf8, qsizetype &lookup)
{
    if (utf8.empty()) {
        static const QString empty = QStringLiteral("empty picture path");
        return &empty;
    }
    const QByteArray bytes = QByteArray::fromRawData(utf8.data(), qsizetype(utf8.size()));
    if (const auto known = _pictureAt.constFind(bytes); known != _pictureAt.cend()) {
        lookup = *known;
    } else {
        lookup = qsizetype(_pictures.size());
        const QString picture = QString::fromUtf8(bytes);
        _pictures.push_back({picture, QtConcurrent::run(&Checker::lookUpPicture, picture), {}});
        // A copy of its own: the bytes lie in the text being read.
        _pictureAt.insert(QByteArray(bytes.constData(), bytes.size()), lookup);
    }
    const Picture &picture = _pictures[std::size_t(lookup)];
    if (!picture.reason && !picture.verdict.isFinished())
        return nullptr;
    return &lookedUp(lookup);
}

const QString &Checker::lookedUp(qsizetype lookup)
{
    Picture &entry = _pictures[std::size_t(lookup)];
    if (entry.reason)
        return *entry.reason;
    const QString &picture = entry.path;
    const PictureVerdict verdict = entry.verdict.result();
    QString reason;
    switch (verdict.lookup) {
    case PictureLookup::Refused:
        reason =
            QStringLiteral("picture path \"%1\" leads out of the asset folder; the app refuses it")
                .arg(picture);
        break;
    case PictureLookup::Missing:
        reason = QStringLiteral("picture \"%1\" names no file in %2").arg(picture, _assetRootName);
        break;
    case PictureLookup::TooLarge:
        reason = QStringLiteral("picture \"%1\" is larger than %2 MiB; the app does not show it")
                     .arg(picture)
                     .arg(AssetBundle::maxFileSize / (qint64{1024} * 1024));
        break;
    case PictureLookup::Undecodable:
        reason = QStringLiteral("picture \"%1\" %2; the app shows nothing in its place")
                     .arg(picture, verdict.reason);
        break;
    case PictureLookup::Found:
        break;
    }
    return entry.reason.emplace(std::move(reason));
}

void Checker::takeWaiting(TextReasons &reasons)
{
    for (auto &[at, lookup] : _waiting)
        if (const QString &reason = lookedUp(lookup); !reason.isEmpty())
            reasons.insert_or_assign(std::move(at), reason);
    _waiting.clear();
}

void Checker::checkContent()
{
    // Each of the two is set only by a complete read. Findings are appended, so a second call
    // would repeat the content warnings.
    if (_categories)
        checkCategories();
    if (_quizzes)
        checkQuizzes();
}

void Checker::checkCategories()
{
    QHash<qint64, qsizetype> firstWithId;
    for (qsizetype i = 0; i < _categories->size(); ++i) {
        const Category &category = _categories->at(i);
        const Place at{i};
        walk<Category>(_categoryFile, _categoryTexts, at, [&](std::string_view key) {
            if (key != "id")
                return;
            const auto first = firstWithId.constFind(category.id);
            if (first == firstWithId.cend())
                firstWithId.insert(category.id, i);
            else
                warn(_categoryFile, at(key),
                     QStringLiteral("category id %1 is already used by [%2], whose quizzes this "
                                    "one shows too")
                         .arg(category.id)
                         .arg(*first));
        });
    }
}

void Checker::checkQuizzes()
{
    // The history finds a quiz again by category and id, first match in file order.
    QHash<std::pair<qint64, qint64>, qsizetype> firstWithId;
    QSet<qint64> categoryIds;
    if (_categories)
        for (const Category &category : *_categories)
            categoryIds.insert(category.id);
    // Each record's findings in the order of its keys, a text's where its key stands.
    for (qsizetype i = 0; i < qsizetype(_quizzes->quizzes.size()); ++i) {
        const QuizFacts &quiz = _quizzes->quizzes[std::size_t(i)];
        const Place at{i};
        walk<Quiz>(_quizFile, _quizTexts, at, [&](std::string_view key) {
            if (key == "id")
                checkQuizId(quiz, at, firstWithId);
            else if (key == "categoryId" && _categories && !categoryIds.contains(quiz.categoryId))
                warn(_quizFile, at(key),
                     QStringLiteral("no category with id %1 in %2")
                         .arg(quiz.categoryId)
                         .arg(_categoryFile));
            else if (key == "questions")
                for (qsizetype j = 0; j < quiz.questions; ++j)
                    checkQuestion(_quizzes->questions[std::size_t(quiz.firstQuestion + j)], {i, j});
            else if (key == "passPercent")
                checkPassPercent(quiz, at);
        });
    }
}

void Checker::checkQuizId(const QuizFacts &quiz, const Place &at,
                          QHash<std::pair<qint64, qint64>, qsizetype> &firstWithId)
{
    const std::pair key{quiz.categoryId, quiz.id};
    const auto first = firstWithId.constFind(key);
    if (first == firstWithId.cend())
        firstWithId.insert(key, at.record);
    else
        warn(_quizFile, at("id"),
             QStringLiteral("quiz id %1 is already used in category %2 by [%3]; this one "
                            "cannot be started again from the history")
                 .arg(quiz.id)
                 .arg(quiz.categoryId)
                 .arg(*first));
}

void Checker::checkQuestion(const QuestionFacts &question, const Place &q)
{
    walk<Question>(_quizFile, _quizTexts, q, [&](std::string_view key) {
        if (key == "duration") {
            if (question.duration < minDuration)
                warn(_quizFile, q(key),
                     QStringLiteral("%1 is under %2 seconds, too short to answer in")
                         .arg(question.duration)
                         .arg(minDuration));
            else if (question.duration > maxDuration)
                warn(_quizFile, q(key),
                     QStringLiteral("%1 is over %2 seconds, longer than any question needs")
                         .arg(question.duration)
                         .arg(maxDuration));
        } else if (key == "options") {
            if (const QString reason =
                    optionsReason(question.options, question.correct, question.multipleAnswers);
                !reason.isEmpty())
                warn(_quizFile, q(key), reason);
            // A bank is mostly clean: its options' places are walked only when a text has
            // something to say.
            for (qsizetype k = 0; !_quizTexts.empty() && k < question.options; ++k)
                walk<Option>(_quizFile, _quizTexts, {q.record, q.question, k},
                             [](std::string_view) {});
        }
    });
}

void Checker::checkPassPercent(const QuizFacts &quiz, const Place &at)
{
    // The verdict takes the nearest share there is.
    if (quiz.passPercent > 100)
        warn(_quizFile, at("passPercent"),
             QStringLiteral("%1 is over 100 percent; the app takes it as 100, so only an "
                            "attempt with every answer right passes")
                 .arg(quiz.passPercent));
    else if (quiz.passPercent < 0)
        warn(_quizFile, at("passPercent"),
             QStringLiteral("%1 is under 0 percent; the app takes it as 0, so every attempt "
                            "passes")
                 .arg(quiz.passPercent));
}
