#include "study_time.h"

#include "assignment_facts.h"
#include "record_store.h"
#include "values/date_text.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <utility>
#include <vector>

namespace {

constexpr qint64 kNoDay = AssignmentFacts::kNoDay; // a due date that does not read

// The remaining minutes of assignment i when it is open (not deleted, not
// done, with a due date that reads), else -1: estimate less studied, never
// below 0.
int remainingOf(bool deleted, bool done, qint64 dueDay, int estimate, int studied)
{
    if (deleted || done || dueDay == kNoDay)
        return -1;
    return qMax(0, estimate - studied);
}

} // namespace

OpenWork openWork(const RecordStore &store)
{
    const AssignmentFacts &facts = store.assignmentFacts();
    OpenWork work;
    work.OpenWorkMinutes.reserve(qsizetype(facts.assignments().size()));
    work.OpenWorkDueDates.reserve(qsizetype(facts.assignments().size()));
    for (const AssignmentFacts::Assignment &a : facts.assignments()) {
        const int remaining = remainingOf(a.deleted, a.doneExactly, a.due, a.estimate, facts.studiedMinutes(a.id));
        if (remaining < 0)
            continue;
        work.OpenWorkMinutes.append(remaining);
        work.OpenWorkDueDates.append(QDate::fromJulianDay(a.due));
    }
    return work;
}

int minimumStudyMinutes(const OpenWork &work, QDate day)
{
    const QDate tomorrow = day.addDays(1);
    int sum = 0;
    for (qsizetype k = 0; k < work.OpenWorkMinutes.size(); ++k) {
        if (work.OpenWorkDueDates[k] <= tomorrow)
            sum += work.OpenWorkMinutes[k];
    }
    return sum;
}

namespace {

// The distinct days of `days` (Julian days; kNoDay left out), earliest
// first, and for each item the index of its day among them (-1 for kNoDay).
// The days from the earliest on, over a span a little over twice their
// number, are marked in a table; later ones, usually few, are sorted.
void distinctDays(const std::vector<qint64> &days, std::vector<qint64> &distinct, std::vector<int> &slot)
{
    distinct.clear();
    slot.assign(days.size(), -1);
    qint64 first = LLONG_MAX;
    for (const qint64 day : days) {
        if (day != kNoDay)
            first = qMin(first, day);
    }
    if (first == LLONG_MAX)
        return;
    const qint64 span = qint64(2 * days.size() + 4096);
    const auto inTable = [first, span](qint64 day) { return day != kNoDay && day - first < span; };

    std::vector<int> index(size_t(span), -1);
    std::vector<qint64> later;
    for (const qint64 day : days) {
        if (inTable(day))
            index[size_t(day - first)] = 0;
        else if (day != kNoDay)
            later.push_back(day);
    }
    for (size_t k = 0; k < index.size(); ++k) {
        if (index[k] == 0) {
            index[k] = int(distinct.size());
            distinct.push_back(first + qint64(k));
        }
    }
    std::sort(later.begin(), later.end());
    later.erase(std::unique(later.begin(), later.end()), later.end());
    const size_t inTableCount = distinct.size();
    distinct.insert(distinct.end(), later.begin(), later.end());
    for (size_t i = 0; i < days.size(); ++i) {
        if (inTable(days[i]))
            slot[i] = index[size_t(days[i] - first)];
        else if (days[i] != kNoDay)
            slot[i] = int(inTableCount + size_t(std::lower_bound(later.begin(), later.end(), days[i]) - later.begin()));
    }
}

// The minimum M and the suggested S of `today` from the distinct due days
// (Julian days, earliest first) and the remaining minutes due on or before
// each. A due day whose work is all done or studied does not change S:
// W(n) / n at its offset is at most the quotient at an earlier due day or
// at n = 1.
std::pair<int, int> minimumAndSuggested(const std::vector<qint64> &dueDays, const std::vector<int> &minutesBy,
                                        qint64 today)
{
    // W(n): the minutes due on or before day + n, overdue work included.
    const auto firstAfter = std::upper_bound(dueDays.begin(), dueDays.end(), today + 1);
    const size_t dueByTomorrow = size_t(firstAfter - dueDays.begin());
    const int m = dueByTomorrow ? minutesBy[dueByTomorrow - 1] : 0;
    // n = 1 always. W(n) changes only at a due date, and W(n) / n only falls
    // while W(n) stays, so the largest quotient after n = 1 lies on a
    // due-date offset. The last offset is the last n the steps reach.
    int s = m;
    for (size_t k = dueByTomorrow; k < dueDays.size(); ++k)
        s = qMax(s, int(minutesBy[k] / (dueDays[k] - today)));
    return {m, s};
}

// The remaining minutes due on or before each of the distinct days, from
// each item's day index and minutes (-1: not counted).
template<class Minutes>
void minutesByDay(size_t dayCount, const std::vector<int> &slot, Minutes &&minutes, std::vector<int> &minutesBy)
{
    minutesBy.assign(dayCount, 0);
    for (size_t i = 0; i < slot.size(); ++i) {
        const int remaining = minutes(i);
        if (remaining >= 0 && slot[i] >= 0)
            minutesBy[size_t(slot[i])] += remaining;
    }
    for (size_t d = 1; d < minutesBy.size(); ++d)
        minutesBy[d] += minutesBy[d - 1];
}

} // namespace

