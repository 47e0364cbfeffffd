#include "importer/moodle_xml_reader.h"

#include "importer/bank_pictures.h"
#include "importer/bank_text.h"

#include <QBuffer>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// One element of a question record, read whole: questions are small.
struct Node {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    QList<Node> children;
    qsizetype line = 0;
    bool overfull = false; // it had more elements than maxChildren: those after were not read

    // The first direct child of that name, or null. The pointer leads into this node's list, so it
    // holds only while the node lives unchanged.
    const Node *child(QLatin1String childName) const
    {
        for (const Node &node : children)
            if (node.name == childName)
                return &node;
        return nullptr;
    }
    // A missing child and an empty one both give an empty string; a caller that must tell them
    // apart uses child().
    QString childText(QLatin1String childName) const
    {
        const Node *node = child(childName);
        return node ? node->text : QString();
    }
    // An absent attribute gives an empty view. The view points into the node's own attributes and
    // must not outlive them.
    QStringView attribute(QLatin1String attributeName) const
    {
        return attributes.value(attributeName);
    }
};

// The elements of a question record that are read, by names shared rather
// than copied from the reader for each; null for the others (grades, hints,
// tags), which are passed over without being kept.
QString usedElement(QStringView name)
{
    static const std::array<QString, 13> used{
        QStringLiteral("question"),       QStringLiteral("text"),
        QStringLiteral("answer"),         QStringLiteral("questiontext"),
        QStringLiteral("single"),         QStringLiteral("file"),
        QStringLiteral("category"),       QStringLiteral("image"),
        QStringLiteral("image_base64"),   QStringLiteral("name"),
        QStringLiteral("feedback"),       QStringLiteral("generalfeedback"),
        QStringLiteral("shuffleanswers"),
    };
    for (const QString &each : used)
        if (each == name)
            return each;
    return {};
}

// Deeper elements fail the read: a question record has four levels.
constexpr int maxDepth = 64;
// The most elements read within one: a question's answers and their parts, with
// room to spare (BankQuestion::maxOptions answers, and its name, text, feedback ...).
constexpr qsizetype maxChildren = BankQuestion::maxOptions + 64;

// The raised error makes atEnd() true, so the loops over the reader stop at whatever recursion
// level they are, without a check of their own.
void raiseTooDeep(QXmlStreamReader &xml)
{
    xml.raiseError(QStringLiteral("elements nested deeper than %1 levels").arg(maxDepth));
}

// The reader sits on a start element at `depth`; passes over it to its end element.
void skipElement(QXmlStreamReader &xml, int depth)
{
    if (depth > maxDepth) {
        raiseTooDeep(xml);
        return;
    }
    // Counts open elements instead of recursing: the start element already read is the first, and
    // the loop ends when its own end tag brings the count to 0.
    for (int open = 1; open > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // The element just entered lies at depth + open: with depth 1 and only the skipped
            // element open, its child is at level 2.
            if (depth + open > maxDepth) {
                raiseTooDeep(xml);
                return;
            }
            ++open;
            break;
        case QXmlStreamReader::EndElement:
            --open;
            break;
        default:
            break;
        }
    }
}

// The reader sits on a start element; reads it up to its end element.
Node readNode(QXmlStreamReader &xml, const QString &name, int depth = 0)
{
    if (depth > maxDepth) {
        raiseTooDeep(xml);
        return {};
    }
    Node node;
    node.name = name;
    node.attributes = xml.attributes();
    node.line = qsizetype(xml.lineNumber());
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString child = usedElement(xml.name());
            // Past the most a question's parts hold, elements are passed over.
            if (child.isNull() || node.children.size() >= maxChildren) {
                node.overfull = node.overfull || !child.isNull();
                skipElement(xml, depth + 1);
            } else {
                node.children.append(readNode(xml, child, depth + 1));
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // The indentation between elements is of no use and costs a copy each.
            if (!xml.isWhitespace())
                node.text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            return node;
        default:
            break;
        }
    }
    return node;
}

const QLatin1String pluginFile("@@PLUGINFILE@@/");

