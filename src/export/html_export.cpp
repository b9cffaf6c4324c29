/*
 * Writes a list into an HTML template and makes the cell texts that go into it. WriteListExport
 * walks the template lines, and after a line with the marker it asks for one row at a time and
 * passes its cells to PageWriter, which escapes, encodes and buffers them. The cell functions all
 * go through pageCells, so the column table decides which columns are printed and in what order.
 * Row markup and export names sit in tables indexed by the ListExport value, so their order must
 * follow that enum.
 */
#include "html_export.h"

#include "event_list.h"
#include "homework_list.h"
#include "list_columns.h"
#include "program_files.h"
#include "record_store.h"
#include "reminder_list.h"
#include "study_list.h"
#include "task_list.h"
#include "values/date_text.h"

#include <QBuffer>
#include <QHash>
#include <QStringEncoder>
#include <QTime>

#include <optional>
#include <vector>

namespace {

// Template lines are searched for this in any case, but CellPattern looks for it exactly as
// written, so the cell patterns below must keep it in capitals.
const QString kMarker = QStringLiteral("INSERT");

// The markup around one row. The first cell has its own pattern because it also carries the row's
// height.
struct RowLines
{
    QString open;
    QString close;
    QString firstCell;
    QString otherCell;
};

// Picks the markup by the enum's number: Homework is 0 and takes the xl30 entry, Events is 4 and
// takes the last one. A new kind needs an entry at the same position. The table is static, so
// views into its strings stay valid after the call.
const RowLines &rowLines(ListExport kind)
{
    static const QString open =
        QStringLiteral("<tr height=21 style='mso-height-source:userset;height:15.95pt'>");
    static const RowLines lines[] = {
        {open, QStringLiteral("</tr>"),
         QStringLiteral("  <td height=21 class=xl30 style='height:15.95pt'>INSERT</td>"),
         QStringLiteral("  <td class=xl30>INSERT</td>")},
        {open, QStringLiteral("</tr>"),
         QStringLiteral("  <td height=21 class=xl28 style='height:15.95pt'>INSERT</td>"),
         QStringLiteral("  <td class=xl28>INSERT</td>")},
        {open, QStringLiteral("</tr>"),
         QStringLiteral("  <td height=21 class=xl29 style='height:15.95pt;border-top:none'>INSERT</td>"),
         QStringLiteral("  <td class=xl29>INSERT</td>")},
        {open, QStringLiteral("</tr>"),
         QStringLiteral("  <td height=21 class=xl29 style='height:15.95pt'>INSERT</td>"),
         QStringLiteral("  <td class=xl29>INSERT</td>")},
        {QLatin1Char(' ') + open, QStringLiteral(" </tr>"),
         QStringLiteral("  <td height=21 class=xl29 style='height:15.95pt;border-top:none'>INSERT</td>"),
         QStringLiteral("  <td class=xl29>INSERT</td>")},
    };
    return lines[int(kind)];
}

// A cell pattern split at its marker: the escaped value goes between the two.
struct CellPattern
{
    // Splits "  <td class=xl30>INSERT</td>" into "  <td class=xl30>" and "</td>". Both halves are
    // views into `pattern`, so that string must outlive this object, and a pattern without the
    // marker must not be passed.
    explicit CellPattern(const QString &pattern)
    {
        const qsizetype at = pattern.indexOf(kMarker);
        before = QStringView(pattern).left(at);
        after = QStringView(pattern).mid(at + kMarker.size());
    }
    QStringView before;
    QStringView after;
};

// Looks for the same four characters that HtmlEscape replaces, and the two must stay in step. Most
// of the cost of escaping is a copy of the text, which cellLine avoids when this returns false.
bool needsEscape(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'<' || u == u'>' || u == u'"')
            return true;
    }
    return false;
}

// Gathers the page's UTF-8 bytes and hands them to the device a chunk at a
// time. After a failed write nothing more is written.
class PageWriter
{
public:
    // The buffer is checked against the chunk size only after a line ends, so it can grow past 256
    // KiB. The extra quarter, 320 KiB in all, leaves room for that last line without a new
    // allocation.
    explicit PageWriter(QIODevice &device) : m_device(device) { m_bytes.reserve(kChunk + kChunk / 4); }

    bool ok() const { return m_ok; }

    void line(QStringView text)
    {
        append(text);
        endLine();
    }

