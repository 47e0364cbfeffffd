#include "importer/quiz_folder_writer.h"

#include "importer/data_file_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// Held in a folder being written for the whole write, so that a later import can tell the
// folder of one that was killed (the lock's process is gone) from one still being written.
const QString stagingLock = QStringLiteral(".writing.lock");

// Removes what imports into `name` that were killed left in `parent`: their staging folders,
// whose lock no living process holds (or, written before there was a lock, that nothing has
// touched for an hour). The previous folders they were replacing are left alone: one of them
// may be all there is of that folder.
void removeLeftovers(const QString &parent, const QString &name)
{
    const QDir folder(parent);
    const QStringList left =
        folder.entryList({QLatin1Char('.') + name + QStringLiteral(".import-??????")},
                         QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : left) {
        QDir staging(folder.filePath(entry));
        if (!QFileInfo::exists(staging.filePath(stagingLock))) {
            const QDateTime touched = QFileInfo(staging.path()).lastModified();
            if (touched.secsTo(QDateTime::currentDateTime()) > 3600)
                staging.removeRecursively();
            continue;
        }
        QLockFile lock(staging.filePath(stagingLock));
        lock.setStaleLockTime(0); // only a lock whose process is gone is stale
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        staging.removeRecursively();
    }
}

// Category ids lie between 1 and this number, both included.
constexpr qint64 idRange = 999999;

// The app's own picture (the one its quiz screen shows between questions) for
// a question, quiz or category that has none of its own: the screens then show
// no empty picture box, and brainhop-check finds nothing missing.
constexpr QLatin1String noPicture("/images/back2.png");

// FNV-1a: the same on every run and every machine, unlike qHash.
quint32 stableHash(const QString &text)
{
    // The two constants are those of 32-bit FNV-1a, and the product is meant to wrap. Another
    // value for either would change the category ids from one import to the next.
    quint32 hash = 2166136261U;
    for (const char byte : text.toUtf8()) {
        // char may be signed: without the cast a byte above 127 would be widened with its sign on
        // some machines, and the hash would differ there.
        hash ^= quint8(byte);
        hash *= 16777619U;
    }
    return hash;
}

// The app's reader drops a byte-order mark that opens a text, as Qt's UTF-8
// decoding does; one that came through HTML (&#xFEFF;) or XML would make the
// folder read back other than it was written. It is never meant to be seen.
QString withoutByteOrderMarks(const QString &text)
{
    if (!text.contains(QChar::ByteOrderMark))
        return text;
    QString cleaned = text;
    cleaned.remove(QChar::ByteOrderMark);
    // A mark at either end can hide a space from an earlier trim: a mark, a space and "Paris" must
    // give "Paris". Text without a mark has returned above and keeps its spaces.
    return cleaned.trimmed();
}

// A category's path as a person reads it: "$course$/top/Astronomy/Planets"
// is "Astronomy/Planets".
QString shownPath(const QString &path)
{
    QString shown = path.trimmed();
    static const QRegularExpression context(QStringLiteral("^\\$[A-Za-z0-9_]+\\$(/|$)"));
    shown.remove(context);
    if (shown == u"top" || shown.startsWith(QLatin1String("top/")))
        shown.remove(0, 4);
    return shown.replace(QLatin1String("//"), QLatin1String("/")).trimmed();
}