int suggestedStudyMinutes(const OpenWork &work, QDate day)
{
    if (!day.isValid()) // every due date is then 0 days away
        return std::accumulate(work.OpenWorkMinutes.begin(), work.OpenWorkMinutes.end(), 0);
    std::vector<qint64> days;
    days.reserve(size_t(work.OpenWorkDueDates.size()));
    for (const QDate due : work.OpenWorkDueDates)
        days.push_back(due.toJulianDay());
    std::vector<qint64> distinct;
    std::vector<int> slot, minutesBy;
    distinctDays(days, distinct, slot);
    minutesByDay(distinct.size(), slot, [&work](size_t k) { return work.OpenWorkMinutes[qsizetype(k)]; },
                 minutesBy);
    return minimumAndSuggested(distinct, minutesBy, day.toJulianDay()).second;
}

namespace {

// The boxes of the minimum M and the suggested S.
StudyTime studyTimeFrom(int m, int s)
{
    StudyTime t;
    t.minimumMinutes = m;
    t.suggestedMinutes = qMax(s, m);
    t.TextBoxMinimum = encoding::clockTextCapped(m);
    t.TextBoxSuggested = encoding::clockTextCapped(t.suggestedMinutes);
    if (s == 0 && m == 0)
        t.highlight = StudyTimeHighlight::None;
    else if (s > m)
        t.highlight = StudyTimeHighlight::Suggested;
    else
        t.highlight = StudyTimeHighlight::Minimum;
    return t;
}

} // namespace

StudyTime studyTimeOf(const OpenWork &work, QDate day)
{
    return studyTimeFrom(minimumStudyMinutes(work, day), suggestedStudyMinutes(work, day));
}

StudyTime ComputeSuggestedStudyTime(const RecordStore &store, QDate day)
{
    return studyTimeOf(openWork(store), day);
}

struct StudyTimeSource::Kept
{
    // The facts' stamps the sums were made from.
    quint64 dueDays = 0, assignments = 0, sessions = 0;
    // Each assignment's due day as an index into the distinct due days of
    // all assignments (-1 without one).
    std::vector<int> dueSlot;
};

StudyTimeSource::StudyTimeSource(const RecordStore &store) : m_store(store), m_kept(std::make_unique<Kept>())
{
}

StudyTimeSource::~StudyTimeSource() = default;

void StudyTimeSource::update()
{
    const AssignmentFacts &facts = m_store.assignmentFacts();
    Kept &k = *m_kept;
    const bool datesChanged = !m_read || k.dueDays != facts.dueDaysStamp();
    if (!datesChanged && k.assignments == facts.assignmentsStamp() && k.sessions == facts.sessionsStamp())
        return;

    const std::vector<AssignmentFacts::Assignment> &assignments = facts.assignments();
    if (datesChanged) {
        std::vector<qint64> dueDays(assignments.size());
        for (size_t i = 0; i < assignments.size(); ++i)
            dueDays[i] = assignments[i].due;
        distinctDays(dueDays, m_dueDays, k.dueSlot);
    }
    minutesByDay(
        m_dueDays.size(), k.dueSlot,
        [&](size_t i) {
            const AssignmentFacts::Assignment &a = assignments[i];
            // The study time counts an assignment done only when its Done is "True" as stored.
            return remainingOf(a.deleted, a.doneExactly, a.due, a.estimate, facts.studiedMinutes(a.id));
        },
        m_minutesBy);
    k.dueDays = facts.dueDaysStamp();
    k.assignments = facts.assignmentsStamp();
    k.sessions = facts.sessionsStamp();
    m_read = true;
}

StudyTime StudyTimeSource::studyTime(QDate day)
{
    if (!day.isValid())
        return ComputeSuggestedStudyTime(m_store, day);
    update();
    const auto [m, s] = minimumAndSuggested(m_dueDays, m_minutesBy, day.toJulianDay());
    return studyTimeFrom(m, s);
}
