// What the bank readers hand Qt's HTML and Markdown readers, whose time grows with
// the square of the nesting: a text beyond the bounds is read as plain text by the
// importer itself, with a warning naming the file and the line; once a bank's
// texts have used up what Qt's readers may spend on it, the rest are too, with one
// warning. Each marked-up bank below takes Qt's readers seconds; none is timed
// here: the warnings and the texts that come out say which reader read them.

#include "importer/aiken_reader.h"
#include "importer/bank.h"
#include "importer/bank_text.h"
#include "importer/csv_reader.h"
#include "importer/gift_reader.h"
#include "importer/moodle_xml_reader.h"
#include "importer/plain_markup.h"

#include <QTest>
#include <QTextDocument>

namespace {

QByteArray repeated(const char *piece, int times)
{
    return QByteArray(piece).repeated(times);
}

// The bank's questions, one line each: "text [options]", the right ones starred.
QStringList questions(const Bank &bank)
{
    QStringList lines;
    for (const BankCategory &category : bank.categories)
        for (const BankQuestion &question : category.questions) {
            QStringList options;
            for (const BankOption &option : question.options)
                options << option.text + (option.isCorrect ? QStringLiteral("*") : QString());
            lines << QStringLiteral("%1 [%2]").arg(question.text, options.join(u", "));
        }
    return lines;
}

QString qtReads(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().trimmed();
}

enum class Kind { Gift, Aiken, Csv, MoodleXml };

Bank readAs(Kind kind, const QByteArray &bytes)
{
    switch (kind) {
    case Kind::Gift:
        return readGift(bytes, QStringLiteral("bank.gift"), QString(), 1024);
    case Kind::Aiken:
        return readAiken(bytes, QStringLiteral("bank.aiken"));
    case Kind::Csv:
        return readCsv(bytes, QStringLiteral("bank.csv"), QString(), 1024);
    case Kind::MoodleXml:
        return readMoodleXml(bytes, QStringLiteral("bank.xml"), 1024);
    }
    return Bank(QString());
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class BankBoundsTest : public QObject {
    Q_OBJECT

private slots:
    void textsBeyondTheBounds_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("warnings");

        const QString deep = QStringLiteral("bank.gift:3: HTML nested 20001 levels deep, deeper "
                                            "than 64: read as plain text, its tags dropped");
        // 3 s in Qt's reader: the words stay, their tags go.
        QTest::newRow("HTML nested 20,000 deep")
            << Kind::Gift
            << "// deep\n\n[html]" + repeated("<div>", 20000) + "Deep &amp; <b>dark</b>?" +
                   repeated("</div>", 20000) + " {=Yes ~No}\n"
            << QStringList{"Deep & dark? [Yes*, No]"} << QStringList{deep};
        QTest::newRow("HTML nested 64 deep, within the bound")
            << Kind::Gift
            << "[html]" + repeated("<div>", 63) + "Deep &amp; <b>dark</b>?" +
                   repeated("</div>", 63) + " {=Yes ~No}\n"
            << QStringList{"Deep & dark? [Yes*, No]"} << QStringList{};
        // Unclosed elements nest as deep as they go.
        QTest::newRow("an option of 30,000 unclosed <span>")
            << Kind::Gift << "Which? {=" + repeated("<span>", 30000) + "Right ~Wrong}\n"
            << QStringList{"Which? [Right*, Wrong]"}
            << QStringList{"bank.gift:1: HTML nested 30000 levels deep, deeper than 64: read as "
                           "plain text, its tags dropped"};
        QTest::newRow("HTML of 12,000 tags in a row")
            << Kind::Gift << "[html]<p>Count</p>" + repeated("<b>x</b>", 6000) + "{T}\n"
            << QStringList{"Count\n" + QString(6000, u'x') + " [True*, False]"}
            << QStringList{"bank.gift:1: HTML of 12002 tags, more than 10000: read as plain "
                           "text, its tags dropped"};
        const QByteArray words = repeated("word ", 220000);
        QTest::newRow("HTML of over a million characters")
            << Kind::Gift << "[html]<i>Long</i> " + words + "{T}\n"
            << QStringList{"Long " + QString::fromLatin1(words).trimmed() + " [True*, False]"}
            << QStringList{"bank.gift:1: HTML of 1100011 characters, more than 1048576: read as "
                           "plain text, its tags dropped"};
        // 3 s in Qt's reader: Markdown read as plain text is as written.
        QTest::newRow("Markdown of 5,000 emphasised words in a row")
            << Kind::Gift << "[markdown]" + repeated("*a* ", 5000) + "{T}\n"
            << QStringList{QString::fromLatin1(repeated("*a* ", 5000)).trimmed() +
                           " [True*, False]"}
            << QStringList{"bank.gift:1: Markdown of 10000 marks (* _ ` [ ] | ~ < >, and - + # 1. "
                           "opening a line), more than 2000: read as plain text, as written"};
        QTest::newRow("Markdown quoted 3,000 deep")
            << Kind::Gift << "[markdown]" + repeated(">", 3000) + " Quoted {T}\n"
            << QStringList{QString(3000, u'>') + " Quoted [True*, False]"}
            << QStringList{"bank.gift:1: Markdown of 3000 marks (* _ ` [ ] | ~ < >, and - + # 1. "
                           "opening a line), more than 2000: read as plain text, as written"};
        // A minute and gigabytes in Qt's reader.
        QTest::newRow("Markdown lists nested 400,000 deep")
            << Kind::Gift << "[markdown]" + repeated("- ", 400000) + "Listed {T}\n"
            << QStringList{QString::fromLatin1(repeated("- ", 400000)) + "Listed [True*, False]"}
            << QStringList{"bank.gift:1: Markdown of 400000 marks (* _ ` [ ] | ~ < >, and - + # "
                           "1. opening a line), more than 2000: read as plain text, as written"};
        QTest::newRow("Markdown numbered lists nested 3,000 deep")
            << Kind::Gift << "[markdown]" + repeated("1. ", 3000) + "Listed {T}\n"
            << QStringList{QString::fromLatin1(repeated("1. ", 3000)) + "Listed [True*, False]"}
            << QStringList{"bank.gift:1: Markdown of 3000 marks (* _ ` [ ] | ~ < >, and - + # 1. "
                           "opening a line), more than 2000: read as plain text, as written"};
        QTest::newRow("Markdown of 500 emphasised words, within the bound")
            << Kind::Gift << "[markdown]" + repeated("*a* ", 500) + "{T}\n"
            << QStringList{QString::fromLatin1(repeated("a ", 500)).trimmed() + " [True*, False]"}
            << QStringList{};
        QTest::newRow("a CSV cell of deep HTML")
            << Kind::Csv
            << "Question,Option 1,Option 2,Correct\nPlain?,a,b,1\n" + repeated("<div>", 100) +
                   "Deep?" + repeated("</div>", 100) + ",a,b,2\n"
            << QStringList{"Plain? [a*, b]", "Deep? [a, b*]"}
            << QStringList{"bank.csv:3: HTML nested 100 levels deep, deeper than 64: read as "
                           "plain text, its tags dropped"};
        // The line of the text element itself.
        QTest::newRow("a Moodle XML text of deep HTML")
            << Kind::MoodleXml
            << "<quiz>\n<question type=\"truefalse\">\n<questiontext format=\"html\">\n<text>" +
                   repeated("&lt;div&gt;", 100) + "Deep?" +
                   "</text>\n</questiontext>\n"
                   "<answer fraction=\"100\"><text>true</text></answer>\n"
                   "<answer fraction=\"0\"><text>false</text></answer>\n</question>\n</quiz>\n"
            << QStringList{"Deep? [True*, False]"}
            << QStringList{"bank.xml:3: HTML nested 100 levels deep, deeper than 64: read as "
                           "plain text, its tags dropped"};
    }

    // A question of more options than any is read with is skipped, and a record of more
    // fields than any is read with loses the rest, without holding them all.
    void questionsBeyondTheBounds_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("GIFT, 65 answers")
            << Kind::Gift << "Many? {=a " + repeated("~b ", 64) + "}\n\nFew? {=a ~b}\n"
            << QStringList{"Few? [a*, b]"}
            << QStringList{"bank.gift:1: skipped: more than 64 answers"};
        QTest::newRow("GIFT, 64 answers")
            << Kind::Gift << "Many? {=a " + repeated("~b ", 63) + "}\n"
            << QStringList{"Many? [a*, " + QStringList(63, "b").join(", ") + "]"} << QStringList{};
        QTest::newRow("Aiken, 65 options")
            << Kind::Aiken
            << "Many?\n" + repeated("A. x\n", 65) + "ANSWER: A\n\nFew?\nA. a\nB. b\nANSWER: B\n"
            << QStringList{"Few? [a, b*]"}
            << QStringList{"bank.aiken:1: skipped: more than 64 options"};
        QTest::newRow("CSV, a row of 2,000 fields")
            << Kind::Csv
            << "Question,Option 1,Option 2,Correct\nWide?,a,b,1" + repeated(",x", 2000) +
                   "\nNarrow?,a,b,2\n"
            << QStringList{"Wide? [a*, b]", "Narrow? [a, b*]"}
            << QStringList{"bank.csv:2: more than 1024 fields; those after are not read"};
    }

