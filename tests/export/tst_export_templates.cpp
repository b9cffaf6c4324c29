// The page templates shipped in data/exec: what the exports require of them,
// and the pages they give.

#include "calendar_export.h"
#include "export_fixtures.h"
#include "html_export.h"
#include "list_columns.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace tst_export_templates {

namespace {

// A file that cannot be read gives an empty text instead of an error, and the checks on its
// content then fail.
QString templateText(const QString &name)
{
    QFile f(QDir(QStringLiteral(BRINDLECOVE_TEMPLATE_DIR)).filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The tests choose the expected columns and cell class by how these names begin, so a renamed
// template needs a change there too.
const QStringList kListTemplates = {"Homework List Template.html", "Study List Template.html",
                                    "Task List Template.html", "Reminder List Template.html",
                                    "Event List Template.html"};
// The order matters: the tests use index 0 as the homework calendar and index 1 as the one for
// tasks and events.
const QStringList kCalendarTemplates = {"Homework Calendar Template.html",
                                        "Tasks-Events Calendar Template.html"};

} // namespace

class TestExportTemplates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useTestLocale();
        // The maps are needed both to check the order of the placeholders and to render a page.
        InitCalendarExportMaps();
    }

    void everyTemplateDeclaresUtf8_data();
    void everyTemplateDeclaresUtf8();
    void listTemplatesHaveOneMarkerAndOneDateLine_data();
    void listTemplatesHaveOneMarkerAndOneDateLine();
    void listPagesPrintACellUnderEachHeading_data();
    void listPagesPrintACellUnderEachHeading();
    void calendarTemplatesHave303PlaceholdersInMapOrder_data();
    void calendarTemplatesHave303PlaceholdersInMapOrder();
    void calendarPageFillsEveryPlaceholder();
};

// One row for each template, named after its file, so that a failure shows which template is
// wrong.
void TestExportTemplates::everyTemplateDeclaresUtf8_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &n : kListTemplates + kCalendarTemplates)
        QTest::newRow(qPrintable(n)) << n;
}

void TestExportTemplates::everyTemplateDeclaresUtf8()
{
    QFETCH(QString, name);
    const QString text = templateText(name);
    QVERIFY2(!text.isEmpty(), qPrintable(name));
    // The exports write UTF-8, so without this declaration a browser could show accented letters
    // wrongly.
    QVERIFY(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(text.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(text.contains(QStringLiteral("@media print")));
}

void TestExportTemplates::listTemplatesHaveOneMarkerAndOneDateLine_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &n : kListTemplates)
        QTest::newRow(qPrintable(n)) << n;
}

// Works through the template line by line, as an export does: one line marks where the rows go,
// and one ~ takes the date.
void TestExportTemplates::listTemplatesHaveOneMarkerAndOneDateLine()
{
    QFETCH(QString, name);
    const QStringList lines = templateLines(templateText(name));
    int markers = 0, dates = 0;
    for (const QString &line : lines) {
        // The word counts in any case and anywhere in a line, so a template cannot use "insert" in
        // its ordinary text.
        if (line.contains(QStringLiteral("insert"), Qt::CaseInsensitive)) {
            ++markers;
            QVERIFY2(line.trimmed().startsWith(QStringLiteral("<!--")),
                     qPrintable(line)); // harmless in the page
        }
        // Counts characters rather than lines, so two ~ on one line fail as well.
        dates += int(line.count(QLatin1Char('~')));
    }
    QCOMPARE(markers, 1);
    QCOMPARE(dates, 1);
    // The style sheet defines the cell class the rows use, and the head has a
    // column for each cell.
    const int columns =
        name.startsWith(QStringLiteral("Homework")) || name.startsWith(QStringLiteral("Study")) ? 6 : 5;
    // The class that the cells of this list's rows carry. Without a rule for it in the template,
    // the rows would lose their style.
    const QString cls = name.startsWith(QStringLiteral("Homework")) ? QStringLiteral("xl30")
                        : name.startsWith(QStringLiteral("Study"))  ? QStringLiteral("xl28")
                                                                    : QStringLiteral("xl29");
    const QString text = templateText(name);
    QVERIFY(text.contains(QString(QStringLiteral("td.") + cls)));
    // Finds headings written as a plain "<th>"; one with attributes would not be counted.
    QCOMPARE(text.count(QStringLiteral("<th>")), columns);
}

// A list's page prints the columns its table marks for the page, one cell
// under each heading of the template: the template's headings, in order, are
// the column table's.
void TestExportTemplates::listPagesPrintACellUnderEachHeading_data()
{
    QTest::addColumn<ListExport>("kind");
    QTest::addColumn<ViewMode>("mode");
    QTest::newRow("Homework") << ListExport::Homework << ViewMode::Homework;
    QTest::newRow("Study Sessions") << ListExport::StudySessions << ViewMode::StudySessions;
    QTest::newRow("Tasks") << ListExport::Tasks << ViewMode::Tasks;
    QTest::newRow("Events") << ListExport::Events << ViewMode::Events;
    QTest::newRow("Today's Reminders") << ListExport::Reminders << ViewMode::Reminders;
}

