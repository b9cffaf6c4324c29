// The File menu's export of the Events list to an HTML page, over a Year
// range of events that fall on every day: 1,000 events (365,000 rows) and the
// limit, 32,767 events (about 12 million rows). The list is built and sorted
// by date as on screen, then the page is written whole to a temporary file
// through the same writer and whole-file save as the export.
//
// Beside the time it shows the file's size, the memory the rows themselves
// take, and the peak resident memory of the process before and after the
// export; the memory the export itself takes is the growth of the peak over
// the resident memory it began with.
// The floor: writing as many bytes to a file through the same whole-file
// save, in large blocks.
//
// Run: build/bench/bench_list_export
// The limit alone, in a fresh process (its peak memory not raised by another
// run): --benchmark_filter=ExportEvents/32767

#include "drive/whole_file.h"
#include "event_data_generator.h"
#include "event_list.h"
#include "html_export.h"
#include "list_sort.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <map>
#include <memory>

namespace {

const QDate kToday(2026, 3, 10);

// The template shipped with the program.
QString eventTemplate()
{
    QFile f(QStringLiteral(BRINDLECOVE_TEMPLATE_DIR "/Event List Template.html"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const RecordStore &everyDayStore(int count)
{
    static std::map<int, std::unique_ptr<RecordStore>> stores;
    std::unique_ptr<RecordStore> &s = stores[count];
    if (!s) {
        s = std::make_unique<RecordStore>();
        fillEveryDayEvents(s->events, count);
    }
    return *s;
}

double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(getpagesize()) / (1024.0 * 1024.0) : 0;
}

// The peak the kernel keeps is set back to what is resident now, so that
// the export's own peak shows (Linux 4.0 and later; otherwise it stays).
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

std::map<int, qint64> pageBytes; // the page's size for each event count

void BM_ExportEvents(benchmark::State &state)
{
    const int count = int(state.range(0));
    EventList list(everyDayStore(count));
    list.build({kToday, QStringLiteral("All"), QStringLiteral("Year"), QString()});
    list.sort(3, kSortAscending);
    const QList<EventRow> &rows = list.rows();
    const EventLists &events = everyDayStore(count).events;
    const QString page = eventTemplate();
    if (page.isEmpty())
        state.SkipWithError("no template");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Event List.html"));

    const double peakBefore = peakResidentMB();
    resetPeakResident();
    const double residentBefore = residentMB();
    bool written = true;
    for (auto _ : state) {
        const ListExportRows exportRows = listExportRows(rows, EventListCellMaker(events));
        written = written && saveWholeFile(path, [&](QIODevice &device) {
                      return WriteListExport(device, page, ListExport::Events, exportRows, kToday);
                  });
    }
    if (!written)
        state.SkipWithError("the page was not written");
    const qint64 size = QFileInfo(path).size();
    pageBytes[count] = size;
    state.counters["rows"] = double(rows.size());
    state.counters["rows_MB"] = double(rows.size()) * double(sizeof(EventRow)) / (1024.0 * 1024.0);
    state.counters["file_MB"] = double(size) / (1024.0 * 1024.0);
    state.counters["peak_RSS_before_MB"] = peakBefore;
    state.counters["RSS_at_start_MB"] = residentBefore;
    state.counters["peak_RSS_MB"] = peakResidentMB();
    state.counters["export_growth_MB"] = peakResidentMB() - residentBefore;
}

// Floor: as many bytes as the page, written through the whole-file save in
// blocks of 256 KiB.
void BM_Floor_WriteSameBytes(benchmark::State &state)
{
    const int count = int(state.range(0));
    const qint64 total = pageBytes.count(count) ? pageBytes[count] : qint64(count) * 365 * 330;
    const QByteArray block(256 * 1024, 'x');
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("floor.html"));
    for (auto _ : state) {
        saveWholeFile(path, [&](QIODevice &device) {
            for (qint64 left = total; left > 0; left -= block.size()) {
                const qsizetype n = qsizetype(std::min<qint64>(left, block.size()));
                if (device.write(block.constData(), n) != n)
                    return false;
            }
            return true;
        });
    }
    state.counters["file_MB"] = double(total) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_ExportEvents)->Arg(1000)->Arg(kMaxRecords)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Floor_WriteSameBytes)->Arg(1000)->Arg(kMaxRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