    // The pattern with the value, escaped, in its marker's place; the value
    // is never searched for the marker.
    void cellLine(const CellPattern &pattern, const QString &value)
    {
        append(pattern.before);
        if (needsEscape(value))
            append(HtmlEscape(value));
        else
            append(value);
        append(pattern.after);
        endLine();
    }

    // Sends what is left below a full chunk. Without this call the end of the page, or the whole
    // of a small one, would never reach the device.
    bool finish()
    {
        flush();
        return m_ok;
    }

private:
    static constexpr qsizetype kChunk = 256 * 1024;

    void append(QStringView text)
    {
        const qsizetype at = m_bytes.size();
        // requiredSpace is an upper bound, so the buffer is first made large enough for the worst
        // case and then cut back to the end pointer that the encoder returns. For "é" two bytes
        // remain, whatever was set aside.
        m_bytes.resize(at + m_encoder.requiredSpace(text.size()));
        const char *end = m_encoder.appendToBuffer(m_bytes.data() + at, text);
        m_bytes.resize(end - m_bytes.constData());
    }

    void endLine()
    {
        m_bytes.append("\r\n", 2);
        if (m_bytes.size() >= kChunk)
            flush();
    }

    void flush()
    {
        // A short write counts as a failure too. Once m_ok is false it stays false.
        if (m_ok && !m_bytes.isEmpty())
            m_ok = m_device.write(m_bytes) == m_bytes.size();
        // Emptied after a failure as well, so the buffer does not keep growing while the caller
        // finishes its loop.
        m_bytes.resize(0);
    }

    QIODevice &m_device;
    // Stateless means that no half character is carried from one append to the next, so a
    // surrogate pair must arrive within a single text.
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray m_bytes;
    bool m_ok = true;
};

// A row of a list's page: the page text of each column the export prints,
// in the order of the headers. `cell` gives the row's cell under a column.
template<class Cell>
QStringList pageCells(ViewMode mode, Cell cell)
{
    const ListColumnTable &table = listColumns(mode);
    QStringList out;
    out.reserve(kHeaderCount);
    for (const ListColumn &column : table.columns) {
        if (column.onPage)
            out.append(cell(column.name).pageText());
    }
    return out;
}

// The texts of event rows, each day's date and each event's time made once.
class KeptEventTexts : public EventRowTexts
{
public:
    // Record indexes start at 1, so five events need six slots. The size is fixed here: an index
    // beyond the count at this moment makes at() throw.
    explicit KeptEventTexts(const EventLists &events) : m_times(size_t(events.EventTime.count()) + 1) {}

    QString date(const EventRow &row) override
    {
        // Many rows can fall on one day, so the date is looked up by day first and made by the
        // base class only when it is missing.
        auto date = m_dates.constFind(row.EventRowDay);
        if (date == m_dates.cend())
            date = m_dates.insert(row.EventRowDay, EventRowTexts::date(row));
        return *date;
    }
    QString time(const EventLists &events, int i) override
    {
        // The optional tells a time not made yet from one whose text is empty, so an empty text is
        // not made again for every row.
        std::optional<QString> &time = m_times.at(size_t(i));
        if (!time)
            time = EventRowTexts::time(events, i);
        return *time;
    }

private:
    QHash<qint32, QString> m_dates;              // by Julian day
    std::vector<std::optional<QString>> m_times; // by RecordIndex, from 1
};

} // namespace

QString HtmlEscape(const QString &text)
{
    QString s = text;
    // The ampersand goes first because the later replacements add ampersands of their own: "a<b"
    // becomes "a&lt;b", but in the opposite order it would end as "a&amp;lt;b".
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return s;
}

// Uses the enum's number as the index, as rowLines does, so both tables must change together with
// ListExport.
const ListExportSpec &listExportSpec(ListExport kind)
{
    static const ListExportSpec specs[] = {
        {QStringLiteral("Homework List.html"), QStringLiteral("Export Assignment List to HTML File"),
         kHomeworkListTemplate},
        {QStringLiteral("Study Time List.html"), QStringLiteral("Export Study Sessions to HTML File"),
         kStudyListTemplate},
        {QStringLiteral("Task List.html"), QStringLiteral("Export Tasks to HTML File"),
         kTaskListTemplate},
        {QStringLiteral("Reminder List.html"), QStringLiteral("Export Reminder List to HTML File"),
         kReminderListTemplate},
        {QStringLiteral("Event List.html"), QStringLiteral("Export Event List to HTML File"),
         kEventListTemplate},
    };
    return specs[int(kind)];
}