// Compares the two lists whole, so a missing, added or moved heading fails, and so does a changed
// word. Otherwise the cells could stand under the wrong headings.
void TestExportTemplates::listPagesPrintACellUnderEachHeading()
{
    QFETCH(ListExport, kind);
    QFETCH(ViewMode, mode);
    const QString text = templateText(listExportSpec(kind).templateName);
    QStringList printed;
    for (const ListColumn &column : listColumns(mode).columns) {
        // Columns shown in the list but not marked for the page have no heading in the template.
        if (column.onPage)
            printed << column.pageHeading;
    }
    QStringList headings;
    static const QRegularExpression th(QStringLiteral("<th>([^<]*)</th>"));
    for (QRegularExpressionMatchIterator m = th.globalMatch(text); m.hasNext();)
        headings << m.next().captured(1);
    QCOMPARE(headings, printed);
}

void TestExportTemplates::calendarTemplatesHave303PlaceholdersInMapOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("homework");
    QTest::newRow("homework") << kCalendarTemplates[0] << true;
    QTest::newRow("tasks and events") << kCalendarTemplates[1] << false;
}

// The k-th placeholder line gets cell map[k], whatever the line looks like. The classes on each
// line therefore have to suit the kind of cell that the map sends there.
void TestExportTemplates::calendarTemplatesHave303PlaceholdersInMapOrder()
{
    QFETCH(QString, name);
    QFETCH(bool, homework);
    const QString text = templateText(name);
    QVERIFY(!text.contains(QStringLiteral("insert"), Qt::CaseInsensitive));
    QStringList placeholders;
    for (const QString &line : templateLines(text)) {
        if (line.contains(QLatin1Char('~')))
            placeholders << line;
    }
    // Counts lines, not ~ characters: a line takes one cell, however many ~ it has.
    QCOMPARE(placeholders.size(), 303);
    // The red class is judged by the cell of the line before, and the first line has none.
    QVERIFY(!placeholders[0].contains(QStringLiteral("xredbg"), Qt::CaseInsensitive));
    const CalendarCellMap &map = homework ? HomeworkCalendarCellMap() : TaskEventCalendarCellMap();
    // Homework has 42 study times, 51 to 92, ahead of its items, so these start at 93.
    const int firstItem = homework ? 93 : 51;
    const int perDay = homework ? 5 : 6;
    for (int k = 0; k < 303; ++k) {
        const int c = map[size_t(k)];
        const QString &line = placeholders[k];
        const bool dayNumber = c >= 9 && c <= 50;
        const bool study = homework && c >= 51 && c <= 92;
        // The last cell of a day: for homework, cell 97 gives (97 - 93) % 5 = 4; for tasks, cell
        // 56 gives (56 - 51) % 6 = 5.
        const bool note = c >= firstItem && (c - firstItem) % perDay == perDay - 1;
        // Day numbers carry the red class, study times the green one, every
        // cell of a day the class that turns it gray.
        QCOMPARE(line.contains(QStringLiteral("xredbg")), dayNumber);
        QCOMPARE(line.contains(QStringLiteral("xgreenbg")), study);
        // Heading and day number cells, below 51, carry no colour, so they must not have one of
        // these classes.
        QCOMPARE(line.contains(QRegularExpression(QStringLiteral("xwhite[1-4]"))), c >= 51);
        if (note)
            QVERIFY2(line.contains(QStringLiteral("class=\"note")), qPrintable(line));
    }
    // Rendering swaps one class name for another, so the style sheet has to define the
    // replacements as well as the names that the lines start with.
    for (const char *cls : {"xredbg", "xblackbg", "xgreenbg", "xwhitebg", "xgray1", "xgray2", "xgray3"})
        QVERIFY2(text.contains(QString(QLatin1Char('.') + QLatin1String(cls))), cls);
    // The fourth gray class is required of the homework template alone.
    if (homework)
        QVERIFY(text.contains(QStringLiteral(".xgray4")));
}

// Joins the shipped template, the map and the cells, which the tests above look at one by one.
void TestExportTemplates::calendarPageFillsEveryPlaceholder()
{
    RecordStore store;
    // The ~ in the description must come out as text and not be filled as a placeholder.
    addTask(store, {.date = QStringLiteral("2024/03/05"), .description = QStringLiteral("Buy ~ paint")});
    CalendarExportInput in;
    for (int g = 0; g < 42; ++g)
        in.CalDates[size_t(g)] = QDate(2024, 2, 25).addDays(g);
    in.dayHeaders = QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    in.ClickedDate = QDate(2024, 3, 5);
    in.today = QDate(2024, 3, 1);
    const QString page = RenderCalendarExport(templateText(kCalendarTemplates[1]), CalendarExport::Tasks,
                                              FillCalendarCells(CalendarExport::Tasks, in, store));
    QCOMPARE(page.count(QLatin1Char('~')), 2); // the task's own, in its tooltip and its link
    QVERIFY(page.contains(QStringLiteral("<h1>March 2024 Task Calendar</h1>")));
    // The grid has days of February and April, which turn gray, and days without open tasks, whose
    // numbers turn black.
    QVERIFY(page.contains(QStringLiteral("xgray1")));
    QVERIFY(page.contains(QStringLiteral("xblackbg")));
    // April 5 is in the grid too, but has no task and so a black number; the one red 5 is March 5.
    QCOMPARE(page.count(QStringLiteral("<span class=\"num xredbg\">5</span>")), 1);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestExportTemplates)

} // namespace tst_export_templates
#include "tst_export_templates.moc"