QString kindOfType(QStringView type)
{
    static const QList<std::pair<QLatin1String, QLatin1String>> kinds{
        {QLatin1String("essay"), QLatin1String("essay")},
        {QLatin1String("matching"), QLatin1String("matching")},
        {QLatin1String("ddmatch"), QLatin1String("matching")},
        {QLatin1String("randomsamatch"), QLatin1String("matching")},
        {QLatin1String("shortanswer"), QLatin1String("short answer")},
        {QLatin1String("numerical"), QLatin1String("numerical")},
        {QLatin1String("multianswer"), QLatin1String("cloze")},
        {QLatin1String("cloze"), QLatin1String("cloze")}, // its name in old exports
        {QLatin1String("description"), QLatin1String("description")},
        {QLatin1String("calculated"), QLatin1String("calculated")},
        {QLatin1String("calculatedsimple"), QLatin1String("calculated")},
        {QLatin1String("calculatedmulti"), QLatin1String("calculated")},
        {QLatin1String("ddwtos"), QLatin1String("drag and drop")},
        {QLatin1String("ddimageortext"), QLatin1String("drag and drop")},
        {QLatin1String("ddmarker"), QLatin1String("drag and drop")},
        {QLatin1String("gapselect"), QLatin1String("select missing words")},
        {QLatin1String("ordering"), QLatin1String("ordering")},
    };
    for (const auto &[name, kind] : kinds)
        if (type == name)
            return kind;
    return QStringLiteral("\"%1\"").arg(type);
}

class MoodleReader {
public:
    MoodleReader(Bank &bank, qint64 maxPicture) : _bank(bank), _maxPicture(maxPicture) {}

    void question(const Node &node)
    {
        const QStringView type = node.attribute(QLatin1String("type"));
        if (type == u"category") {
            if (const Node *category = node.child(QLatin1String("category")))
                _category = category->childText(QLatin1String("text")).trimmed();
            return;
        }
        _line = node.line;
        ++_bank.questionsMet;
        if (node.overfull) {
            _bank.skip(_line,
                       QStringLiteral("more than %1 elements in the question").arg(maxChildren));
            return;
        }
        if (type == u"multichoice")
            multichoice(node);
        else if (type == u"truefalse")
            trueFalse(node);
        else
            _bank.skipKind(_line, kindOfType(type));
    }

private:
    struct Answer {
        double fraction = 0;
        BankOption option;
    };

    // A text element (feedback) as plain text; its pictures are not shown.
    QString plainText(const Node &element)
    {
        const QStringView format = element.attribute(QLatin1String("format"));
        return _bank
            .plain(element.childText(QLatin1String("text")),
                   format.isEmpty() ? BankText::Format::Html : BankText::formatNamed(format),
                   element.line)
            .text;
    }

    // A text element (questiontext, answer) as plain text with its
    // pictures, the files it carries shown through @@PLUGINFILE@@/name.
    // An option's text: "Picture N" names an option that is only a picture.
    std::optional<BankPictures::Shown> shownText(const Node &element, int untitledNumber,
                                                 const QString &others)
    {
        const bool pictured = element.child(QLatin1String("file")) ||
                              element.childText(QLatin1String("text")).contains(u"<img");
        return shownText(element,
                         pictured ? QStringLiteral("Picture %1").arg(untitledNumber) : QString(),
                         others);
    }

    std::optional<BankPictures::Shown> shownText(const Node &element, const QString &untitled,
                                                 const QString &others)
    {
        const QStringView format = element.attribute(QLatin1String("format"));
        const BankText::Converted converted =
            _bank.plain(element.childText(QLatin1String("text")),
                        format.isEmpty() ? BankText::Format::Html : BankText::formatNamed(format),
                        element.line);
        QList<const Node *> files;
        for (const Node &child : element.children)
            if (child.name == u"file")
                files.append(&child);
        const auto resolve = [&](const QString &source) -> std::optional<BankPicture> {
            if (!source.startsWith(pluginFile))
                return std::nullopt;
            const QString name = QUrl::fromPercentEncoding(source.mid(pluginFile.size()).toUtf8());
            for (qsizetype i = 0; i < files.size(); ++i)
                if (files.at(i)->attribute(QLatin1String("name")) == name) {
                    const Node *file = files.takeAt(i);
                    return decode(name, file->text);
                }
            _bank.warn(
                _line,
                QStringLiteral("picture \"%1\" dropped: the file does not carry it").arg(name));
            return std::nullopt;
        };
        auto shown = BankPictures::shown(converted, resolve, untitled, _bank, _line, others);
        // Files the text carries but never shows; those shown after the first
        // were warned of.
        for (const BankText::Picture &picture : converted.pictures)
            files.removeIf([name = BankPictures::nameOf(picture.source)](const Node *file) {
                return file->attribute(QLatin1String("name")) == name;
            });
        for (const Node *file : files)
            _bank.warn(_line, QStringLiteral("picture \"%1\" dropped: %2")
                                  .arg(file->attribute(QLatin1String("name")).toString(), others));
        return shown;
    }

