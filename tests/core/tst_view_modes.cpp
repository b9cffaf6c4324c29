/*
 * Checks the fixed tables that describe the five view modes and the switch that moves between
 * them. The table tests compare captions, menus, tiles and summary rows with literal values. The
 * switch tests drive one ModeSwitch through its call order: InitViewSelections, then beginSwitch
 * or chooseMode, then finishSwitch. Each switch is handed the texts the two boxes show in the mode
 * being left, saves them under that mode, and returns a plan with the choices, tint and sort for
 * the mode being entered.
 */
#include "test_main.h"
#include "test_support.h"
#include "view_modes.h"

#include <QTest>

// Lets the enums travel in a QVariant, which QFETCH, QTEST and the data columns rely on. The macro
// specialises a Qt template, so these lines have to stay outside the namespace below.
Q_DECLARE_METATYPE(ViewMode)
Q_DECLARE_METATYPE(SidePanel)
Q_DECLARE_METATYPE(TileControl)

namespace tst_view_modes {

// The header each list sorts on after a switch, by mode, as the lists give
// them to the main window's switch.
const ModeSwitch::DefaultSorts kDefaultSorts = {7, 6, 5, 3, 5};

class TestViewModes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void modeTables_data();
    void modeTables();
    void summaryRows();
    void viewPanelTint_data();
    void viewPanelTint();
    void firstSwitchSavesNothing();
    void switchAwayAndBackRestoresChoices();
    void everyModeRemembersItsOwnChoices();
    void choosingShownModeDoesNothing();
    void comboClicks();
};

void TestViewModes::modeTables_data()
{
    QTest::addColumn<ViewMode>("mode");
    QTest::addColumn<QStringList>("listItems");
    QTest::addColumn<QString>("listDefault");
    QTest::addColumn<QStringList>("rangeItems");
    QTest::addColumn<QString>("rangeDefault");
    QTest::addColumn<QString>("enabledEdit"); // C lassSchedule, A ssignment, T ask, E vent
    QTest::addColumn<QString>("exportCalendar");
    QTest::addColumn<QString>("exportList");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<TileControl>("front");
    QTest::addColumn<QString>("tilesShown"); // A, T, E, S(tudy picture), R(eminder picture)
    QTest::addColumn<SidePanel>("sidePanel");
    QTest::addColumn<bool>("picLock");
    QTest::addColumn<QString>("menuName");

    QTest::newRow("Homework") << ViewMode::Homework << QStringList{"All", "Done", "Not Done"} << "All"
                              << QStringList{"Day", "Term"} << "Term" << "CA" << "Homework Calendar..."
                              << "This Assignment List..." << "Homework Mode" << TileControl::ButtonNewAssignment
                              << "A" << SidePanel::PictureBoxTerm << false << "MenuHomework";
    // The edit and tile columns are independent: no edit entry is enabled here, yet the assignment
    // tile is shown along with the study picture, which is the one in front.
    QTest::newRow("Study Sessions") << ViewMode::StudySessions << QStringList{"All"} << "All"
                                    << QStringList{"Day", "Term"} << "Term" << "" << "Homework Calendar..."
                                    << "This Study List..." << "Study Session Mode"
                                    << TileControl::PictureBoxStudySessions << "AS" << SidePanel::PictureBoxTerm
                                    << false << "MenuStudySessions";
    QTest::newRow("Tasks") << ViewMode::Tasks << QStringList{"All", "Done", "Not Done"} << "All"
                           << QStringList{"Day", "All", "With Date", "Without Date"} << "All" << "T"
                           << "Task Calendar..." << "This Task List..." << "Task Mode"
                           << TileControl::ButtonNewTask << "T" << SidePanel::None << false << "MenuTasks";
    QTest::newRow("Events") << ViewMode::Events << QStringList{"All", "Classes", "Other Events"} << "All"
                            << QStringList{"Day", "Week", "Month", "Year"} << "Month" << "E" << "Event Calendar..."
                            << "This Event List..." << "Event Mode" << TileControl::ButtonNewEvent << "E"
                            << SidePanel::None << false << "MenuEvents";
    // The one row with picLock true, and the one whose range box has a single item.
    QTest::newRow("Today's Reminders") << ViewMode::Reminders << QStringList{"All", "Homework", "Tasks", "Events"}
                                       << "All" << QStringList{"Today"} << "Today" << "" << "Homework Calendar..."
                                       << "This Reminder List..." << "Today's Reminders"
                                       << TileControl::PictureBoxReminders << "R" << SidePanel::PictureBoxStudyTime
                                       << true << "MenuReminders";
}

