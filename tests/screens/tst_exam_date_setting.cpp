// The settings screen's exam date, its state driven alone: the categories and their dates read
// when it starts, a date given as text checked before anything is kept, a change kept through
// the store, and a change the store refuses said and read back.

#include "screens/settings_screen_state.h"
#include "support/promised_store.h"

#include <QCoreApplication>
#include <QTest>

#include <stdexcept>

using support::placeOnTop;
using support::PromisedStore;
using support::WatchedNavigator;
using Problem = SettingsScreenState::ExamDateProblem;

namespace {

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

const QList<Category> categories{Category{4, QStringLiteral("Science"), QString()},
                                 Category{2, QStringLiteral("History"), QString()}};

} // namespace

class TestExamDateSetting : public QObject {
    Q_OBJECT

    WatchedNavigator _nav;
    std::unique_ptr<PromisedStore> _stores;
    std::unique_ptr<SettingsScreenState> _state;

    PromisedStore &store() { return *_stores; }
    // A new state on a new store.
    void place()
    {
        _state.reset();
        _stores = std::make_unique<PromisedStore>();
        _state = std::make_unique<SettingsScreenState>();
        placeOnTop(*_state, _nav.navigator, *_stores);
    }

    // A settings screen whose categories and stored dates have been read.
    void open(const QList<ExamDate> &stored)
    {
        place();
        QCOMPARE(store().categoryLists.size(), 1);
        QCOMPARE(store().examDateLoads.size(), 1);
        QCOMPARE(_state->examCategoryChoice(), -1);
        store().categoryLists.constFirst().finish(categories);
        store().examDateLoads.constFirst().finish(stored);
        settle();
    }

private slots:
    // Every category of the file in its order, each with its date where one is set, the first
    // chosen; choosing another shows its date.
    void theCategoriesAndTheirDatesAreRead()
    {
        open({{2, QDate(2030, 6, 30)}, {9, QDate(2030, 1, 1)}});
        QCOMPARE(_state->examCategoryNames(), (QStringList{"Science", "History"}));
        QCOMPARE(_state->examDates(), (QStringList{"", "2030-06-30"}));
        QCOMPARE(_state->examCategoryChoice(), 0);
        QCOMPARE(_state->examDateText(), QString());
        _state->chooseExamCategory(1);
        QCOMPARE(_state->examDateText(), QStringLiteral("2030-06-30"));
        _state->chooseExamCategory(2); // none there
        QCOMPARE(_state->examCategoryChoice(), 1);
    }

    // A date given as text: what reads as a day from today on is kept for the chosen category;
    // anything else is said, and nothing is kept.
    void aDateIsCheckedBeforeItIsKept_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QDate>("kept");
        const QDate today = QDate::currentDate();
        QTest::newRow("a day ahead")
            << QStringLiteral("2031-02-03") << int(Problem::None) << QDate(2031, 2, 3);
        QTest::newRow("single digits, spaces around")
            << QStringLiteral(" 2031-2-3 ") << int(Problem::None) << QDate(2031, 2, 3);
        QTest::newRow("Arabic-Indic digits")
            << QStringLiteral("٢٠٣١-٠٢-٠٣") << int(Problem::None) << QDate(2031, 2, 3);
        QTest::newRow("today") << today.toString(Qt::ISODate) << int(Problem::None) << today;
        QTest::newRow("yesterday")
            << today.addDays(-1).toString(Qt::ISODate) << int(Problem::Passed) << QDate();
        QTest::newRow("no such day")
            << QStringLiteral("2031-02-30") << int(Problem::NotADate) << QDate();
        QTest::newRow("day first")
            << QStringLiteral("03-02-2031") << int(Problem::NotADate) << QDate();
        QTest::newRow("words") << QStringLiteral("next Tuesday") << int(Problem::NotADate)
                               << QDate();
        QTest::newRow("empty") << QString() << int(Problem::NotADate) << QDate();
    }

    void aDateIsCheckedBeforeItIsKept()
    {
        QFETCH(QString, text);
        QFETCH(int, problem);
        QFETCH(QDate, kept);
        open({});
        _state->chooseExamCategory(1);
        _state->setExamDate(text);
        QCOMPARE(_state->examDateProblem(), problem);
        if (!kept.isValid()) {
            QVERIFY(store().savedExamDates.isEmpty());
            QCOMPARE(_state->examDates(), (QStringList{"", ""}));
            return;
        }
        QCOMPARE(store().savedExamDates,
                 (QList<std::pair<qint64, std::optional<QDate>>>{{2, kept}}));
        QCOMPARE(_state->examDateText(), kept.toString(Qt::ISODate));
        // What is stored is read back once it is kept.
        PromisedStore::finishSave(store().examDateSaves.constFirst());
        settle();
        QCOMPARE(store().examDateLoads.size(), 2);
        store().examDateLoads.last().finish({{2, kept}});
        settle();
        QCOMPARE(_state->examDates(), (QStringList{"", kept.toString(Qt::ISODate)}));
        QCOMPARE(_state->examSaveError(), QString());
    }

    // A problem said stays until another date is given or another category chosen.
    void aProblemGoesWithTheNextDate()
    {
        open({});
        _state->setExamDate(QStringLiteral("soon"));
        QCOMPARE(_state->examDateProblem(), int(Problem::NotADate));
        _state->chooseExamCategory(1);
        QCOMPARE(_state->examDateProblem(), int(Problem::None));
        _state->setExamDate(QStringLiteral("soon"));
        _state->setExamDate(QStringLiteral("2031-01-01"));
        QCOMPARE(_state->examDateProblem(), int(Problem::None));
    }

    // Clearing keeps "no date" for the chosen category; a store that refuses the change says
    // why, and the dates shown are those stored.
    void aRefusedChangeIsSaidAndReadBack()
    {
        open({{4, QDate(2030, 6, 30)}});
        QCOMPARE(_state->examDateText(), QStringLiteral("2030-06-30"));
        _state->clearExamDate();
        QCOMPARE(store().savedExamDates,
                 (QList<std::pair<qint64, std::optional<QDate>>>{{4, std::nullopt}}));
        QCOMPARE(_state->examDateText(), QString());
        store().examDateSaves.constFirst()->setException(std::make_exception_ptr(std::runtime_error(
            "the learning records /x/Brainhop.db cannot be written: disk full")));
        store().examDateSaves.constFirst()->finish();
        settle();
        QCOMPARE(
            _state->examSaveError(),
            QStringLiteral("the learning records /x/Brainhop.db cannot be written: disk full"));
        QCOMPARE(store().examDateLoads.size(), 2);
        store().examDateLoads.last().finish({{4, QDate(2030, 6, 30)}});
        settle();
        QCOMPARE(_state->examDateText(), QStringLiteral("2030-06-30"));
    }

    // Categories that cannot be read leave nothing to set an exam date for.
    void noCategoriesNoExamDate()
    {
        place();
        store().categoryLists.constFirst().fail(
            std::make_exception_ptr(std::runtime_error("category.json: not found")));
        store().examDateLoads.constFirst().finish({});
        settle();
        QVERIFY(_state->examCategoryNames().isEmpty());
        QCOMPARE(_state->examCategoryChoice(), -1);
        _state->setExamDate(QStringLiteral("2031-01-01"));
        _state->clearExamDate();
        QVERIFY(store().savedExamDates.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestExamDateSetting)
#include "tst_exam_date_setting.moc"