QStringList templateLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final LF leaves an empty piece after it: "a\r\nb\r\n" splits into three and gives the
    // lines "a" and "b". Only one piece is dropped, so a blank line at the end of the template
    // survives, while an empty text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

ListExportRows listExportRows(const QList<QStringList> &rows)
{
    return listExportRows(rows, [](const QStringList &cells) { return cells; });
}

bool WriteListExport(QIODevice &out, const QString &templateText, ListExport kind, const ListExportRows &rows,
                     QDate today)
{
    const RowLines &row = rowLines(kind);
    // Split once for the whole page rather than for each cell; the views point into the static
    // table.
    const CellPattern firstCell(row.firstCell);
    const CellPattern otherCell(row.otherCell);
    const QString created = QStringLiteral("Created on ") + datetext::longDate(today);
    PageWriter page(out);
    for (const QString &line : templateLines(templateText)) {
        QString written = line;
        // The replacement is made in a copy, and the marker is looked for in the untouched
        // template line. The line holding the marker is itself written, unescaped like all
        // template text.
        written.replace(QLatin1Char('~'), created);
        page.line(written);
        if (!line.contains(kMarker, Qt::CaseInsensitive))
            continue;
        // The rows follow each marker line, so a template with two of them gets the list twice. A
        // row of three cells gives five lines. Checking ok() stops the making of further cells
        // once a chunk could not be written.
        for (qsizetype n = 0; n < rows.count && page.ok(); ++n) {
            const QStringList cells = rows.cells(n);
            page.line(row.open);
            for (qsizetype i = 0; i < cells.size(); ++i)
                page.cellLine(i == 0 ? firstCell : otherCell, cells[i]);
            page.line(row.close);
        }
    }
    return page.finish();
}

QString RenderListExport(const QString &templateText, ListExport kind, const QList<QStringList> &rows,
                         QDate today)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The page goes through the same writer as a file does, into memory, and is then decoded from
    // UTF-8.
    buffer.open(QIODevice::WriteOnly);
    WriteListExport(buffer, templateText, kind, listExportRows(rows), today);
    return QString::fromUtf8(bytes);
}

QStringList HomeworkListCells(const AssignmentLists &a, int i, const QString &className,
                              const QString &timeLeft)
{
    return pageCells(ViewMode::Homework,
                     [&](ListColumnName c) { return homeworkCell(a, i, className, timeLeft, c); });
}

QStringList StudyListCells(const AssignmentLists &a, const StudySessionLists &s, int i,
                           const QString &className, int session)
{
    return pageCells(ViewMode::StudySessions,
                     [&](ListColumnName c) { return studyCell(a, s, i, className, session, c); });
}

QStringList TaskListCells(const TaskLists &t, int i)
{
    return pageCells(ViewMode::Tasks, [&](ListColumnName c) { return taskCell(t, i, c); });
}

QString reminderDistanceText(int days)
{
    return reminderDueText(days);
}

QStringList ReminderListCells(const RecordStore &store, QDate today, const ReminderRow &r)
{
    return pageCells(ViewMode::Reminders, [&](ListColumnName c) { return reminderCell(store, today, r, c); });
}

QStringList EventListCells(const EventLists &e, const EventRow &r)
{
    // Made anew for each call, so nothing is kept between rows; EventListCellMaker is the choice
    // for a long list.
    EventRowTexts texts;
    return pageCells(ViewMode::Events, [&](ListColumnName c) { return eventCell(e, r, c, texts); });
}

// Keeps a pointer to the events, not a copy: they must outlive the maker and its copies and must
// not gain records meanwhile, since the time slots are counted here. Copies made when the maker is
// stored in a std::function share one set of kept texts.
EventListCellMaker::EventListCellMaker(const EventLists &events)
    : m_events(&events), m_texts(std::make_shared<KeptEventTexts>(events))
{
}

QStringList EventListCellMaker::operator()(const EventRow &r)
{
    return pageCells(ViewMode::Events, [&](ListColumnName c) { return eventCell(*m_events, r, c, *m_texts); });
}
