/*
 * Works out which of the grid's cells, counted from a first date, hold records of the mode on
 * show, together with the tint and the wording that go with the List choice. MarkCalendarDays
 * picks the function for the mode. That function turns the List text into a filter, walks its
 * records and hands the dates that pass to a Marker. The Marker turns a date into a cell index,
 * drops what falls outside the grid, and gives up the finished marks through take().
 */
#include "day_marks.h"

#include "event_rule.h"
#include "record_store.h"
#include "reminder_rows.h"
#include "values/date_text.h"
#include "view_modes.h"

#include <algorithm>
#include <array>

namespace {

const QString kClassType = QStringLiteral("Class");
const QString kRecurrenceNone = QStringLiteral("None");
const QString kRecurrenceYear = QStringLiteral("Year");

// Fills the flags of one computation.
class Marker
{
public:
    // The first cell is kept as a Julian day number, so finding a cell is one subtraction.
    // `firstCell` must be valid; MarkCalendarDays checks that before it chooses a marker.
    Marker(QDate firstCell, const QString &tint, const QString &meaning) : m_first(firstCell.toJulianDay())
    {
        // Set before any day is marked, so a marker that returns early with no flags still carries
        // its tint and meaning.
        m_marks.CalMarkBackColor = tint;
        m_marks.markMeaning = meaning;
    }

    // Marks the cell of `day` when the grid shows it.
    void mark(QDate day)
    {
        // Dates that did not parse end here, which is why the loops below can pass record text on
        // without checking it.
        if (!day.isValid())
            return;
        // With a first cell of 26 February 2024, 1 March 2024 gives 4, the fifth cell. A day
        // before the grid gives a negative number and a day after it gives kCellCount or more, and
        // neither may be used as an index.
        const qint64 k = day.toJulianDay() - m_first;
        if (k >= 0 && k < MonthGrid::kCellCount && !m_marks.CalCellHasItems[size_t(k)]) {
            m_marks.CalCellHasItems[size_t(k)] = true;
            // Counted when a flag first goes up, not again for a second item on the same day;
            // full() would otherwise report too early.
            ++m_count;
        }
    }
    // Every cell is marked: nothing further can change the marks.
    bool full() const { return m_count == MonthGrid::kCellCount; }
    void mark(const QString &dateText) { mark(datetext::parse(dateText)); }

    // Moves the marks out, so it must be the last call on a marker.
    DayMarks take() { return std::move(m_marks); }

private:
    // Julian day number of cell 0.
    qint64 m_first;
    int m_count = 0;
    DayMarks m_marks;
};

// None stands for a List text that is not one of the known choices: the tint still applies, but no
// record passes.
enum class DoneFilter
{
    All,
    Done,
    NotDone,
    None
};

// Homework and Tasks: "All", then "Done", else red.
// What a day marked under `filter` holds: `all`, `done` or `notDone`.
QString doneMeaning(DoneFilter filter, const QString &all, const QString &done, const QString &notDone)
{
    switch (filter) {
    case DoneFilter::All:
        return all;
    case DoneFilter::Done:
        return done;
    case DoneFilter::NotDone:
        return notDone;
    // None leaves the switch for the empty meaning below, since no day will be marked.
    case DoneFilter::None:
        break;
    }
    return {};
}

// Returns the filter and writes the tint on every path. The two are chosen separately: an unknown
// text gets the same red as "Not Done", but the filter None, so the calendar takes the tint
// without any marks.
DoneFilter doneFilter(const QString &listText, QString &tint)
{
    if (listText == kListAll) {
        tint = kColorPaleBlue;
        return DoneFilter::All;
    }
    tint = listText == kListDone ? kColorPaleGreen : kColorPaleRed;
    if (listText == kListDone)
        return DoneFilter::Done;
    return listText == kListNotDone ? DoneFilter::NotDone : DoneFilter::None;
}

bool admitsDone(DoneFilter filter, const QString &doneText)
{
    switch (filter) {
    // Passes without looking at `doneText`; the flag matters to the other two choices.
    case DoneFilter::All:
        return true;
    case DoneFilter::Done:
        return encoding::isTrue(doneText);
    case DoneFilter::NotDone:
        return !encoding::isTrue(doneText);
    case DoneFilter::None:
        break;
    }
    return false;
}

} // namespace

