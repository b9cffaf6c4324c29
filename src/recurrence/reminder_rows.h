#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class RecordStore;

// The rows of Today's Reminders: homework and tasks not done whose date lies
// within their reminder lead or has passed, and each occurrence of an event
// that falls within its lead.

// Which record type a reminder row points into.
enum class ReminderKind : quint8
{
    Homework,
    Task,
    Event
};

// "Homework", "Task" or "Event": the For column and the HTML export.
QString reminderKindText(ReminderKind kind);

// When a reminder is due, `days` days from the given day: "14 Days",
// "Tomorrow", "Today", "Yesterday", "3 Days Ago". The When column and the
// HTML export.
QString reminderDueText(int days);

// The List choice of Today's Reminders mode: which kinds become rows. None
// admits no row (a List text that is none of the four).
enum class ReminderListFilter
{
    All,
    Homework,
    Tasks,
    Events,
    None
};

// The List box text of Today's Reminders mode: "All", "Homework", "Tasks",
// "Events", or None.
ReminderListFilter reminderListFilterFromText(const QString &listText);

// One row of the Today's Reminders list. A busy day at the data limit gives
// hundreds of thousands of rows, so a row holds only its record, the record's
// class and the day (16 bytes); its texts and colours are read from the store
// when the row is painted, sorted or exported.
struct ReminderRow
{
    ReminderRow() = default;
    ReminderRow(ReminderKind kind, int index, QDate date, int classIndex = 0)
        : ReminderRowIndex(qint32(index)), ReminderRowDay(qint32(date.toJulianDay())),
          ReminderRowClass(qint32(classIndex)), ReminderRowKind(kind)
    {
    }

    qint32 ReminderRowIndex = 0; // RecordIndex in the assignment, task or event field lists
    qint32 ReminderRowDay = 0;   // due date, task date, or the event's occurrence, as a Julian day
    qint32 ReminderRowClass = 0; // RecordIndex of a homework row's class; 0 for none
    ReminderKind ReminderRowKind = ReminderKind::Task;

    QDate ReminderRowDate() const { return QDate::fromJulianDay(ReminderRowDay); }
    // ReminderRowDate less the given day: 0 on it, 1 the day before, -1 the
    // day after.
    int ReminderRowDaysUntil(QDate today) const { return int(qint64(ReminderRowDay) - today.toJulianDay()); }

    // The texts of the row's record: the class name of a homework row ("" for
    // the others and for homework of no class), the record's Type and
    // Description.
    const QString &ReminderRowClassName(const RecordStore &store) const;
    const QString &ReminderRowType(const RecordStore &store) const;
    const QString &ReminderRowDescription(const RecordStore &store) const;
    // Colour names: a homework row's class colours ("Black" on "White" with no
    // class), "Black" on the type's colour for a task or an event.
    const QString &ReminderRowForeColor(const RecordStore &store) const;
    const QString &ReminderRowBackColor(const RecordStore &store) const;

    bool operator==(const ReminderRow &) const = default;
};
Q_DECLARE_TYPEINFO(ReminderRow, Q_PRIMITIVE_TYPE);
static_assert(sizeof(ReminderRow) == 16);

// What a reminder build leaves behind: rows in builder order (tasks, then
// homework, then events; each kind by RecordIndex, the occurrences of one
// event in the order of forEachOccurrence) and the three counts, taken before
// the List filter.
struct ReminderRowBuild
{
    QList<ReminderRow> rows;
    int HomeworkReminderCount = 0;
    int TaskReminderCount = 0;
    int EventReminderCount = 0; // occurrences, not events

    // Colour literals of the count boxes: TextBoxAssignments and TextBoxTasks
    // pale red with one reminder or more, white with none; TextBoxEvents
    // always white.
    QString assignmentsBoxBackColor() const;
    QString tasksBoxBackColor() const;
    QString eventsBoxBackColor() const;
};

// What the reminder rule reads of the records, kept between builds until one
// of the fields it was read from changes: each task's day and lead, each
// event's rule and lead, and the store's assignment facts (each assignment's
// day, lead and class). A build then reads no text at all. The store must
// outlive it.
class ReminderSource
{
public:
    explicit ReminderSource(const RecordStore &store);
    ~ReminderSource();
    ReminderSource(const ReminderSource &) = delete;
    ReminderSource &operator=(const ReminderSource &) = delete;

    // The reminders for the day `today`; see BuildReminderRows.
    ReminderRowBuild build(QDate today, ReminderListFilter filter);
    const RecordStore &store() const { return m_store; }

    struct Facts; // what was read, and the stamps of the fields it was read from

private:
    const RecordStore &m_store;
    std::unique_ptr<Facts> m_facts;
};

// Builds the reminders for the day `today` from the task, assignment, class
// and event field lists of the store. The lead of a record is
// encoding::reminderLead of its Reminder ("None" 0, "1 Day" 1, "30 Days" 30).
// A record whose date does not read is not reminded; a null day gives no rows.
ReminderRowBuild BuildReminderRows(const RecordStore &store, QDate today, ReminderListFilter filter);