// "From a.gift", "From a.gift and b.xml, category Space".
QString descriptionOf(const QStringList &files, const QString &path)
{
    QString from = files.value(0);
    for (qsizetype i = 1; i < files.size(); ++i)
        from +=
            (i + 1 == files.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + files.at(i);
    const QString category = shownPath(path);
    return category.isEmpty() ? QStringLiteral("From %1").arg(from)
                              : QStringLiteral("From %1, category %2").arg(from, category);
}

// FNV-1a over the UTF-16 of the question's text and of its options' in turn:
// the same words give the same order.
quint64 orderSeed(const Question &question)
{
    quint64 hash = 14695981039346656037ULL;
    const auto add = [&hash](QStringView text) {
        for (const QChar c : text) {
            hash ^= c.unicode();
            hash *= 1099511628211ULL;
        }
        hash ^= 0xFFFF; // apart from the next text
        hash *= 1099511628211ULL;
    };
    add(question.text);
    for (const Option &option : question.options)
        add(option.text);
    return hash;
}

// A shuffle that gives the same order for the same question on every run and
// every machine (std::shuffle's is the library's own): Fisher-Yates driven
// by SplitMix64, seeded by the question's words.
void stableShuffle(QList<Option> &options, quint64 seed)
{
    const auto next = [&seed] {
        seed += 0x9E3779B97F4A7C15ULL;
        quint64 z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
    for (qsizetype i = options.size() - 1; i > 0; --i)
        options.swapItemsAt(i, qsizetype(next() % quint64(i + 1)));
}

[[noreturn]] void fail(const QString &what)
{
    throw QuizFolderError(what.toStdString());
}

// `shown` is the file as the user knows it, for the message; `path` lies in a temporary folder
// that is gone once the error is reported.
void writeFile(const QString &path, const QByteArray &content, const QString &shown)
{
    QFile file(path);
    // QFile buffers what it is given, so a full disk may show only at flush(); without that call
    // the failure would pass unnoticed in close().
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        fail(QStringLiteral("%1: cannot be written: %2").arg(shown, file.errorString()));
    file.close();
}

// POSIX rename: an empty folder at `to` is replaced, a full one is not.
bool renameFolder(const QString &from, const QString &to, QString *why)
{
    // Works only within one file system. errno belongs to this call, so nothing that may change it
    // can come before the strerror below.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace

// Reduces a picture name from a bank to a plain file name of ASCII letters, digits, dots, hyphens
// and underscores. "../img/my map.png" becomes "my_map.png"; ".." loses its dots, is empty and
// becomes "picture".
QString safePictureName(const QString &untrusted)
{
    QString name = untrusted;
    // lastIndexOf gives -1 where there is no separator, so the + 1 then keeps the whole name.
    name = name.mid(
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    for (QChar &c : name) {
        const char16_t u = c.unicode();
        const bool safe = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                          (u >= '0' && u <= '9') || u == '.' || u == '-' || u == '_';
        if (!safe)
            c = QLatin1Char('_');
    }
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // A short ending survives the cut: 100 characters ending in ".jpeg" become the first 75 and
    // ".jpeg". An ending longer than 10 characters, dot included, is cut like the rest.
    if (name.size() > 80) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString suffix = dot > 0 && name.size() - dot <= 10 ? name.mid(dot) : QString();
        name = name.left(80 - suffix.size()) + suffix;
    }
    return name.isEmpty() ? QStringLiteral("picture") : name;
}

QuizFolder QuizFolder::assemble(const QList<Bank> &banks, const ImportOptions &options)
{
    QuizFolder folder;

    // Categories of every bank, merged by path, in order of first use.
    struct Gathered {
        QString key;
        QString name;
        QString path;
        QList<std::pair<qsizetype, const BankQuestion *>> questions; // with their bank's place
        QStringList files; // the banks it came from, by their names
    };
    QList<Gathered> gathered;
    QHash<QString, qsizetype> byKey;
    for (qsizetype bankIndex = 0; bankIndex < banks.size(); ++bankIndex) {
        const Bank &bank = banks.at(bankIndex);
        folder.warnings += bank.allWarnings();
        if (bank.stopped() && folder.stoppedAt.isEmpty())
            folder.stoppedAt = QStringLiteral("%1:%2").arg(bank.file).arg(bank.stoppedAtLine);
        for (const BankCategory &category : bank.categories) {
            const QString key =
                category.path.isEmpty() ? QStringLiteral("file:") + category.name : category.path;
            auto found = byKey.constFind(key);
            if (found == byKey.cend()) {
                found = byKey.insert(key, gathered.size());
                gathered.append({key, withoutByteOrderMarks(category.name), category.path, {}, {}});
            }
            for (const BankQuestion &question : category.questions)
                gathered[*found].questions.append({bankIndex, &question});
            const QString file = withoutByteOrderMarks(QFileInfo(bank.file).fileName());
            if (!category.questions.isEmpty() && !gathered[*found].files.contains(file))
                gathered[*found].files.append(file);
        }
    }

    QHash<qint64, bool> usedIds;
    // One string shared by every record without a picture of its own.
    const QString none(noPicture);
    std::map<QString, QByteArray> pictureFiles; // safe name -> content
    // The asset path of a picture, written once; another picture of the same
    // name gets a number.
    const auto place = [&](const BankPicture &picture) {
        const QString safe = safePictureName(picture.name);
        QString name = safe;
        for (int n = 2;; ++n) {
            const auto same = pictureFiles.find(name);
            if (same == pictureFiles.end()) {
                pictureFiles.emplace(name, picture.data);
                folder.pictures.append({QStringLiteral("assets/images/") + name, picture.data});
                break;
            }
            if (same->second == picture.data)
                break;
            const qsizetype dot = safe.lastIndexOf(QLatin1Char('.'));
            name = dot > 0 ? safe.left(dot) + QStringLiteral("-%1").arg(n) + safe.mid(dot)
                           : safe + QStringLiteral("-%1").arg(n);
        }
        return QStringLiteral("assets/images/") + name;
    };
    for (const Gathered &category : gathered) {
        if (category.questions.isEmpty())
            continue;
        if (usedIds.size() == idRange) {
            folder.categoriesLeftOut = true;
            break;
        }
        qint64 id = qint64(stableHash(category.key) % idRange) + 1;
        while (usedIds.contains(id))
            id = id % idRange + 1;
        usedIds.insert(id, true);
        folder.categories.append({id, category.name, none});

        // Quizzes by title in order of first use; the category's own title for none.
        struct Titled {
            QString title;
            QList<Question> questions;
            QList<std::pair<qsizetype, qsizetype>> order; // of each question in its bank
        };
        QList<Titled> quizzes;
        QHash<QString, qsizetype> byTitle;
        for (const auto &[bankIndex, bankQuestion] : category.questions) {
            const QString title = bankQuestion->quiz.isEmpty()
                                      ? category.name
                                      : withoutByteOrderMarks(bankQuestion->quiz);
            auto known = byTitle.constFind(title);
            if (known == byTitle.cend()) {
                known = byTitle.insert(title, quizzes.size());
                quizzes.append({title, {}, {}});
            }
            Titled *quiz = &quizzes[*known];
            quiz->order.append({bankIndex, bankQuestion->order});
            Question question;
            question.text = withoutByteOrderMarks(bankQuestion->text);
            question.duration =
                bankQuestion->duration > 0 ? bankQuestion->duration : options.duration;
            question.multipleAnswers = bankQuestion->multipleAnswers;
            question.explanation = withoutByteOrderMarks(bankQuestion->explanation);
            question.options.reserve(bankQuestion->options.size());
            for (const BankOption &bankOption : bankQuestion->options) {
                Option option =
                    Option::of(withoutByteOrderMarks(bankOption.text), bankOption.isCorrect);
                option.explanation = withoutByteOrderMarks(bankOption.explanation);
                if (bankOption.picture)
                    option.imagePath = place(*bankOption.picture);
                question.options.append(std::move(option));
            }
            question.picture = bankQuestion->picture ? place(*bankQuestion->picture) : none;
            if (bankQuestion->shuffleOptions && !options.keepOptionOrder)
                stableShuffle(question.options, orderSeed(question));
            quiz->questions.append(std::move(question));
        }

        qint64 quizId = 0;
        for (const auto &[title, questions, order] : quizzes) {
            const qsizetype per =
                options.questionsPerQuiz > 0 ? options.questionsPerQuiz : questions.size();
            const qsizetype parts = (questions.size() + per - 1) / per;
            for (qsizetype part = 0; part < parts; ++part) {
                Quiz quiz;
                quiz.id = ++quizId;
                quiz.title =
                    parts == 1
                        ? title
                        : QStringLiteral("%1 (%2 of %3)").arg(title).arg(part + 1).arg(parts);
                quiz.questions = questions.mid(part * per, per);
                folder.fileOrder += order.mid(part * per, per);
                quiz.description = descriptionOf(category.files, category.path);
                quiz.categoryId = id;
                // A quiz shows its first picture, and a category its first quiz's.
                quiz.imagePath = none;
                const auto pictured = std::find_if(
                    quiz.questions.cbegin(), quiz.questions.cend(),
                    [](const Question &question) { return question.picture != noPicture; });
                if (pictured != quiz.questions.cend())
                    quiz.imagePath = pictured->picture;
                if (folder.categories.last().imagePath == noPicture)
                    folder.categories.last().imagePath = quiz.imagePath;
                folder.quizzes.append(std::move(quiz));
            }
        }
    }
    return folder;
}

QByteArray QuizFolder::categoryJson() const
{
    return DataFileText::categories(categories);
}

QByteArray QuizFolder::quizJson() const
{
    return DataFileText::quizzes(quizzes);
}

namespace {

QString sizeText(qint64 bytes)
{
    constexpr qint64 mebibyte = qint64{1024} * 1024;
    if (bytes % mebibyte == 0)
        return QStringLiteral("%1 MiB").arg(bytes / mebibyte);
    // Rounded up, so that a size just over a limit never reads as the limit.
    if (bytes >= mebibyte)
        return QStringLiteral("%1 MiB").arg(std::ceil(double(bytes) * 10 / double(mebibyte)) / 10,
                                            0, 'f', 1);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// Why a folder whose data files would be larger than `limit` is not written.
QString tooLarge(const QuizFolder &folder, const QuizFolder::Fit &fit, qint64 limit)
{
    const bool quizFile = fit.quizBytes > limit || fit.categoryBytes <= limit;
    const QString file = quizFile ? QStringLiteral("assets/data/quiz.json")
                                  : QStringLiteral("assets/data/category.json");
    const QString most =
        QStringLiteral("more than %1, the most the app reads").arg(sizeText(limit));
    const QString fitting =
        fit.fitting == 1 ? QStringLiteral("only the first question would fit")
                         : QStringLiteral("the first %1 questions would fit").arg(fit.fitting);
    if (!folder.stoppedAt.isEmpty())
        return QStringLiteral("%1 would be %2: the questions up to %3 already make it larger, "
                              "and the rest was not read; %4; import the bank in parts")
            .arg(file, most, folder.stoppedAt, fitting);
    return QStringLiteral("%1 would be %2 (%3 questions), %4; %5; import the bank in parts")
        .arg(file, sizeText(quizFile ? fit.quizBytes : fit.categoryBytes))
        .arg(fit.questions)
        .arg(most, fitting);
}

} // namespace

void QuizFolder::write(const QString &given, bool replace, qint64 limit) const
{
    // Nothing is written that the app would not read.
    if (categoriesLeftOut)
        fail(QStringLiteral("%1: the banks have more categories than the %2 a quiz folder can "
                            "number; import them in parts")
                 .arg(given)
                 .arg(idRange));
    if (const Fit fitted = fit(limit); !fitted.fits() || !stoppedAt.isEmpty())
        fail(QStringLiteral("%1: %2").arg(given, tooLarge(*this, fitted, limit)));
    const QFileInfo target(given);
    const QString path = target.absoluteFilePath();
    if (target.exists() && !replace &&
        (!target.isDir() || !QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot)))
        fail(QStringLiteral("%1: already exists and is not an empty folder").arg(given));
    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent))
        fail(QStringLiteral("%1: the folder cannot be made").arg(QFileInfo(given).path()));

    removeLeftovers(parent, target.fileName());
    QTemporaryDir staging(parent + QStringLiteral("/.") + target.fileName() +
                          QStringLiteral(".import-XXXXXX"));
    if (!staging.isValid())
        fail(QStringLiteral("%1: cannot write beside it: %2").arg(given, staging.errorString()));
    const QDir root(staging.path());
    QLockFile writing(root.filePath(stagingLock));
    if (!writing.lock())
        fail(QStringLiteral("%1: cannot write beside it").arg(given));
    if (!root.mkpath(QStringLiteral("assets/data")) ||
        (!pictures.isEmpty() && !root.mkpath(QStringLiteral("assets/images"))))
        fail(QStringLiteral("%1: cannot write beside it").arg(given));
    writeFile(root.filePath(QStringLiteral("assets/data/category.json")), categoryJson(),
              given + QStringLiteral("/assets/data/category.json"));
    writeFile(root.filePath(QStringLiteral("assets/data/quiz.json")), quizJson(),
              given + QStringLiteral("/assets/data/quiz.json"));
    for (const BankPicture &picture : pictures)
        writeFile(root.filePath(picture.name), picture.data,
                  given + QLatin1Char('/') + picture.name);
    // A folder made by hand is readable by others unless the umask says no;
    // the staging folder is the owner's alone.
    QFile::setPermissions(staging.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther);

    // The lock goes before the folder takes its place: it is no part of the quiz folder.
    writing.unlock();
    QString why;
    if (replace && target.exists()) {
        QTemporaryDir old(parent + QStringLiteral("/.") + target.fileName() +
                          QStringLiteral(".old-XXXXXX"));
        if (!old.isValid() || !renameFolder(path, old.path(), &why) ||
            !renameFolder(staging.path(), path, &why))
            fail(QStringLiteral("%1: cannot be replaced: %2").arg(given, why));
        // `old` now holds the previous folder and removes it.
    } else if (!renameFolder(staging.path(), path, &why)) {
        fail(QStringLiteral("%1: cannot be made: %2").arg(given, why));
    }
    staging.setAutoRemove(false);
}
