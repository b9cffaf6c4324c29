// The list grid at the data limit, the tasks of the generated record files
// (32,767 records, some of them deleted) in the Tasks list (Range "All"), with and without a screen reader: what the table a reader gets
// adds to a refresh and to a scroll.
//  - Refresh: the rows built anew, sorted and painted, as after every change
//    of the records or choices (here: the selected day, which the window's
//    choices hold).
//  - Scroll: the kept rows painted from another top row, as the scroll bar
//    and the moving keys do.
// Each with no reader (QAccessible::isActive() false) and with a reader
// (accessibility active, the grid's table interface queried, and after each
// paint the reader reads the first row in view: nine cells made and asked).
// The floor: a Tasks build and sort alone, without the grid.
//
// Run: build/bench/bench_list_table

#include "accessible_events.h"
#include "list_accessible.h"
#include "list_view.h"
#include "look/drawing_surface.h"
#include "record_data_generator.h"
#include "record_store.h"
#include "task_list.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

constexpr int kCount = kMaxRecords;
const QDate kToday(2026, 3, 10);

// The seven record files at the limit, written as the benchmarks of the
// record store write them; the Tasks list reads the 32,767 tasks.
const RecordStore &store()
{
    static QTemporaryDir folder;
    static std::unique_ptr<RecordStore> s;
    if (s)
        return *s;
    DataPaths paths;
    paths.DataPath = folder.path();
    paths.openDataFolder();
    if (!benchdata::generate(paths.DataPath))
        qFatal("cannot write the records");
    s = std::make_unique<RecordStore>(paths);
    // A few of the generated tasks are deleted records, which the loader
    // leaves out.
    if (!s->LoadTasks() || s->tasks.count() < kCount * 9 / 10)
        qFatal("loaded %d tasks", s->tasks.count());
    return *s;
}

// The main window as far as the list needs it: a grid 600 x 400 pixels
// with its headers and scroll bar.
class BenchWindow : public ListHost, public ListFlows
{
public:
    BenchWindow()
    {
        grid = new DrawingSurface(&window);
        grid->setBorder(true);
        for (DrawingSurface *&header : controls.picColHeader) {
            header = new DrawingSurface(grid);
            header->resize(0, 21);
        }
        controls.picGrid = grid;
        controls.VSGridScroll = new QScrollBar(Qt::Vertical, grid);
        controls.VSGridScroll->resize(17, 400);
        window.resize(600, 400);
        window.show();
    }

    ListMetrics &listMetrics() override { return metrics; }
    std::optional<ViewMode> listMode() const override { return ViewMode::Tasks; }
    ListChoices listChoices() const override { return choices; }
    SortChoice listSort() const override { return {4, 1}; }
    void setListSort(SortChoice) override {}
    void setListTitle(const QString &) override {}
    void setSummaryBox(const SummaryFill &) override {}
    void placeListFrame() override
    {
        grid->setGeometry(0, 0, 600, 400);
        const QRect area = grid->drawingArea();
        controls.VSGridScroll->setGeometry(area.right() + 1 - 17, area.top(), 17, area.height());
        grid->clear();
    }
    ListFlows &listFlows() override { return *this; }
    void EditAssignment(int) override {}
    void NewAssignment() override {}
    void EditTask(int) override {}
    void NewTask() override {}
    void EditEvent(int) override {}
    void NewEvent() override {}

    QWidget window;
    DrawingSurface *grid = nullptr;
    ListControls controls;
    ListMetrics metrics;
    ListChoices choices{kToday, QStringLiteral("All"), QStringLiteral("All"), QString()};
};

// What a reader reads after a paint: the first row in view, cell by cell.
void readFirstRowInView(QAccessibleInterface *table, const ListMetrics &metrics)
{
    QAccessibleTableInterface *t = table->tableInterface();
    for (int column = 0; column < t->columnCount(); ++column) {
        QAccessibleInterface *cell = t->cellAt(metrics.TopRow - 1, column);
        benchmark::DoNotOptimize(cell->text(QAccessible::Name));
        benchmark::DoNotOptimize(cell->state());
    }
}

// A refresh (rows built anew) or a scroll (kept rows from another top
// row), with a reader or without.
void gridPaints(benchmark::State &state, bool refresh, bool reader)
{
    BenchWindow w;
    ListView view(w, store(), w.controls);
    view.layoutList(ViewMode::Tasks);
    view.refreshList(ViewMode::Tasks);
    std::optional<AccessibleEvents> listening;
    QAccessibleInterface *table = nullptr;
    if (reader) {
        listening.emplace();
        table = QAccessible::queryAccessibleInterface(w.grid);
        if (!table || !table->tableInterface() || table->tableInterface()->rowCount() != w.metrics.ItemCount)
            state.SkipWithError("no table");
    }
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        if (refresh) {
            w.choices.ClickedDate = kToday.addDays(turn % 2);
            view.refreshList(ViewMode::Tasks);
        } else {
            w.controls.VSGridScroll->setValue(1 + (turn * 997) % (w.metrics.ItemCount - w.metrics.VisibleRowCount));
        }
        if (table)
            readFirstRowInView(table, w.metrics);
        benchmark::DoNotOptimize(w.grid->image().constBits());
    }
    state.counters["rows"] = double(w.metrics.ItemCount);
    // With a reader: one model reset a paint, so the reader's side is live.
    if (listening)
        state.counters["resets"] = double(listening->count(QAccessible::TableModelChanged));
}

void BM_Refresh_NoReader(benchmark::State &state) { gridPaints(state, true, false); }
void BM_Refresh_Reader(benchmark::State &state) { gridPaints(state, true, true); }
void BM_Scroll_NoReader(benchmark::State &state) { gridPaints(state, false, false); }
void BM_Scroll_Reader(benchmark::State &state) { gridPaints(state, false, true); }

// Floor: the Tasks list built and sorted by date, without the grid.
void BM_Floor_TasksBuildAndSort(benchmark::State &state)
{
    TaskList list(store());
    const ListChoices choices{kToday, QStringLiteral("All"), QStringLiteral("All"), QString()};
    for (auto _ : state) {
        list.build(choices);
        list.sort(4, 1);
        benchmark::DoNotOptimize(list.rowCount());
    }
}

} // namespace

BENCHMARK(BM_Floor_TasksBuildAndSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh_NoReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh_Reader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll_NoReader)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scroll_Reader)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    QAccessible::installFactory(listviewAccessible);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