    // The answers, or nothing when one is a picture that cannot be kept.
    std::optional<QList<Answer>> answers(const Node &node)
    {
        QList<Answer> list;
        int untitled = 0;
        for (const Node &child : node.children) {
            if (child.name != u"answer")
                continue;
            const qsizetype number = list.size() + 1;
            const auto shown = shownText(child, untitled + 1,
                                         QStringLiteral("an option shows only its first picture"));
            const double fraction = child.attribute(QLatin1String("fraction")).toDouble();
            if (!shown) {
                // An empty answer is none, as the platform reads it.
                if (child.childText(QLatin1String("text")).trimmed().isEmpty() &&
                    !child.child(QLatin1String("file")))
                    continue;
                _bank.skip(
                    _line,
                    QStringLiteral("option %1 is only a picture that cannot be kept").arg(number));
                return std::nullopt;
            }
            if (shown->untitled)
                ++untitled;
            BankOption option = BankOption::of(shown->text, fraction >= 100, shown->picture);
            if (const Node *feedback = child.child(QLatin1String("feedback")))
                option.explanation = plainText(*feedback);
            list.append({fraction, std::move(option)});
        }
        return list;
    }

    void multichoice(const Node &node)
    {
        // <single> is true when the element is missing, as the platform reads it.
        const QString single = node.childText(QLatin1String("single")).trimmed().toLower();
        const bool multiple = single == u"false" || single == u"0";
        auto list = answers(node);
        if (!list)
            return;
        double best = 0;
        for (const Answer &answer : *list)
            best = std::max(best, answer.fraction);
        if (best <= 0) {
            _bank.skip(_line, QStringLiteral("no answer is right"));
            return;
        }
        if (list->size() < 2) {
            _bank.skip(_line, QStringLiteral("fewer than two options"));
            return;
        }
        // Partial credit is all or nothing: with several to choose, each
        // answer above 0 is one of them; with one, the best is right.
        for (Answer &answer : *list)
            answer.option.isCorrect = multiple ? answer.fraction > 0 : answer.fraction >= best;
        if (!multiple && std::count_if(list->cbegin(), list->cend(), [](const Answer &answer) {
                             return answer.option.isCorrect;
                         }) > 1) {
            _bank.skip(_line, QStringLiteral("several answers are each fully right (any one "
                                             "counts)"));
            return;
        }
        std::optional<BankQuestion> question = stem(node);
        if (!question)
            return;
        question->multipleAnswers = multiple;
        // Shuffled unless the file says not, as the platform's default is.
        const QString shuffle = node.childText(QLatin1String("shuffleanswers")).trimmed().toLower();
        question->shuffleOptions = shuffle != u"0" && shuffle != u"false";
        for (const Answer &answer : *list)
            question->options.append(answer.option);
        keep(std::move(*question));
    }

    // The answer at 100 % is the right one, in whatever words the file gives
    // ("Verdadero", "Falso"); they are kept.
    void trueFalse(const Node &node)
    {
        const auto list = answers(node);
        if (!list)
            return;
        if (list->size() != 2) {
            _bank.skip(_line, QStringLiteral("a true/false question needs two answers"));
            return;
        }
        if (std::count_if(list->begin(), list->end(),
                          [](const Answer &answer) { return answer.fraction >= 100; }) != 1) {
            _bank.skip(_line, QStringLiteral("no answer is fully correct"));
            return;
        }
        std::optional<BankQuestion> question = stem(node);
        if (!question)
            return;
        for (const Answer &answer : *list) {
            BankOption option = answer.option;
            // The platform's own words, as the app writes them elsewhere.
            if (option.text.compare(u"true", Qt::CaseInsensitive) == 0)
                option.text = QStringLiteral("True");
            else if (option.text.compare(u"false", Qt::CaseInsensitive) == 0)
                option.text = QStringLiteral("False");
            question->options.append(std::move(option));
        }
        keep(std::move(*question));
    }

