// The columns each list's table describes: every column a mode shows has a
// cell and a sort key in that mode's list, whatever header it sits under.

#include "list_columns.h"
#include "list_fixture.h"
#include "list_view.h"
#include "test_main.h"
#include "test_support.h"

#include <QtTest>

#include <memory>

namespace tst_list_columns {

namespace {

// Records whose every shown field differs between the rows of each list,
// so that each column's ascending order is not its descending one.
void addRecords(ListFixture &f)
{
    f.addClass(1, QStringLiteral("Algebra"));
    f.addClass(2, QStringLiteral("biology"));
    // The third assignment is the done one and has no reminder, while the first two share "False"
    // and "7 Days". Across the three rows the Done column still has two values, so turning its
    // sort round changes the order.
    f.addAssignment({1, 1, "2026/03/11", "Essay", "Easy", "01 : 00", "alpha", "False", "A", "7 Days"});
    f.addAssignment({2, 2, "2026/03/12", "Test", "Hard", "03 : 00", "beta", "False", "B", "7 Days"});
    f.addAssignment({3, 1, "2026/03/13", "Quiz", "Average", "02 : 00", "gamma", "True", "C", "None"});
    // Two assignments get a session each, with different times and dates, so the study session
    // list has two rows that no shown order can make look alike.
    f.addSession(1, QStringLiteral("00 : 30"), QStringLiteral("2026/03/05"));
    f.addSession(2, QStringLiteral("01 : 00"), QStringLiteral("2026/03/06"));
    f.addTask({"one", "School", "High", "True", "2026/03/12", "False", "7 Days"});
    f.addTask({"two", "Home", "Low", "True", "2026/03/14", "True", "None"});
    f.addEvent({"Concert", "Party", "9:00 am", "Year", "2026/03/10"});
    f.addEvent({"Dance", "Birthday", "7:00 pm", "Month", "2026/03/11"});
}

// Each row as the texts of all its shown cells, in display order.
QStringList rowTexts(const ModeList &list)
{
    QStringList out;
    for (int p = 1; p <= list.rowCount(); ++p) {
        QStringList cells;
        // Column 0 is left out here as in the test's own loop, so both cover the same columns, 1
        // up to shown - 1.
        for (int k = 1; k < listColumns(list.mode()).shown; ++k) {
            const ListCell c = list.cell(p, k);
            // A check cell holds its state in checked rather than in text, so the state is written
            // as a number to take part in the comparison.
            cells << (c.kind == ListCell::Check ? QString::number(c.checked) : c.text);
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class TestListColumns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void everyShownColumnHasACellAndASortKey_data()
    {
        QTest::addColumn<ViewMode>("mode");
        QTest::addColumn<QString>("range");
        QTest::newRow("Homework") << ViewMode::Homework << "Term";
        QTest::newRow("Study Sessions") << ViewMode::StudySessions << "Term";
        QTest::newRow("Tasks") << ViewMode::Tasks << "All";
        QTest::newRow("Events") << ViewMode::Events << "Month";
        QTest::newRow("Today's Reminders") << ViewMode::Reminders << "Today";
    }
    void everyShownColumnHasACellAndASortKey()
    {
        QFETCH(ViewMode, mode);
        QFETCH(QString, range);
        ListFixture f;
        addRecords(f);
        // The list is declared after the fixture whose store it is given, so it is destroyed
        // first.
        const std::unique_ptr<ModeList> list = makeModeList(mode, f.store);
        const ListChoices choices{QDate(2026, 3, 10), QStringLiteral("All"), range, QStringLiteral("Spring")};
        const ListColumnTable &table = listColumns(mode);
        const int sortHeader = table.defaultSortColumn();
        QVERIFY2(sortHeader >= 1 && sortHeader < table.shown, "the default sort is a shown column");
        for (int k = 1; k < table.shown; ++k) {
            const QString caption = table.columns[size_t(k)].caption;
            // Building again for each column drops the order the previous column's sort left
            // behind.
            list->build(choices);
            // With a single row both directions would give the same texts, and the failure would
            // wrongly be put down to the sort key.
            QVERIFY2(list->rowCount() >= 2, "the records give rows to compare");
            bool filled = false;
            for (int p = 1; p <= list->rowCount(); ++p) {
                const ListCell c = list->cell(p, k);
                // One filled cell in the column is enough, since some rows may have nothing to
                // show there. A check cell counts even when unchecked.
                filled = filled || c.kind == ListCell::Check || !c.text.isEmpty();
            }
            QVERIFY2(filled, qPrintable(caption + QStringLiteral(": no cell")));
            list->sort(k, kSortAscending);
            const QStringList ascending = rowTexts(*list);
            // The descending sort starts from the built order too, not from the ascending result.
            // A column whose sort does nothing then gives the same texts twice, which the last
            // check reports.
            list->build(choices);
            list->sort(k, kSortDescending);
            QVERIFY2(rowTexts(*list) != ascending, qPrintable(caption + QStringLiteral(": no sort key")));
        }
    }
};

BRINDLECOVE_TEST_GUILESS_MAIN(TestListColumns)

} // namespace tst_list_columns
#include "tst_list_columns.moc"