void TestViewModes::modeTables()
{
    QFETCH(ViewMode, mode);
    const ModeTable &t = modeTable(mode);
    QCOMPARE(t.mode, mode);
    QTEST(t.listItems, "listItems");
    QTEST(t.listDefault, "listDefault");
    QTEST(t.rangeItems, "rangeItems");
    QTEST(t.rangeDefault, "rangeDefault");
    // The defaults are items of their boxes.
    QVERIFY(t.listItems.contains(t.listDefault));
    QVERIFY(t.rangeItems.contains(t.rangeDefault));

    // The four flags are folded into one string in the fixed order C, A, T, E, so a failure prints
    // the whole set; Homework gives CA.
    QString edit;
    if (t.editMenu.MenuClassSchedule)
        edit += QLatin1Char('C');
    if (t.editMenu.MenuNewAssignment)
        edit += QLatin1Char('A');
    if (t.editMenu.MenuNewTask)
        edit += QLatin1Char('T');
    if (t.editMenu.MenuNewEvent)
        edit += QLatin1Char('E');
    QTEST(edit, "enabledEdit");

    QTEST(t.exportCalendarCaption, "exportCalendar");
    QTEST(t.exportListCaption, "exportList");
    QTEST(t.statusText, "statusText");
    QTEST(t.frontTile, "front");

    // Letters are picked by tile index, so their order has to follow the TileControl values, with
    // one letter for each of the kTileControlCount tiles. Study Sessions shows tiles 0 and 3,
    // which gives AS.
    QString shown;
    const char letters[] = "ATESR";
    for (int i = 0; i < kTileControlCount; ++i) {
        if (t.tileShown[size_t(i)])
            shown += QLatin1Char(letters[i]);
    }
    QTEST(shown, "tilesShown");
    // The front tile must be one of the shown tiles, which also ties the enum's values to the
    // indexes of tileShown.
    QVERIFY(t.tileShown[size_t(t.frontTile)]);
    QTEST(t.sidePanel, "sidePanel");
    QTEST(t.picLockShown, "picLock");
    QTEST(t.menuName, "menuName");
    // True for Homework alone, so the expected value comes from the mode and needs no column.
    QCOMPARE(t.showsViewMenus, mode == ViewMode::Homework);
}