    // The text and the picture of a question; nothing, with a warning, when it has no text.
    std::optional<BankQuestion> stem(const Node &node)
    {
        BankQuestion question;
        question.line = _line;
        const Node *text = node.child(QLatin1String("questiontext"));
        const Node *name = node.child(QLatin1String("name"));
        const QString title = name ? name->childText(QLatin1String("text")).trimmed() : QString();
        std::optional<BankPictures::Shown> shown;
        if (text)
            shown = shownText(
                *text, title.isEmpty() ? QStringLiteral("What does the picture show?") : title,
                QStringLiteral("a question shows only the first picture of its "
                               "text"));
        if (shown) {
            question.text = shown->text;
            question.picture = std::move(shown->picture);
        }

        // The older form: one picture beside the text.
        const QString image = node.childText(QLatin1String("image")).trimmed();
        const Node *data = node.child(QLatin1String("image_base64"));
        if (!image.isEmpty() && data) {
            if (!question.picture)
                question.picture = decode(image, data->text);
            else
                _bank.warn(_line, QStringLiteral("picture \"%1\" dropped: a question shows only "
                                                 "the first picture of its text")
                                      .arg(image));
        }
        if (question.text.isEmpty() && question.picture)
            question.text = title.isEmpty() ? QStringLiteral("What does the picture show?") : title;
        if (question.text.isEmpty()) {
            _bank.skip(_line, QStringLiteral("no question text"));
            return std::nullopt;
        }
        if (const Node *general = node.child(QLatin1String("generalfeedback")))
            question.explanation = plainText(*general);
        return question;
    }

    std::optional<BankPicture> decode(const QString &name, const QString &base64)
    {
        QByteArray encoded = base64.toLatin1();
        // The strict decoding below stops at white space, which base64 wrapped into lines
        // contains, and the size estimate should count only the encoded characters.
        encoded.replace(' ', QByteArray()).replace('\n', QByteArray()).replace('\r', QByteArray());
        encoded.replace('\t', QByteArray());
        // Four characters carry three bytes, so a picture far too large is refused before memory
        // is spent on decoding it. The division ignores an incomplete last group: 7 characters
        // count as 3 bytes but can hold 5, which is why the exact size is compared again after
        // decoding.
        if (encoded.size() / 4 * 3 > _maxPicture) {
            _bank.warn(_line, QStringLiteral("picture \"%1\" dropped: larger than %2 MiB")
                                  .arg(name)
                                  .arg(_maxPicture / (qint64{1024} * 1024)));
            return std::nullopt;
        }
        // Without the abort option Qt would pass over invalid characters and return damaged bytes
        // as if they were a picture.
        QByteArray::FromBase64Result decoded =
            QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty()) {
            _bank.warn(_line, QStringLiteral("picture \"%1\" dropped: not valid base64").arg(name));
            return std::nullopt;
        }
        if (decoded.decoded.size() > _maxPicture) {
            _bank.warn(_line, QStringLiteral("picture \"%1\" dropped: larger than %2 MiB")
                                  .arg(name)
                                  .arg(_maxPicture / (qint64{1024} * 1024)));
            return std::nullopt;
        }
        return BankPicture{name, std::move(decoded.decoded)};
    }

    void keep(BankQuestion &&question) { _bank.keep(_category, std::move(question)); }

    // Not owned: the bank must outlive the reader.
    Bank &_bank;
    qint64 _maxPicture;
    QString _category;
    qsizetype _line = 0;
};

} // namespace

Bank readMoodleXml(const QByteArray &text, const QString &fileName, qint64 maxPicture,
                   const ReadLimits &limits)
{
    Bank bank(fileName, limits);
    MoodleReader reader(bank, maxPicture);
    // Through a device the reader decodes a few kilobytes at a time; given the
    // bytes whole, it decodes them all at once into a string of twice their size.
    QBuffer device;
    device.setData(text);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    const auto fail = [&](const QString &reason) {
        throw BankReadError(fileName, qsizetype(xml.lineNumber()), qsizetype(xml.columnNumber()),
                            reason);
    };
    bool inQuiz = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (!inQuiz) {
                if (xml.name() != u"quiz")
                    fail(QStringLiteral("expected a <quiz> element, found <%1>")
                             .arg(xml.name().toString()));
                inQuiz = true;
            } else if (xml.name() == u"question") {
                const Node node = readNode(xml, usedElement(xml.name()));
                if (xml.hasError())
                    break;
                reader.question(node);
                bank.reached(device.pos(), text.size());
                if (bank.stopped())
                    return bank;
            } else {
                skipElement(xml, 0); // not a question: skipped whole
            }
        }
    }
    if (xml.hasError())
        fail(xml.errorString());
    if (!inQuiz)
        fail(QStringLiteral("no <quiz> element"));
    return bank;
}
