/*
 * Turns a month grid of 42 days and the stored records into the text of an HTML calendar.
 * FillCalendarCells() writes a flat run of cells in a fixed order through a moving index, and
 * RenderCalendarExport() then walks the template and puts one cell into each marked line. The cell
 * order goes day by day while the template goes row by row across a week, so two shared maps
 * translate between them. InitCalendarExportMaps() has to run before rendering, and a change to
 * how many cells a fill step writes must be matched in the maps.
 */
#include "calendar_export.h"

#include "event_rule.h"
#include "html_export.h"
#include "program_files.h"
#include "record_store.h"
#include "share_file.h"
#include "values/date_text.h"

#include <QHash>
#include <QLocale>

namespace {

// Serves both as blank content and as the mark of an empty cell: rendering compares cell texts
// with exactly this string to choose backgrounds.
const QString kNbsp = QStringLiteral("&nbsp;");
const QString kGray = QStringLiteral("gray");
const QString kCrLf = QStringLiteral("\r\n");

// Index is the placeholder's position in the template, value is the cell to put there. Until they
// are filled, every placeholder leads to cell 0, the title.
CalendarCellMap g_homeworkMap{};
CalendarCellMap g_taskEventMap{};

// CalDates[20], the end of the third row, stands for the month shown. In a grid whose first row
// holds the 1st, that cell falls between the 15th and the 21st.
QString dayColor(const CalendarExportInput &in, int g)
{
    return in.CalDates[size_t(g)].month() != in.CalDates[20].month() ? kGray : QString();
}

// Both texts go in as they are, so callers must escape them for HTML first.
QString tooltipLink(const QString &title, const QString &text)
{
    return QStringLiteral("<a title=\"") + title + QStringLiteral("\" href=\"#top\">") + text +
           QStringLiteral("</a>");
}

// Writes exactly nine cells, 0 to 8. A missing day header gives an empty text rather than a
// skipped cell, since a skip would shift everything after it.
void fillHeader(ExportCells &cells, const CalendarExportInput &in, const QString &suffix)
{
    const QDate d = in.ClickedDate;
    cells.fill(QLocale().monthName(d.month()) + QLatin1Char(' ') + QString::number(d.year()) + suffix);
    cells.fill(QStringLiteral("Created on ") + datetext::longDate(in.today));
    for (int i = 0; i < 7; ++i)
        cells.fill(in.dayHeaders.value(i));
}

bool isDeleted(const QString &description)
{
    return description == kDeletedRecordMark;
}

// Record positions of the day's items: those not done first, then those done,
// each in field-list order.
template <typename IsOnDay, typename IsDone> QList<int> dayItems(int count, IsOnDay onDay, IsDone done)
{
    // Positions count from 1, as in the field lists. With records 1 and 3 done and 2 and 4 open,
    // the result is 2, 4, 1, 3, so done items are the first to fall off a full day.
    QList<int> open, finished;
    for (int i = 1; i <= count; ++i) {
        if (onDay(i))
            (done(i) ? finished : open) << i;
    }
    return open + finished;
}

// Splits a template line at its "~" marks: the template's own text, between
// which the cell goes.
QStringList templateParts(const QString &line)
{
    return line.split(QLatin1Char('~'));
}

} // namespace

// Cells 0 to 8 are the header and 9 to 50 the day numbers. Homework then has 42 study times (51 to
// 92) and five cells per day from 93; tasks and events have six cells per day from 51. Both
// layouts end at cell 302.
void InitCalendarExportMaps()
{
    g_homeworkMap.fill(0);
    g_taskEventMap.fill(0);
    for (int k = 0; k <= 8; ++k)
        g_homeworkMap[size_t(k)] = g_taskEventMap[size_t(k)] = k;
    // Each week takes 49 placeholders: 14 for the pairs of closing cell and day number, then five
    // rows of seven.
    for (int w = 0; w < 6; ++w) {
        for (int d = 0; d < 7; ++d) {
            const size_t pair = size_t(9 + 49 * w + 2 * d);
            // The day's closing cell comes just before its number. For week 1, day 2, placeholder
            // 62 takes homework cell 142, which is 93 + 5 * 9 + 4, and placeholder 63 takes cell
            // 18.
            g_homeworkMap[pair] = 97 + 35 * w + 5 * d;
            g_taskEventMap[pair] = 56 + 42 * w + 6 * d;
            g_homeworkMap[pair + 1] = g_taskEventMap[pair + 1] = 9 + 7 * w + d;
            for (int k = 0; k <= 4; ++k) {
                const size_t row = size_t(23 + 49 * w + 7 * k + d);
                // Homework has only four item rows; its fifth row is the study time, set after
                // this loop.
                if (k <= 3)
                    g_homeworkMap[row] = 93 + 35 * w + 5 * d + k;
                g_taskEventMap[row] = 51 + 42 * w + 6 * d + k;
            }
            g_homeworkMap[size_t(51 + 49 * w + d)] = 51 + 7 * w + d;
        }
    }
}