DayMarks MarkHomeworkDays(const AssignmentLists &assignments, QDate firstCell, const QString &listText)
{
    QString tint;
    const DoneFilter filter = doneFilter(listText, tint);
    Marker marker(firstCell, tint,
                  doneMeaning(filter, QStringLiteral("has homework due"), QStringLiteral("has finished homework"),
                              QStringLiteral("has unfinished homework")));
    if (filter == DoneFilter::None)
        return marker.take();
    const int n = assignments.count();
    // The record lists count from 1, so the loop includes n. They run in parallel: index i is the
    // same record in each list.
    for (int i = 1; i <= n; ++i) {
        // A deleted record keeps its place in the lists and is told by the mark in its
        // description, so it has to be skipped here.
        if (assignments.AssignmentDescription.at(i) == kDeletedRecordMark ||
            !admitsDone(filter, assignments.AssignmentDone.at(i)))
            continue;
        marker.mark(assignments.AssignmentDate.at(i));
    }
    return marker.take();
}

DayMarks MarkStudySessionDays(const StudySessionLists &sessions, QDate firstCell)
{
    Marker marker(firstCell, kColorPaleBlue, QStringLiteral("has study sessions"));
    const int n = sessions.count();
    for (int i = 1; i <= n; ++i) {
        bool ok = false;
        // The link counts when its trimmed text is a whole number other than -1. " 12 " passes; an
        // empty text fails the conversion and is skipped like -1.
        const int link = sessions.StudySessionLinkID.at(i).trimmed().toInt(&ok);
        if (!ok || link == -1)
            continue;
        marker.mark(sessions.StudySessionDate.at(i));
    }
    return marker.take();
}

DayMarks MarkTaskDays(const TaskLists &tasks, QDate firstCell, const QString &listText)
{
    QString tint;
    const DoneFilter filter = doneFilter(listText, tint);
    Marker marker(firstCell, tint,
                  doneMeaning(filter, QStringLiteral("has tasks"), QStringLiteral("has finished tasks"),
                              QStringLiteral("has unfinished tasks")));
    if (filter == DoneFilter::None)
        return marker.take();
    const int n = tasks.count();
    for (int i = 1; i <= n; ++i) {
        // The date is used after the flag confirms that the task has one; a task without a
        // deadline may still have text in its date field.
        if (tasks.TaskDescription.at(i) == kDeletedRecordMark ||
            !encoding::isTrue(tasks.TaskDateExists.at(i)) || !admitsDone(filter, tasks.TaskDone.at(i)))
            continue;
        marker.mark(tasks.TaskDate.at(i));
    }
    return marker.take();
}