void TestViewModes::summaryRows()
{
    // Label, label top, caption, box, box top for every row of every mode.
    const auto rows = [](ViewMode mode) {
        // One string per row, in table order, so that a missing, extra or swapped row fails as
        // well as a wrong number.
        QStringList out;
        for (const SummaryRow &r : modeTable(mode).summaryRows)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(int(r.label))
                       .arg(r.labelTop)
                       .arg(r.caption)
                       .arg(int(r.box))
                       .arg(r.boxTop);
        return out;
    };
    // The first string reads: label 0 at top 990, its caption, box 0 at top 930. In each row of
    // all five modes the box top is 60 less than the label top.
    QCOMPARE(rows(ViewMode::Homework),
             QStringList({"0 990 Total Assignments: 0 930", "1 1380 Unfinished Assignments: 1 1320",
                          "2 1770 Time Left: 2 1710"}));
    // Modes with two rows use labels 0 and 2 and skip label 1, at tops 1230 and 1650. Box numbers
    // run on from mode to mode, from 0 in Homework to 11 in Reminders.
    QCOMPARE(rows(ViewMode::StudySessions), QStringList({"0 1230 Study Sessions: 3 1170", "2 1650 Study Time: 4 1590"}));
    QCOMPARE(rows(ViewMode::Tasks), QStringList({"0 1230 Total Tasks: 5 1170", "2 1650 Unfinished Tasks: 6 1590"}));
    QCOMPARE(rows(ViewMode::Events), QStringList({"0 1230 Classes: 7 1170", "2 1650 Other Events: 8 1590"}));
    QCOMPARE(rows(ViewMode::Reminders),
             QStringList({"0 990 Assignments: 9 930", "1 1380 Tasks: 10 1320", "2 1770 Events: 11 1710"}));

    // The answer follows label 1: Homework and Reminders have a row for it and do not hide it,
    // Tasks and Events have none and do.
    QVERIFY(!modeTable(ViewMode::Homework).hidesFinishedLabel());
    QVERIFY(!modeTable(ViewMode::Reminders).hidesFinishedLabel());
    QVERIFY(modeTable(ViewMode::Tasks).hidesFinishedLabel());
    QVERIFY(modeTable(ViewMode::Events).showsBox(SummaryBox::TextBoxOtherEvents));
    QVERIFY(!modeTable(ViewMode::Events).showsBox(SummaryBox::TextBoxTotalTasks));

    // Every one of the twelve boxes belongs to exactly one mode.
    for (int b = 0; b < kSummaryBoxCount; ++b) {
        // Counting the owners catches both faults: a box that no mode shows gives 0, a box shared
        // by two modes gives 2. The cast needs the SummaryBox values to run from 0 without gaps.
        int owners = 0;
        for (ViewMode mode : kViewModes)
            owners += modeTable(mode).showsBox(SummaryBox(b)) ? 1 : 0;
        QCOMPARE(owners, 1);
    }
    // The mode bar, left to right from Today's Reminders.
    QCOMPARE(modeTable(ViewMode::Reminders).modeBar.left, 120);
    QCOMPARE(modeTable(ViewMode::Events).modeBar.left, 2520);
    QCOMPARE(modeTable(ViewMode::StudySessions).modeBar.toolTip, QStringLiteral(" Study Sessions "));
    QCOMPARE(modeTable(ViewMode::StudySessions).modeBar.stashDown, QStringLiteral("picStashSessionsDown"));
}

void TestViewModes::viewPanelTint_data()
{
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QString>("tint"); // empty: unchanged

    // Items of different modes can share a tint, as Done, Other Events and Events do, because the
    // tint depends on the text alone and not on the mode.
    QTest::newRow("All") << "All" << "&HF0E8E2";
    QTest::newRow("Done") << "Done" << "&HE2F7E1";
    QTest::newRow("Other Events") << "Other Events" << "&HE2F7E1";
    QTest::newRow("Events") << "Events" << "&HE2F7E1";
    QTest::newRow("Not Done") << "Not Done" << "&HE5E5FF";
    QTest::newRow("Homework") << "Homework" << "&HE5E5FF";
    QTest::newRow("Classes") << "Classes" << "&HD7EBFA";
    QTest::newRow("Tasks") << "Tasks" << "&HD7EBFA";
    // The match is exact, so a text that differs just in case gives no tint.
    QTest::newRow("other case unchanged") << "done" << "";
    QTest::newRow("range text unchanged") << "Term" << "";
    QTest::newRow("empty unchanged") << "" << "";
}

void TestViewModes::viewPanelTint()
{
    QFETCH(QString, listText);
    QFETCH(QString, tint);
    // The leading :: is needed, since inside this class the plain name finds the test slot itself.
    // No tint becomes a null string, which QString treats as equal to the empty one in the data
    // row.
    QCOMPARE(::viewPanelTint(listText).value_or(QString()), tint);
}