const CalendarCellMap &HomeworkCalendarCellMap()
{
    return g_homeworkMap;
}
const CalendarCellMap &TaskEventCalendarCellMap()
{
    return g_taskEventMap;
}

// Callers never name a cell, so the order of the calls decides where each text lands. Once the
// index is out of range, further texts are dropped.
void ExportCells::fill(const QString &text, const QString &color)
{
    if (ExportCellIndex < 0 || ExportCellIndex >= kExportCellCount)
        return;
    ExportCellText[size_t(ExportCellIndex)] = text;
    // The header and the day numbers, cells 0 to 50, carry no colour even if one is passed.
    ExportCellColor[size_t(ExportCellIndex)] = ExportCellIndex >= 51 ? color : QString();
    ++ExportCellIndex;
}

// The entries are picked by the enum's value, so they must stay in the order of CalendarExport.
const CalendarExportSpec &calendarExportSpec(CalendarExport kind)
{
    static const CalendarExportSpec specs[] = {
        {QStringLiteral(" Homework Calendar"), QStringLiteral("Export Assignments to HTML Calendar File"),
         kHomeworkCalendarTemplate},
        {QStringLiteral(" Task Calendar"), QStringLiteral("Export Tasks to HTML Calendar File"),
         kTasksEventsCalendarTemplate},
        {QStringLiteral(" Event Calendar"), QStringLiteral("Export Events to HTML Calendar File"),
         kTasksEventsCalendarTemplate},
    };
    return specs[int(kind)];
}

QString ProposedCalendarFileName(CalendarExport kind, const CalendarExportInput &in)
{
    const QString name = QLocale().monthName(in.CalDates[20].month()) + calendarExportSpec(kind).titleSuffix +
                         QStringLiteral(".html");
    return kind == CalendarExport::Homework ? name : SanitiseFileName(name);
}

// Hours are not wrapped at a day: 65 gives "1:05" and 1500 gives "25:00". Callers pass zero or
// more.
QString calendarTimeText(int minutes)
{
    return QString::number(minutes / 60) + QLatin1Char(':') +
           QString::number(minutes % 60).rightJustified(2, '0');
}

void FillHomeworkCalendarHeader(ExportCells &c, const CalendarExportInput &in)
{
    fillHeader(c, in, calendarExportSpec(CalendarExport::Homework).titleSuffix);
}
void FillTaskCalendarHeader(ExportCells &c, const CalendarExportInput &in)
{
    fillHeader(c, in, calendarExportSpec(CalendarExport::Tasks).titleSuffix);
}
void FillEventCalendarHeader(ExportCells &c, const CalendarExportInput &in)
{
    fillHeader(c, in, calendarExportSpec(CalendarExport::Events).titleSuffix);
}

void FillCalendarDayNumbers(ExportCells &cells, const CalendarExportInput &in)
{
    for (int g = 0; g < 42; ++g)
        cells.fill(QString::number(in.CalDates[size_t(g)].day()));
}

// Adds up the sessions of each date first, then writes one cell per grid day. Days without study
// time still get a blank cell, to keep the later cells in place.
void FillCalendarStudyTimes(ExportCells &cells, const CalendarExportInput &in, const RecordStore &store)
{
    const StudySessionLists &s = store.studySessions;
    QHash<QDate, int> perDay;
    for (int i = 1; i <= s.count(); ++i) {
        int link = 0;
        // Only a link that reads as -1 is left out; a session whose link cannot be read still
        // counts.
        if (s.StudySessionLinkID.recordNumberAt(i, link) && link == -1)
            continue;
        perDay[datetext::parse(s.StudySessionDate.at(i))] += fieldread::durationMinutesAt(s.StudySessionLength, i);
    }
    for (int g = 0; g < 42; ++g) {
        const int minutes = perDay.value(in.CalDates[size_t(g)]);
        cells.fill(minutes > 0 ? kNbsp + calendarTimeText(minutes) + QStringLiteral(" Study Time") : kNbsp,
                   dayColor(in, g));
    }
}