DayMarks MarkEventDays(const EventLists &events, QDate firstCell, const QString &listText)
{
    enum class TypeFilter
    {
        All,
        Classes,
        Others
    };
    TypeFilter filter = TypeFilter::All;
    // Starts out as the marker for "All". The branches below replace it as a whole, which loses
    // nothing because no day has been marked yet.
    Marker marker(firstCell, kColorPaleBlue, QStringLiteral("has events"));
    if (listText == kListClasses) {
        filter = TypeFilter::Classes;
        marker = Marker(firstCell, kColorPaleGold, QStringLiteral("has classes"));
    } else if (listText != kListAll) {
        // Unknown text: green tint, empty meaning, and the events are not walked at all.
        if (listText != kListOtherEvents)
            return Marker(firstCell, kColorPaleGreen, QString()).take();
        marker = Marker(firstCell, kColorPaleGreen, QStringLiteral("has events other than classes"));
        filter = TypeFilter::Others;
    }

    // The cheap tests come first: most events lie outside the grid, and a
    // field that is never read is never decoded.
    const QDate lastCell = firstCell.addDays(MonthGrid::kCellCount - 1);
    // Comparing the two truths covers both filters. Under Classes a class gives true == true and
    // passes; under Others it gives true == false and fails, while another type gives false ==
    // false and passes. Under All the type is not read.
    const auto admitted = [&events, filter](int i) {
        return (filter == TypeFilter::All ||
                (events.EventType.at(i) == kClassType) == (filter == TypeFilter::Classes)) &&
               events.EventDescription.at(i) != kDeletedRecordMark;
    };
    // A yearly event occurs in its own month only, and the grid spans three
    // months at most.
    const std::array<int, 3> gridMonths = {firstCell.month(), firstCell.addDays(21).month(),
                                           lastCell.month()};
    // Looking at the first cell, the one 21 days on and the last is enough: a month wholly inside
    // the 42 cells has at least 28 days and so must cover offset 21. A grid from 29 January 2024
    // gives January, February (the 19th) and March (the 10th).
    const auto inGridMonths = [&gridMonths](QDate d) {
        return std::find(gridMonths.begin(), gridMonths.end(), d.month()) != gridMonths.end();
    };
    const int n = events.count();
    // Marks are set and never cleared during the walk, so stopping once all cells are marked
    // cannot change the result.
    for (int i = 1; i <= n && !marker.full(); ++i) {
        const QString &recurrence = events.EventRecurrence.at(i);
        // An event that does not recur is settled by its own date, without building a rule.
        if (recurrence == kRecurrenceNone) {
            const QDate date = datetext::parse(events.EventDate.at(i));
            if (date.isValid() && !(date < firstCell) && !(lastCell < date) && admitted(i))
                marker.mark(date);
            continue;
        }
        if (recurrence == kRecurrenceYear) {
            const QDate date = datetext::parse(events.EventDate.at(i));
            // A date before the grid is not turned away, because a yearly event from an earlier
            // year can recur inside it. One after the last cell cannot, as nothing occurs before
            // the event's own date.
            if (!date.isValid() || lastCell < date || !inGridMonths(date))
                continue;
        }
        if (!admitted(i))
            continue;
        // No day before an event's own date counts.
        const EventRule rule = parseEventRule(events, i);
        // Recurrences other than None and Year get their date test here, from the parsed rule.
        if (rule.valid && !(lastCell < rule.date))
            forEachOccurrence(rule, firstCell, lastCell, [&marker](QDate day) { marker.mark(day); });
    }
    return marker.take();
}

DayMarks MarkReminderDays(const QList<ReminderRow> &rows, QDate firstCell, const QString &listText)
{
    const ReminderListFilter filter = reminderListFilterFromText(listText);
    QString tint = kColorPaleBlue;
    QString meaning;
    // Empty means that rows of every kind pass; the Homework, Tasks and Events choices fill it in.
    std::optional<ReminderKind> only;
    switch (filter) {
    case ReminderListFilter::Homework:
        tint = kColorPaleRed;
        meaning = QStringLiteral("has homework reminders");
        only = ReminderKind::Homework;
        break;
    case ReminderListFilter::Tasks:
        tint = kColorPaleGold;
        meaning = QStringLiteral("has task reminders");
        only = ReminderKind::Task;
        break;
    case ReminderListFilter::Events:
        tint = kColorPaleGreen;
        meaning = QStringLiteral("has event reminders");
        only = ReminderKind::Event;
        break;
    case ReminderListFilter::All:
        meaning = QStringLiteral("has reminders");
        break;
    // Keeps the blue tint and the empty meaning set above; the early return below then leaves
    // every cell unmarked.
    case ReminderListFilter::None:
        break;
    }
    Marker marker(firstCell, tint, meaning);
    if (filter == ReminderListFilter::None)
        return marker.take();
    for (const ReminderRow &row : rows) {
        if (!only || row.ReminderRowKind == *only)
            marker.mark(row.ReminderRowDate());
    }
    return marker.take();
}

DayMarks MarkCalendarDays(const DayMarkSources &sources, QDate firstCell, const DayMarks &previous)
{
    // Without a mode or a valid first cell there is nothing to compute, so the caller keeps the
    // marks it had.
    if (!sources.mode || !firstCell.isValid())
        return previous;
    static const QList<ReminderRow> noRows;
    static const RecordStore noRecords;
    const RecordStore &store = sources.store ? *sources.store : noRecords;
    switch (*sources.mode) {
    case ViewMode::StudySessions:
        return MarkStudySessionDays(store.studySessions, firstCell);
    case ViewMode::Tasks:
        return MarkTaskDays(store.tasks, firstCell, sources.listText);
    case ViewMode::Events:
        return MarkEventDays(store.events, firstCell, sources.listText);
    case ViewMode::Homework:
        return MarkHomeworkDays(store.assignments, firstCell, sources.listText);
    case ViewMode::Reminders:
        return MarkReminderDays(sources.reminderRows ? *sources.reminderRows : noRows, firstCell,
                                sources.listText);
    }
    return previous;
}
