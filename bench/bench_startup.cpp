// The planner's start without a display: the real main window, offscreen, on
// a drive at the data limit (benchdata::generateBusyTerm) and on an empty
// drive, from its construction and Form_Load through the first refresh and
// the first paint of Homework mode, as Startup::run does it. Then one
// refresh of each mode at the limit (list, summary boxes, calendar marks,
// grade point averages or study time, as the mode shows them), also with a
// screen reader listening, and the commands a user feels: a mode switch, a calendar arrow, a header sort, and
// opening an editor for a record at the limit.
// Each figure is printed beside the floor of reading the seven record files.
//
// Run by hand: build/bench/bench_startup

#include "record_data_generator.h"

#include "accessibility.h"
#include "accessible_events.h"
#include "calendar_box.h"

#include "counting_messages.h"
#include "frm_assignment.h"
#include "frm_event.h"
#include "frm_main.h"
#include "frm_task.h"
#include "homework_forms.h"
#include "list_view.h"
#include "look/drawing_surface.h"
#include "planner_forms.h"
#include "services/message_service.h"
#include "values/clock.h"

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <memory>

namespace {

benchdata::CountingMessages g_messages;

// A drive tree as the launcher makes it.
struct Drive
{
    QTemporaryDir root;
    U3Environment env;

