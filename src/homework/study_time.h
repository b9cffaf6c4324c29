#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class RecordStore;

// The study time of a day: the minimum (the homework time still needed for
// the work due by the next day) and the suggested daily time that keeps every
// open assignment of the active term on schedule.

// The open assignments: not deleted, not done (Done exactly "True"), with a
// due date that reads. Remaining minutes are the estimate less the time
// studied, never below 0. Read from the store's assignment facts.
struct OpenWork
{
    QList<int> OpenWorkMinutes;
    QList<QDate> OpenWorkDueDates;
};

OpenWork openWork(const RecordStore &store);

// The minimum M: the remaining minutes due on or before the day after `day`,
// overdue work included.
int minimumStudyMinutes(const OpenWork &work, QDate day);

// The suggested S: the largest W(n) / n (integer division) for n = 1, 2, ...
// as long as some open assignment is due after `day` + n, where W(n) is the
// remaining minutes due on or before `day` + n. Between two due dates W(n)
// stays the same while n grows, so only n = 1 and the due-date offsets can
// raise the largest quotient; only those are evaluated.
int suggestedStudyMinutes(const OpenWork &work, QDate day);

// Which of the two boxes is highlighted.
enum class StudyTimeHighlight
{
    None,
    Minimum,
    Suggested
};

struct StudyTime
{
    int minimumMinutes = 0;
    int suggestedMinutes = 0; // the larger of S and M
    QString TextBoxMinimum;   // ClockText, hours capped at 99
    QString TextBoxSuggested;
    StudyTimeHighlight highlight = StudyTimeHighlight::None;
};

// `ComputeSuggestedStudyTime` without its boxes: both times of `day`, their
// texts and the highlight (none when both are 0, the suggested box when S is
// above M, otherwise the minimum box).
StudyTime ComputeSuggestedStudyTime(const RecordStore &store, QDate day);
StudyTime studyTimeOf(const OpenWork &work, QDate day);

// The remaining minutes of the open work summed by due date, kept between
// refreshes until the store's assignment facts change: the study time of any
// day then adds up no list. Gives exactly what ComputeSuggestedStudyTime
// gives. The store must outlive it.
class StudyTimeSource
{
public:
    explicit StudyTimeSource(const RecordStore &store);
    ~StudyTimeSource();

    StudyTime studyTime(QDate day);

private:
    void update();

    const RecordStore &m_store;
    // What the sums were made from.
    struct Kept;
    std::unique_ptr<Kept> m_kept;
    bool m_read = false;
    // The distinct due days (Julian days) of the assignments, open or not,
    // earliest first, and the remaining open minutes due on or before each.
    std::vector<qint64> m_dueDays;
    std::vector<int> m_minutesBy;
};