void TestViewModes::firstSwitchSavesNothing()
{
    ModeSwitch modes(kDefaultSorts);
    modes.InitViewSelections();
    QVERIFY(modes.FirstModeSwitch());
    QCOMPARE(modes.mode(), std::optional(ViewMode::Homework)); // designed checked

    // Start-up: SetHomeworkMode with empty boxes, although Homework is checked.
    const ModeSwitchPlan plan = modes.beginSwitch(ViewMode::Homework, QString(), QString());
    // The flag stays on from beginSwitch until finishSwitch, so each switch has to be closed
    // before the boxes react again.
    QVERIFY(modes.ModeSwitching());
    modes.finishSwitch();
    QVERIFY(!modes.ModeSwitching());
    // Had this switch saved, the two empty texts would have replaced Homework's defaults, and the
    // restored pair below would be empty instead of All and Term.
    QVERIFY(!plan.saved);
    QVERIFY(!modes.FirstModeSwitch());
    QCOMPARE(plan.restored, (ViewSelection{"All", "Term"}));
    QCOMPARE(modes.selections()[ViewMode::Homework], (ViewSelection{"All", "Term"}));
    QCOMPARE(plan.tint, std::optional<QString>(kColorPaleBlue));
    // 7 is the Homework entry of kDefaultSorts, and 1 is the direction that a switch sets.
    QCOMPARE(plan.SortColumn, 7);
    QCOMPARE(plan.SortDirection, 1);
    // Compares addresses: the plan points at the shared table rather than holding a copy.
    QCOMPARE(plan.table, &modeTable(ViewMode::Homework));
}

void TestViewModes::switchAwayAndBackRestoresChoices()
{
    ModeSwitch modes(kDefaultSorts);
    modes.InitViewSelections();
    modes.beginSwitch(ViewMode::Homework, QString(), QString());
    modes.finishSwitch();

    // The user picks Not Done / Day and sorts on another column, descending.
    modes.setSort(3, 2);

    // The two texts belong to Homework, the mode being left, and are stored there. Tasks then gets
    // its own defaults, All and All, and its default sort column 5 replaces the 3 set above.
    std::optional<ModeSwitchPlan> toTasks = modes.chooseMode(ViewMode::Tasks, "Not Done", "Day");
    QVERIFY(toTasks);
    modes.finishSwitch();
    QVERIFY(toTasks->saved);
    QCOMPARE(toTasks->from, std::optional(ViewMode::Homework));
    QCOMPARE(toTasks->restored, (ViewSelection{"All", "All"}));
    QCOMPARE(modes.SortColumn(), 5);
    QCOMPARE(modes.SortDirection(), 1);
    QCOMPARE(modes.mode(), std::optional(ViewMode::Tasks));

    // All and All are what the boxes show in Tasks, so they are saved for Tasks and do not touch
    // the pair stored for Homework.
    std::optional<ModeSwitchPlan> back = modes.chooseMode(ViewMode::Homework, "All", "All");
    QVERIFY(back);
    modes.finishSwitch();
    QCOMPARE(back->restored, (ViewSelection{"Not Done", "Day"}));
    QCOMPARE(back->tint, std::optional<QString>(kColorPaleRed));
    // Sorting is not remembered as the box choices are: Homework returns to column 7, direction 1,
    // and not to the 3 and 2 set before leaving it.
    QCOMPARE(back->SortColumn, 7);
    QCOMPARE(back->SortDirection, 1);
    QCOMPARE(modes.SortColumn(), 7);
    QCOMPARE(modes.SortDirection(), 1);
}