    Drive()
    {
        env.hostExecPath = root.filePath(QStringLiteral("host"));
        env.devicePath = root.filePath(QStringLiteral("device"));
        env.deviceExecPath = root.filePath(QStringLiteral("device/exec"));
        env.deviceDocumentPath = root.filePath(QStringLiteral("device/documents"));
        for (const QString &path : {env.hostExecPath, env.deviceExecPath, dataPath()})
            QDir().mkpath(path);
    }
    QString dataPath() const { return QDir(env.deviceDocumentPath).filePath(QStringLiteral("Brindlecove/Data")); }
};

Drive *g_busy = nullptr;
Drive *g_empty = nullptr;
double g_floorMs = 0; // the raw read of the drive at the limit

// The floor: the seven files of a drive read in one go each into one
// buffer, as the loaders read them.
qint64 rawRead(const Drive &drive)
{
    static QByteArray buffer;
    qint64 total = 0;
    for (const QFileInfo &info : QDir(drive.dataPath()).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        if (buffer.capacity() < f.size())
            buffer = QByteArray(f.size(), Qt::Uninitialized);
        buffer.resize(f.size());
        total += f.read(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    return total;
}

double rawReadMs(const Drive &drive)
{
    rawRead(drive); // into the page cache
    double best = 1e9;
    for (int k = 0; k < 5; ++k) {
        QElapsedTimer t;
        t.start();
        rawRead(drive);
        best = qMin(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// What Startup::run does once the checks passed, without the splash: the
// window made and loaded, shown and painted.
std::unique_ptr<frmMain> startPlanner(const Drive &drive, bool shortcuts = true)
{
    auto window = std::make_unique<frmMain>(drive.env, 4242);
    window->setStartShortcuts(shortcuts);
    if (!window->Form_Load())
        return nullptr;
    window->show();
    window->repaint();
    return window;
}

// The ratio of a benchmark's time per iteration to the raw read at the limit.
void setRatio(benchmark::State &state, double perItemMs)
{
    state.counters["x_raw_read"] = perItemMs / g_floorMs;
}

// `shortcuts` false: the start without its shortcuts (the note index read
// again for the term, the term's own redraw), as a later change of term
// loads and draws; the same run's figure to compare with.
void BM_Startup(benchmark::State &state, Drive *const *drive, bool shortcuts)
{
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        std::unique_ptr<frmMain> window = startPlanner(**drive, shortcuts);
        const double ms = t.nsecsElapsed() / 1e6;
        totalMs += ms;
        state.SetIterationTime(ms / 1e3);
        if (!window) {
            state.SkipWithError("the load failed");
            break;
        }
    }
    setRatio(state, totalMs / double(state.iterations()));
}

// One planner at the limit, kept for the refresh benchmarks.
std::unique_ptr<frmMain> g_planner;
frmMain &busyPlanner()
{
    if (!g_planner)
        g_planner = startPlanner(*g_busy);
    return *g_planner;
}

// Runs `step` once per iteration and reports its time and ratio; `after`
// runs after each step, untimed.
template <typename F, typename G = void (*)()>
void timed(benchmark::State &state, F &&step, int perIteration = 1, G &&after = [] {})
{
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        step();
        const double ms = t.nsecsElapsed() / 1e6;
        totalMs += ms;
        state.SetIterationTime(ms / 1e3 / perIteration);
        after();
    }
    setRatio(state, totalMs / double(state.iterations()) / perIteration);
}

void showMode(frmMain &w, ViewMode m)
{
    if (w.mode() != m)
        w.modeCommand(m);
}

// One "NewRecord" refresh (what every saved edit asks for) of the mode, and
// the paint that shows it.
void BM_Refresh(benchmark::State &state)
{
    frmMain &w = busyPlanner();
    const ViewMode m = ViewMode(state.range(0));
    showMode(w, m);
    timed(state, [&] {
        w.RefreshView(RefreshReason::NewRecord);
        w.repaint();
    });
    state.SetLabel(QStringLiteral("%1 rows").arg(w.ItemCount).toStdString());
}

// What a screen reader reads again after a table of the window was reset:
// its size and the cells of its first `rows` rows.
void readTable(QAccessibleInterface *iface, int rows)
{
    QAccessibleTableInterface *table = iface ? iface->tableInterface() : nullptr;
    if (!table)
        return;
    const int last = qMin(rows, table->rowCount());
    for (int r = 0; r < last; ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (QAccessibleInterface *cell = table->cellAt(r, c))
                benchmark::DoNotOptimize(cell->text(QAccessible::Name).size());
        }
    }
}

// BM_Refresh with a screen reader listening: accessibility active, every
// event taken, and after each refresh (untimed) the list's rows in view and
// the calendar's days read as a reader reads them after a reset.
void BM_RefreshWithReader(benchmark::State &state)
{
    frmMain &w = busyPlanner();
    const ViewMode m = ViewMode(state.range(0));
    showMode(w, m);
    AccessibleEvents reader;
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(w.picGrid);
    QAccessibleInterface *calendar = QAccessible::queryAccessibleInterface(w.picCalendar);
    timed(
        state,
        [&] {
            w.RefreshView(RefreshReason::NewRecord);
            w.repaint();
        },
        1,
        [&] {
            readTable(grid, w.VisibleRowCount);
            readTable(calendar, 6);
            reader.clear();
        });
    state.SetLabel(QStringLiteral("%1 rows").arg(w.ItemCount).toStdString());
}

// The same after one record of the mode's list changed, so that facts kept
// since the last refresh must be read again.
void BM_RefreshAfterEdit(benchmark::State &state)
{
    frmMain &w = busyPlanner();
    const ViewMode m = ViewMode(state.range(0));
    showMode(w, m);
    int k = 0;
    double totalMs = 0;
    for (auto _ : state) {
        ++k;
        switch (m) {
        case ViewMode::Homework:
        case ViewMode::StudySessions:
            w.store.assignments.AssignmentDone.replace(1 + k % 100, k % 2 ? kTrueText : kFalseText);
            break;
        case ViewMode::Tasks:
        case ViewMode::Reminders:
            w.store.tasks.TaskDone.replace(1 + k % 100, k % 2 ? kTrueText : kFalseText);
            break;
        case ViewMode::Events:
            w.store.events.EventReminder.replace(1 + k % 100, k % 2 ? QStringLiteral("1 Day")
                                                                   : QStringLiteral("None"));
            break;
        }
        QElapsedTimer t;
        t.start();
        w.RefreshView(RefreshReason::NewRecord);
        w.repaint();
        const double ms = t.nsecsElapsed() / 1e6;
        totalMs += ms;
        state.SetIterationTime(ms / 1e3);
    }
    setRatio(state, totalMs / double(state.iterations()));
}

// A mode switch to the mode and back to Homework, per iteration two
// switches; the figure is per switch.
void BM_ModeSwitch(benchmark::State &state)
{
    frmMain &w = busyPlanner();
    const ViewMode m = ViewMode(state.range(0));
    showMode(w, ViewMode::Homework);
    timed(
        state,
        [&] {
            w.modeCommand(m);
            w.repaint();
            w.modeCommand(ViewMode::Homework);
            w.repaint();
        },
        2);
}

// The calendar's month arrow, up then down.
void BM_CalendarArrow(benchmark::State &state)
{
    frmMain &w = busyPlanner();
    showMode(w, ViewMode(state.range(0)));
    timed(
        state,
        [&] {
            for (CalendarArrow arrow : {CalendarArrow::MonthUp, CalendarArrow::MonthDown}) {
                w.mainCalendar().arrowMouseDown(arrow);
                w.mainCalendar().arrowMouseUp(arrow);
                w.repaint();
            }
        },
        2);
}

// A click on a column header: the list sorted by that column, then back.
void BM_HeaderSort(benchmark::State &state)
{
    frmMain &w = busyPlanner();
    showMode(w, ViewMode(state.range(0)));
    timed(state, [&] {
        w.listView().picColHeader_Click(int(state.range(1)));
        w.repaint();
    });
}

// The editors as the program's dialog services open them, without waiting
// in exec(): the dialog made from the flow's parameters, shown and painted,
// then closed as by Cancel.
class OpeningForms : public HomeworkForms, public PlannerForms
{
public:
    explicit OpeningForms(QWidget *owner) : m_owner(owner) {}

    std::optional<TermChooserResult> SelectCourseSchedule(const TermChooserParams &) override { return {}; }
    std::optional<CourseScheduleResult> CourseSchedule(const CourseScheduleParams &) override { return {}; }
    std::optional<AssignmentResult> editAssignment(const AssignmentParams &params) override
    {
        return open<frmAssignment, AssignmentResult>(params, m_owner);
    }
    std::optional<TaskResult> editTask(const TaskParams &params) override
    {
        return open<FrmTask, TaskResult>(params, m_owner);
    }
    std::optional<EventResult> editEvent(const EventParams &params) override
    {
        return open<FrmEvent, EventResult>(params, m_owner);
    }

private:
    template <typename Form, typename Result, typename Params>
    static std::optional<Result> open(const Params &params, QWidget *owner)
    {
        Form form(params, owner);
        form.show();
        form.repaint();
        form.close();
        return {};
    }

    QWidget *m_owner;
};

enum class Editor { Assignment, Task, Event };

// A list click's editor for a record in the middle of its list at the limit,
// through the main window's flow, cancelled.
void BM_OpenEditor(benchmark::State &state)
{
    frmMain &w = busyPlanner();
    OpeningForms forms(&w);
    w.setHomeworkForms(&forms);
    PlannerForms::install(&forms);
    const Editor editor = Editor(state.range(0));
    auto open = [&] {
        switch (editor) {
        case Editor::Assignment: w.EditAssignment(w.store.assignments.count() / 2); break;
        case Editor::Task: w.EditTask(w.store.tasks.count() / 2); break;
        case Editor::Event: w.EditEvent(w.store.events.count() / 2); break;
        }
    };
    // The first opening of each editor in the run, apart: it makes what
    // later ones find ready (fonts, styles).
    static std::array<double, 3> firstMs{};
    double &first = firstMs[size_t(editor)];
    if (first == 0) {
        QElapsedTimer t;
        t.start();
        open();
        first = t.nsecsElapsed() / 1e6;
    }
    timed(state, open);
    state.counters["first_ms"] = first;
    PlannerForms::install(nullptr);
    w.setHomeworkForms(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    installAccessibility();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    MessageService::install(&g_messages);

    Drive busy, empty;
    g_busy = &busy;
    g_empty = &empty;
    if (!benchdata::generateBusyTerm(busy.dataPath(), Clock::instance().today())) {
        std::fprintf(stderr, "could not write the drive\n");
        return 1;
    }

    g_floorMs = rawReadMs(busy);

    benchmark::RegisterBenchmark("BM_Startup/empty_drive", BM_Startup, &g_empty, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Startup/drive_at_limit", BM_Startup, &g_busy, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_Startup/drive_at_limit/no_shortcuts", BM_Startup, &g_busy, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    for (ViewMode m : kViewModes) {
        const auto mode = int64_t(m);
        benchmark::RegisterBenchmark("BM_Refresh", BM_Refresh)->Arg(mode)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_RefreshWithReader", BM_RefreshWithReader)
            ->Arg(mode)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_RefreshAfterEdit", BM_RefreshAfterEdit)
            ->Arg(mode)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        if (m != ViewMode::Reminders) // the calendar is locked there
            benchmark::RegisterBenchmark("BM_CalendarArrow", BM_CalendarArrow)
                ->Arg(mode)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
    for (ViewMode m : {ViewMode::StudySessions, ViewMode::Tasks, ViewMode::Events, ViewMode::Reminders})
        benchmark::RegisterBenchmark("BM_ModeSwitch", BM_ModeSwitch)
            ->Arg(int64_t(m))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    // Homework by Description, Tasks by Name, Reminders by Description.
    benchmark::RegisterBenchmark("BM_HeaderSort", BM_HeaderSort)
        ->Args({int64_t(ViewMode::Homework), 2})
        ->Args({int64_t(ViewMode::Tasks), 1})
        ->Args({int64_t(ViewMode::Reminders), 3})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    // 0 assignment, 1 task, 2 event.
    benchmark::RegisterBenchmark("BM_OpenEditor", BM_OpenEditor)
        ->DenseRange(0, 2)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nFloor: the seven record files at the limit (%lld bytes) read in one go each: %.2f ms "
                "(x_raw_read is a figure over it).\nModes: 0 Homework, 1 Study Sessions, 2 Tasks, 3 Events, "
                "4 Today's Reminders. Editors: 0 assignment, 1 task, 2 event. Boxes shown: %d.\n",
                static_cast<long long>(rawRead(busy)), g_floorMs, g_messages.count);
    g_planner.reset();
    benchmark::Shutdown();
    MessageService::install(nullptr);
    return 0;
}
