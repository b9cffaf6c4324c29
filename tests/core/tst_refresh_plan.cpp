/*
 * Checks which steps a refresh runs, and in which order, for each reason and view mode. A table of
 * expected step codes is compared with the plan from refreshPlan, with what runRefreshPlan calls,
 * and with what RefreshDispatcher calls. RecordingSteps takes the place of the real view and
 * writes down a code per call. Its hooks ask for another refresh while one is running, which shows
 * that the dispatcher queues requests, drops repeats and picks the mode when a queued refresh
 * starts.
 */
#include "refresh_plan.h"
#include "test_main.h"
#include "test_support.h"

#include <QTest>
#include <functional>

// Lets the optional mode be used as a test data column. It has to stand at global scope, before
// the namespace opens.
Q_DECLARE_METATYPE(std::optional<ViewMode>)

namespace tst_refresh_plan {

namespace {

// Records every step as its code; layouts and builders also record the mode
// they were given. Hooks let a step ask for another refresh or switch modes.
class RecordingSteps : public RefreshSteps
{
public:
    // The answer given to the dispatcher when it asks for the mode. Tests change it during a
    // refresh to act as a mode switch, or reset it to act as no mode checked.
    std::optional<ViewMode> mode = ViewMode::Homework;
    QStringList calls;
    QList<ViewMode> listModes; // the mode of every L and B call
    std::function<void()> onDrawCalendar;
    std::function<void()> onBuildList;

    std::optional<ViewMode> currentMode() const override { return mode; }
    void restoreDay() override { calls << QStringLiteral("Y"); }
    void forceMarks() override { calls << QStringLiteral("M"); }
    void today() override { calls << QStringLiteral("D"); }
    void drawCalendar() override
    {
        // The code is recorded before the hook runs, so anything the hook adds comes after this
        // step in the list.
        calls << QStringLiteral("C");
        if (onDrawCalendar)
            onDrawCalendar();
    }
    void layoutList(ViewMode m) override
    {
        calls << QStringLiteral("L");
        listModes << m;
    }
    void buildList(ViewMode m) override
    {
        calls << QStringLiteral("B");
        listModes << m;
        if (onBuildList)
            onBuildList();
    }
    void refreshGPA() override { calls << QStringLiteral("G"); }
    void computeStudyTime() override { calls << QStringLiteral("St"); }
};

// Joins the codes with blanks so that a plan can be compared with a table cell. An empty plan
// gives an empty text.
QString codes(const RefreshPlan &plan)
{
    QStringList out;
    for (RefreshStep step : plan)
        out << refreshStepCode(step);
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestRefreshPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void reasonTextsRoundTrip();
    void modeFromChecks();
    void planCells_data();
    void planCells();
    void dispatcherEndsIdle();
    void refreshAskedDuringRefreshRunsAfterIt();
    void queuedRefreshUsesModeShownWhenItRuns();
    void repeatedRequestQueuedOnce();
};

void TestRefreshPlan::reasonTextsRoundTrip()
{
    // The spelling is not uniform: "Mode Change" has a blank and "ViewChange" has none. Both
    // directions are checked, so a text changed on one side only would fail.
    const QList<QPair<RefreshReason, QString>> texts = {
        {RefreshReason::ModeChange, QStringLiteral("Mode Change")},
        {RefreshReason::ViewChange, QStringLiteral("ViewChange")},
        {RefreshReason::Calendar, QStringLiteral("Calendar")},
        {RefreshReason::StartDayofWeek, QStringLiteral("StartDayofWeek")},
        {RefreshReason::NewRecord, QStringLiteral("NewRecord")},
        {RefreshReason::NewTerm, QStringLiteral("NewTerm")},
        {RefreshReason::Resize, QStringLiteral("Resize")},
        {RefreshReason::None, QStringLiteral("None")},
    };
    for (const auto &[reason, text] : texts) {
        QCOMPARE(refreshReasonText(reason), text);
        QCOMPARE(refreshReasonFromText(text), std::optional<RefreshReason>(reason));
    }
    // Compared exactly: letter case and blanks count.
    QVERIFY(!refreshReasonFromText(QStringLiteral("StartDayOfWeek")));
    QVERIFY(!refreshReasonFromText(QStringLiteral("ModeChange")));
    QVERIFY(!refreshReasonFromText(QStringLiteral("calendar")));
    QVERIFY(!refreshReasonFromText(QString()));
}

void TestRefreshPlan::modeFromChecks()
{
    QCOMPARE(currentModeFromChecks({false, false, false, false, true}), std::optional(ViewMode::Reminders));
    QCOMPARE(currentModeFromChecks({false, false, true, false, false}), std::optional(ViewMode::Tasks));
    // Asked Homework, Study Sessions, Tasks, Events, Today's Reminders: the first wins.
    QCOMPARE(currentModeFromChecks({false, true, false, true, true}), std::optional(ViewMode::StudySessions));
    // No mode checked gives no value rather than a default mode, and a refresh then runs no steps.
    QCOMPARE(currentModeFromChecks({false, false, false, false, false}), std::nullopt);
}

void TestRefreshPlan::planCells_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<std::optional<ViewMode>>("mode");
    QTest::addColumn<QString>("steps");