// Writes five cells for each day: up to four assignments, padded with blanks, then the time left
// for the whole day.
void FillHomeworkCalendarItems(ExportCells &cells, const CalendarExportInput &in, const RecordStore &store)
{
    const AssignmentLists &a = store.assignments;
    const StudySessionLists &s = store.studySessions;
    const ClassLists &classes = store.classes;

    // Study time of each assignment, of any date, by its ID.
    QHash<int, int> studied;
    for (int i = 1; i <= s.count(); ++i) {
        int link = 0;
        if (s.StudySessionLinkID.recordNumberAt(i, link))
            studied[link] += fieldread::durationMinutesAt(s.StudySessionLength, i);
    }
    // Gives an empty name when the link is not a number or no class has that ID; with duplicate
    // IDs the first class wins.
    auto className = [&classes](const QString &link) {
        int id = 0;
        if (!encoding::toRecordNumber(link, id))
            return QString();
        for (int c = 1; c <= classes.count(); ++c) {
            int classId = 0;
            if (classes.ClassID.recordNumberAt(c, classId) && classId == id)
                return classes.ClassName.at(c);
        }
        return QString();
    };
    // One element more than there are records, so that positions counted from 1 can be used
    // directly.
    QList<QDate> dates(a.count() + 1);
    for (int i = 1; i <= a.count(); ++i)
        dates[i] = datetext::parse(a.AssignmentDate.at(i));

    for (int g = 0; g < 42; ++g) {
        const QDate day = in.CalDates[size_t(g)];
        const QString color = dayColor(in, g);
        const QList<int> items = dayItems(
            a.count(), [&](int i) { return dates[i] == day && !isDeleted(a.AssignmentDescription.at(i)); },
            [&](int i) { return encoding::isTrue(a.AssignmentDone.at(i)); });
        int estimateTotal = 0, studiedTotal = 0;
        for (int n = 0; n < items.size(); ++n) {
            const int i = items[n];
            const bool done = encoding::isTrue(a.AssignmentDone.at(i));
            int timeLeft = 0;
            if (!done) {
                const int estimate = fieldread::durationMinutesAt(a.AssignmentEstTime, i);
                int id = 0;
                const int spent = a.AssignmentID.recordNumberAt(i, id) ? studied.value(id) : 0;
                timeLeft = qMax(0, estimate - spent);
                estimateTotal += estimate;
                studiedTotal += spent;
            }
            // Comes after the sums, so assignments beyond the fourth have no line of their own but
            // still count in the day's total.
            if (n >= 4)
                continue;
            const QString what = HtmlEscape(a.AssignmentType.at(i)) + QStringLiteral(": ") +
                                 HtmlEscape(a.AssignmentDescription.at(i));
            // Cut to 14 characters before escaping; the other way round the cut could split an
            // entity such as "&amp;".
            const QString cls = HtmlEscape(className(a.AssignmentClassLink.at(i)).left(14));
            if (done)
                cells.fill(QStringLiteral("&nbsp;<font color=\"Silver\">0:00</font>&nbsp;") +
                               tooltipLink(what + QStringLiteral(" (Done)"), cls),
                           color);
            else
                cells.fill(kNbsp + calendarTimeText(timeLeft) + kNbsp +
                               tooltipLink(what + QStringLiteral(" (") +
                                               HtmlEscape(a.AssignmentDifficulty.at(i)) + QLatin1Char(')'),
                                           cls),
                           color);
        }
        for (qsizetype n = items.size(); n < 4; ++n)
            cells.fill(kNbsp, color);
        // Clamped once, over the day's sums. With two estimates of 60 minutes and 90 minutes spent
        // on the first, the lines show 0:00 and 1:00 and the total shows 0:30.
        const int left = qMax(0, estimateTotal - studiedTotal);
        cells.fill(left > 0 ? kNbsp + calendarTimeText(left) + kNbsp + QStringLiteral("Time Left") : kNbsp,
                   color);
    }
}

void FillTaskCalendarItems(ExportCells &cells, const CalendarExportInput &in, const RecordStore &store)
{
    const TaskLists &t = store.tasks;
    QList<QDate> dates(t.count() + 1);
    for (int i = 1; i <= t.count(); ++i) {
        // Undated and deleted tasks keep an invalid date, which the day test below refuses.
        if (encoding::isTrue(t.TaskDateExists.at(i)) && !isDeleted(t.TaskDescription.at(i)))
            dates[i] = datetext::parse(t.TaskDate.at(i));
    }
    for (int g = 0; g < 42; ++g) {
        const QDate day = in.CalDates[size_t(g)];
        const QString color = dayColor(in, g);
        const QList<int> items = dayItems(
            t.count(), [&](int i) { return dates[i].isValid() && dates[i] == day; },
            [&](int i) { return encoding::isTrue(t.TaskDone.at(i)); });
        bool anyOpen = false;
        for (int n = 0; n < items.size(); ++n) {
            const int i = items[n];
            const bool done = encoding::isTrue(t.TaskDone.at(i));
            anyOpen = anyOpen || !done;
            if (n >= 5)
                continue;
            const QString &priority = t.TaskPriority.at(i);
            const QString prefix = priority == QLatin1String("None")
                                       ? QString()
                                       : HtmlEscape(priority) + QStringLiteral(" Priority: ");
            const QString &description = t.TaskDescription.at(i);
            cells.fill((done ? QStringLiteral("&nbsp;X:&nbsp;") : QStringLiteral("&nbsp;0:&nbsp;")) +
                           tooltipLink(prefix + HtmlEscape(description) +
                                           (done ? QStringLiteral(" - Done") : QStringLiteral(" - Not Done")),
                                       HtmlEscape(description.left(18))),
                       color);
        }
        for (qsizetype n = items.size(); n < 5; ++n)
            cells.fill(kNbsp, color);
        // Two blanks look empty but differ from kNbsp, and that tells RenderCalendarExport() that
        // the day still has an open task.
        cells.fill(anyOpen ? QStringLiteral("&nbsp;&nbsp;") : kNbsp, color);
    }
}