void TestViewModes::everyModeRemembersItsOwnChoices()
{
    ModeSwitch modes(kDefaultSorts);
    modes.InitViewSelections();
    modes.beginSwitch(ViewMode::Homework, QString(), QString());
    modes.finishSwitch();

    // Go round all modes, leaving each with a choice of its own.
    const QList<QPair<ViewMode, ViewSelection>> made = {
        {ViewMode::Homework, {"Done", "Day"}},
        {ViewMode::StudySessions, {"All", "Day"}},
        {ViewMode::Tasks, {"Not Done", "Without Date"}},
        {ViewMode::Events, {"Classes", "Year"}},
        {ViewMode::Reminders, {"Tasks", "Today"}},
    };
    for (int i = 0; i < made.size(); ++i) {
        // The remainder closes the circle: at i = 4 the next index is 5 % 5 = 0, so the last
        // switch leaves Reminders for Homework and saves the Reminders pair too. The texts passed
        // are those of entry i, the mode being left.
        const ViewMode next = made[(i + 1) % made.size()].first;
        QVERIFY(modes.chooseMode(next, made[i].second.list, made[i].second.range));
        modes.finishSwitch();
    }
    // Back in Homework; every mode holds what was chosen in it.
    for (const auto &[mode, selection] : made)
        QCOMPARE(modes.selections()[mode], selection);

    // The sort default of each mode entered; the boxes show what was restored.
    ViewSelection shown = modes.selections()[ViewMode::Homework];
    // None of these modes is the one shown when its turn comes; choosing the shown mode would
    // return no plan, and the dereference below needs one.
    for (ViewMode mode : {ViewMode::Events, ViewMode::Reminders, ViewMode::StudySessions}) {
        const ModeSwitchPlan plan = *modes.chooseMode(mode, shown.list, shown.range);
        modes.finishSwitch();
        QCOMPARE(plan.SortColumn, kDefaultSorts[size_t(mode)]);
        // Indexing by mode works because made lists its entries in the order of the ViewMode
        // values.
        QCOMPARE(plan.restored, made[int(mode)].second);
        // The next switch saves these texts under the mode it leaves. If shown kept the Homework
        // pair, Done and Day would be stored for Events when Reminders is entered.
        shown = plan.restored;
    }
    QCOMPARE(modes.selections()[ViewMode::Reminders], (ViewSelection{"Tasks", "Today"}));

    // A new run starts from the defaults.
    modes.InitViewSelections();
    // InitViewSelections discards the remembered choices, here Classes and Year for Events, and
    // makes the next switch count as the first again.
    QVERIFY(modes.FirstModeSwitch());
    QCOMPARE(modes.selections()[ViewMode::Events], (ViewSelection{"All", "Month"}));
}

void TestViewModes::choosingShownModeDoesNothing()
{
    ModeSwitch modes(kDefaultSorts);
    modes.InitViewSelections();
    modes.beginSwitch(ViewMode::Homework, QString(), QString());
    modes.finishSwitch();
    QVERIFY(modes.chooseMode(ViewMode::Events, "All", "Term"));
    modes.finishSwitch();
    // Differs from the Events default of column 3, direction 1, so a sort reset by the call below
    // would show.
    modes.setSort(1, 2);

    // An empty result means that no switch was begun, so there is nothing to finish: the switching
    // flag stays off, and Classes and Week are dropped.
    QVERIFY(!modes.chooseMode(ViewMode::Events, "Classes", "Week"));
    QVERIFY(!modes.ModeSwitching());
    QCOMPARE(modes.SortColumn(), 1);
    QCOMPARE(modes.SortDirection(), 2);
    // Nothing was saved: Events still remembers its default.
    QCOMPARE(modes.selections()[ViewMode::Events], (ViewSelection{"All", "Month"}));
}

void TestViewModes::comboClicks()
{
    ModeSwitch modes(kDefaultSorts);
    modes.InitViewSelections();

    // While a switch fills the boxes, their clicks do nothing.
    modes.beginSwitch(ViewMode::Homework, QString(), QString());
    // Done has a tint of its own, so the empty tint here comes from the running switch and not
    // from the text.
    ComboClickOutcome during = modes.ComboList_Click("Done", RefreshReason::None);
    QVERIFY(!during.tint);
    QVERIFY(!during.refresh);
    QVERIFY(!modes.ComboDateRange_Click(RefreshReason::None).refresh);
    modes.finishSwitch();

    // Homework is still the mode although Classes is an item of the Events list: the click is
    // judged by its text, without a check against the mode's items.
    ComboClickOutcome list = modes.ComboList_Click("Classes", RefreshReason::None);
    QCOMPARE(list.tint, std::optional<QString>(kColorPaleGold));
    QVERIFY(list.refresh);

    // Asked while a redraw runs: the List click still retints, neither redraws.
    list = modes.ComboList_Click("Done", RefreshReason::Calendar);
    QCOMPARE(list.tint, std::optional<QString>(kColorPaleGreen));
    QVERIFY(!list.refresh);
    ComboClickOutcome range = modes.ComboDateRange_Click(RefreshReason::Calendar);
    QVERIFY(!range.tint);
    QVERIFY(!range.refresh);

    // Same call without a redraw running: now the refresh is asked for.
    range = modes.ComboDateRange_Click(RefreshReason::None);
    QVERIFY(!range.tint); // a Range choice never changes the tint
    QVERIFY(range.refresh);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestViewModes)

} // namespace tst_view_modes
#include "tst_view_modes.moc"