    // The cells are picked by the numeric value of the mode, so their order must follow ViewMode.
    // An empty cell means that nothing runs, as for NewTerm in Tasks. The order inside a cell
    // matters: "Mode Change" lays out the list before the calendar is drawn, while "ViewChange"
    // does so after it.
    struct Row
    {
        const char *reason;
        const char *cells[kViewModeCount];
    };
    // Homework, Study Sessions, Tasks, Events, Today's Reminders.
    const Row rows[] = {
        {"Mode Change", {"L Y C B G", "L Y C B G", "L Y C B", "L Y C B", "L M D B C St"}},
        {"ViewChange", {"Y C L B", "Y C L B", "Y C L B", "Y C L B", "Y L B C St"}},
        {"Calendar", {"C L B", "C L B", "C L B", "C L B", "M L B C St"}},
        {"StartDayofWeek", {"Y C", "Y C", "Y C", "Y C", "Y C"}},
        {"NewRecord", {"Y C L B G", "Y C L B G", "Y C L B", "Y C L B", "Y L B C St"}},
        {"NewTerm", {"Y C L B G", "Y C L B G", "", "", ""}},
        {"Resize", {"L B", "L B", "L B", "L B", "L B"}},
    };
    // Used only for the row names, such as "NewTerm / Tasks", and picked by the same numeric value
    // as the cells.
    const char *modeNames[] = {"Homework", "StudySessions", "Tasks", "Events", "Reminders"};
    for (const Row &row : rows) {
        for (ViewMode mode : kViewModes) {
            QTest::addRow("%s / %s", row.reason, modeNames[int(mode)])
                << QString::fromLatin1(row.reason) << std::optional<ViewMode>(mode)
                << QString::fromLatin1(row.cells[int(mode)]);
        }
    }
    // These extra rows must all give an empty plan. "None" is a known reason that has no steps,
    // while the three before it are not reasons at all.
    QTest::newRow("unknown reason") << QStringLiteral("Redraw") << std::optional(ViewMode::Homework) << QString();
    QTest::newRow("reason in other case") << QStringLiteral("startdayofweek") << std::optional(ViewMode::Tasks)
                                          << QString();
    QTest::newRow("empty reason") << QString() << std::optional(ViewMode::Events) << QString();
    QTest::newRow("None") << QStringLiteral("None") << std::optional(ViewMode::Homework) << QString();
    QTest::newRow("no mode checked") << QStringLiteral("Mode Change") << std::optional<ViewMode>() << QString();
}

// Holds three layers against the same cell: the plan itself, the executor that runs a given plan,
// and the dispatcher that finds reason and mode on its own.
void TestRefreshPlan::planCells()
{
    QFETCH(QString, reason);
    QFETCH(std::optional<ViewMode>, mode);
    QFETCH(QString, steps);

    const RefreshPlan plan = refreshPlan(reason, mode);
    QCOMPARE(codes(plan), steps);

    // The executor runs the cell left to right with the mode's layout and list.
    if (mode) {
        // The executor needs a definite mode, so the row without one skips this part. It still
        // reaches the dispatcher below, which must then run nothing.
        RecordingSteps fake;
        fake.mode = mode;
        runRefreshPlan(plan, *mode, fake);
        QCOMPARE(fake.calls.join(QLatin1Char(' ')), steps);
        for (ViewMode listMode : fake.listModes)
            QCOMPARE(listMode, *mode);
    }

    // The dispatcher runs the same steps and ends idle.
    if (const std::optional<RefreshReason> known = refreshReasonFromText(reason)) {
        // A fresh recorder, so the calls of the executor are not counted again. Texts that are not
        // a reason have no value to pass and skip this part.
        RecordingSteps fake;
        fake.mode = mode;
        RefreshDispatcher dispatcher(fake);
        dispatcher.RefreshView(*known);
        QCOMPARE(fake.calls.join(QLatin1Char(' ')), steps);
        QCOMPARE(dispatcher.reason(), RefreshReason::None);
        QVERIFY(!dispatcher.isRunning());
    }
}

void TestRefreshPlan::dispatcherEndsIdle()
{
    RecordingSteps fake;
    RefreshDispatcher dispatcher(fake);
    QCOMPARE(dispatcher.reason(), RefreshReason::None);

    RefreshReason seenDuring = RefreshReason::None;
    // Starting from None, the variable can only become NewRecord if the hook runs and the
    // dispatcher already shows its reason by then.
    fake.onDrawCalendar = [&] { seenDuring = dispatcher.reason(); };
    dispatcher.RefreshView(RefreshReason::NewRecord);
    QCOMPARE(seenDuring, RefreshReason::NewRecord); // `RefreshReason` while it runs
    QCOMPARE(dispatcher.reason(), RefreshReason::None);

    // No mode checked: nothing runs, and the dispatcher is idle again.
    fake.mode.reset();
    fake.calls.clear();
    dispatcher.RefreshView(RefreshReason::ModeChange);
    QVERIFY(fake.calls.isEmpty());
    QCOMPARE(dispatcher.reason(), RefreshReason::None);
}

void TestRefreshPlan::refreshAskedDuringRefreshRunsAfterIt()
{
    // A calendar click handled while the calendar draws must not start a
    // second refresh in the middle of the first.
    RecordingSteps fake;
    RefreshDispatcher dispatcher(fake);
    // The queued Calendar refresh draws the calendar as well and calls this hook again. Without
    // the flag it would ask for one more refresh each time and never end.
    bool asked = false;
    fake.onDrawCalendar = [&] {
        if (!asked) {
            asked = true;
            fake.calls << QStringLiteral("|ask|");
            dispatcher.RefreshView(RefreshReason::Calendar);
            QCOMPARE(dispatcher.pendingCount(), 1);
        }
    };
    dispatcher.RefreshView(RefreshReason::NewRecord);
    // NewRecord in Homework is "Y C L B G" and Calendar is "C L B". The marker after the first C
    // shows when the request came, and the first refresh still finishes before the second begins.
    QCOMPARE(fake.calls.join(QLatin1Char(' ')), QStringLiteral("Y C |ask| L B G C L B"));
    QCOMPARE(dispatcher.reason(), RefreshReason::None);
    QCOMPARE(dispatcher.pendingCount(), 0);
}

void TestRefreshPlan::queuedRefreshUsesModeShownWhenItRuns()
{
    // A mode switch that lands while Homework draws: its "Mode Change" runs
    // afterwards, entirely in the new mode's layout and rows.
    RecordingSteps fake;
    RefreshDispatcher dispatcher(fake);
    bool switched = false;
    fake.onBuildList = [&] {
        if (!switched) {
            switched = true;
            fake.mode = ViewMode::Tasks;
            dispatcher.RefreshView(RefreshReason::ModeChange);
        }
    };
    dispatcher.RefreshView(RefreshReason::ViewChange);
    // ViewChange in Homework gives "Y C L B", then the queued "Mode Change" in Tasks gives "L Y C
    // B". With the mode taken at the wrong moment, the second part would end in G, as it does for
    // Homework.
    QCOMPARE(fake.calls.join(QLatin1Char(' ')), QStringLiteral("Y C L B L Y C B"));
    const QList<ViewMode> expected = {ViewMode::Homework, ViewMode::Homework, ViewMode::Tasks, ViewMode::Tasks};
    QCOMPARE(fake.listModes, expected);
}

// Two equal requests waiting together are run once, and different ones keep the order in which
// they were asked: Calendar "C L B", Resize "L B", StartDayofWeek "Y C".
void TestRefreshPlan::repeatedRequestQueuedOnce()
{
    RecordingSteps fake;
    RefreshDispatcher dispatcher(fake);
    bool asked = false;
    fake.onDrawCalendar = [&] {
        if (!asked) {
            asked = true;
            dispatcher.RefreshView(RefreshReason::Resize);
            dispatcher.RefreshView(RefreshReason::Resize);
            dispatcher.RefreshView(RefreshReason::StartDayofWeek);
        }
    };
    dispatcher.RefreshView(RefreshReason::Calendar);
    QCOMPARE(fake.calls.join(QLatin1Char(' ')), QStringLiteral("C L B L B Y C"));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestRefreshPlan)

} // namespace tst_refresh_plan
#include "tst_refresh_plan.moc"