    void questionsBeyondTheBounds() { textsBeyondTheBounds(); }

    void textsBeyondTheBounds()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, bank);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, warnings);
        const Bank read = readAs(kind, bank);
        QCOMPARE(questions(read), expected);
        QCOMPARE(read.warnings, warnings);
    }

    // Qt's readers are given texts until the estimate of their time for the bank is
    // spent; then every marked-up text is read here, with one warning at the first.
    void aBanksBudgetForQtsReaders()
    {
        Bank bank(QStringLiteral("bank.gift"));
        // A tenth of a second: nine texts of 5,000 tags each, by the estimate.
        bank.textBudget = BankText::Budget(100000);
        const QString tags = QString::fromLatin1(repeated("<b>x</b>", 2499));
        QStringList read;
        for (int line = 1; line <= 12; ++line)
            read << bank.plain(QStringLiteral("<p>Text %1</p>").arg(line) + tags,
                               BankText::Format::Html, line)
                        .bounded;
        const QString spent = QStringLiteral("the bank's HTML and Markdown texts would keep Qt's "
                                             "readers busy for more than 0.1 s: read as plain "
                                             "text, its tags dropped");
        QCOMPARE(read, (QStringList{{}, {}, {}, {}, {}, {}, {}, {}, {}, spent, spent, spent}));
        QCOMPARE(bank.warnings, QStringList{"bank.gift:10: " + spent +
                                            ", and so is every marked-up text after it"});
        // Plain texts cost Qt's readers nothing and stay as they are.
        QCOMPARE(bank.plain(QStringLiteral("  Plain  text "), BankText::Format::Html, 13).text,
                 QStringLiteral("Plain text"));
        QCOMPARE(bank.plain(QStringLiteral("<p>Text&nbsp;14</p>"), BankText::Format::Html, 14).text,
                 QStringLiteral("Text 14"));
        QCOMPARE(bank.warnings.size(), 1);
    }

    // The importer's own reading of HTML gives the words as Qt's reader gives them
    // for what most texts hold.
    void htmlReadAsPlainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("paragraphs") << "<p>One</p><p>Two</p>";
        QTest::newRow("line breaks") << "One<br>Two<br/>Three";
        QTest::newRow("emphasis") << "Is <b>this</b> <i>bold</i> or <u>not</u>?";
        QTest::newRow("entities") << "Tom &amp; Jerry &lt;3 &quot;caf&eacute;&quot; &#65;&#x42;";
        QTest::newRow("no-break space") << "100&nbsp;&deg;C";
        QTest::newRow("an unknown entity") << "a &bogus; b";
        QTest::newRow("white space") << "  One \n\t two   three ";
        QTest::newRow("a list") << "Pick:<ul><li>one</li><li>two</li></ul>";
        QTest::newRow("headings") << "<h1>Title</h1>text";
        QTest::newRow("a script") << "a<script>var x = '<b>';</script>b";
        QTest::newRow("a style") << "<style>p { color: red }</style>Styled";
        QTest::newRow("a comment") << "a<!-- b -->c";
        QTest::newRow("a span with attributes")
            << "<span style=\"font-weight:bold\" class='x'>Bold</span> text";
        QTest::newRow("characters beyond 16 bits") << "&#x1F600; smile";
        QTest::newRow("a `<` that opens no tag") << "Is 2 < 3 and <b>8</b> << 1? <3";
    }

    void htmlReadAsPlainText()
    {
        QFETCH(QString, html);
        QCOMPARE(PlainMarkup::htmlAsText(html).trimmed(),
                 qtReads(BankText::withLiteralBrackets(html)));
    }

    void markupShapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tags");
        QTest::addColumn<int>("depth");
        QTest::newRow("flat") << "<b>a</b><i>b</i>" << 4 << 1;
        QTest::newRow("nested") << "<div><p><b>a</b></p></div>" << 6 << 3;
        QTest::newRow("void and self-closed elements open no level")
            << "<p>a<br>b<img src=x><hr/><span/></p>" << 6 << 1;
        QTest::newRow("stray end tags") << "</b></b><i>a</i>" << 4 << 1;
        QTest::newRow("comments and declarations") << "<!doctype html><!-- x --><p>a</p>" << 4 << 1;
        QTest::newRow("a `<` that opens no tag") << "2 &lt; 3 <b>and</b> 8 << 1" << 2 << 1;
    }

    void markupShapes()
    {
        QFETCH(QString, text);
        QFETCH(int, tags);
        QFETCH(int, depth);
        const PlainMarkup::HtmlShape shape = PlainMarkup::htmlShape(text);
        QCOMPARE(shape.tags, tags);
        QCOMPARE(shape.depth, depth);
    }
};

QTEST_MAIN(BankBoundsTest)
#include "tst_bank_bounds.moc"