// Six cells a day like the tasks, so that both can share one map; the sixth is always blank here.
void FillEventCalendarItems(ExportCells &cells, const CalendarExportInput &in, const RecordStore &store)
{
    const EventLists &e = store.events;
    const QList<EventRule> rules = parseEventRules(e);
    for (int g = 0; g < 42; ++g) {
        const QDate day = in.CalDates[size_t(g)];
        const QString color = dayColor(in, g);
        int shown = 0;
        // Runs from the newest position down and stops at five, so the earliest records are the
        // ones left out. The rules count from 0, the records from 1.
        for (int i = e.count(); i >= 1 && shown < 5; --i) {
            if (!occursOn(rules[i - 1], day))
                continue;
            const QString &time = e.EventTime.at(i);
            const QString prefix =
                time == QLatin1String("None") ? QString() : HtmlEscape(time) + QStringLiteral(" - ");
            const QString &description = e.EventDescription.at(i);
            cells.fill(kNbsp +
                           tooltipLink(prefix + HtmlEscape(description), HtmlEscape(description.left(20))),
                       color);
            ++shown;
        }
        for (; shown < 5; ++shown)
            cells.fill(kNbsp, color);
        cells.fill(kNbsp, color);
    }
}

// The steps must keep this order, because each continues at the index where the one before
// stopped.
ExportCells FillCalendarCells(CalendarExport kind, const CalendarExportInput &in, const RecordStore &store)
{
    ExportCells cells;
    cells.ExportCellIndex = 0;
    switch (kind) {
    case CalendarExport::Homework:
        FillHomeworkCalendarHeader(cells, in);
        FillCalendarDayNumbers(cells, in);
        FillCalendarStudyTimes(cells, in, store);
        FillHomeworkCalendarItems(cells, in, store);
        break;
    case CalendarExport::Tasks:
        FillTaskCalendarHeader(cells, in);
        FillCalendarDayNumbers(cells, in);
        FillTaskCalendarItems(cells, in, store);
        break;
    case CalendarExport::Events:
        FillEventCalendarHeader(cells, in);
        FillCalendarDayNumbers(cells, in);
        FillEventCalendarItems(cells, in, store);
        break;
    }
    return cells;
}

// Uses up one placeholder per line that holds a mark, however many marks the line has; each of
// them gets the same text. Other lines, and those after the last placeholder, are copied
// unchanged.
QString RenderCalendarExport(const QString &templateText, CalendarExport kind, const ExportCells &cells)
{
    const CalendarCellMap &map =
        kind == CalendarExport::Homework ? HomeworkCalendarCellMap() : TaskEventCalendarCellMap();
    const int grays = kind == CalendarExport::Homework ? 4 : 3;
    QString out;
    int k = 0;
    for (const QString &line : templateLines(templateText)) {
        if (!line.contains(QLatin1Char('~')) || k >= kCalendarPlaceholders) {
            out += line + kCrLf;
            continue;
        }
        const int c = map[size_t(k)];
        const QString &text = cells.ExportCellText[size_t(c)];
        // Splitting first keeps the replacements below to the template's own text, so a user's
        // text containing "xredbg" or "~" comes through untouched.
        QStringList parts = templateParts(line);
        for (QString &part : parts) {
            // The cell before a day number is that day's closing cell, so a blank there means
            // nothing is left to do and the red background goes. Events lose it everywhere. The k
            // > 0 test keeps the index from going below zero.
            if (kind == CalendarExport::Events ||
                (k > 0 && cells.ExportCellText[size_t(map[size_t(k - 1)])] == kNbsp))
                part.replace(QLatin1String("xredbg"), QLatin1String("xblackbg"));
            if (kind == CalendarExport::Homework && text == kNbsp)
                part.replace(QLatin1String("xgreenbg"), QLatin1String("xwhitebg"));
            if (cells.ExportCellColor[size_t(c)] == kGray) {
                for (int n = 1; n <= grays; ++n)
                    part.replace(QStringLiteral("xwhite%1").arg(n), QStringLiteral("xgray%1").arg(n));
            }
        }
        out += parts.join(text) + kCrLf;
        ++k;
    }
    return out;
}
