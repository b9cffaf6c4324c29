#include "study_time.h"

#include "date_text.h"
#include "record_store.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

int durationMinutes(const QString &durationText)
{
    int hours = 0, minutes = 0;
    encoding::parseDuration(durationText, hours, minutes);
    return hours * 60 + minutes;
}

} // namespace

OpenWork openWork(const RecordStore &store)
{
    // Minutes studied, by the assignment ID the sessions link to (record
    // numbers run from -32768 to 32767).
    std::vector<int> studied(65536, 0);
    const StudySessionLists &s = store.studySessions;
    for (int i = 1; i <= s.count(); ++i) {
        int link = 0;
        if (s.StudySessionLinkID.recordNumberAt(i, link))
            studied[size_t(link + 32768)] += durationMinutes(s.StudySessionLength.at(i));
    }

    OpenWork work;
    const AssignmentLists &a = store.assignments;
    for (int i = 1; i <= a.count(); ++i) {
        if (fieldread::isDeletedAt(a.AssignmentDescription, i)
            || a.AssignmentDone.visit(i, [](auto text) { return text == kTrueText; }))
            continue;
        const QDate due = fieldread::dateAt(a.AssignmentDate, i);
        if (!due.isValid())
            continue;
        int id = 0;
        const int done = a.AssignmentID.recordNumberAt(i, id) ? studied[size_t(id + 32768)] : 0;
        work.OpenWorkMinutes.append(qMax(0, durationMinutes(a.AssignmentEstTime.at(i)) - done));
        work.OpenWorkDueDates.append(due);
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

int suggestedStudyMinutes(const OpenWork &work, QDate day)
{
    // Each open assignment as (days from `day` to its due date, minutes),
    // earliest first, so that the work due on or before day + 1 is summed first.
    std::vector<std::pair<qint64, int>> due;
    due.reserve(size_t(work.OpenWorkMinutes.size()));
    for (qsizetype k = 0; k < work.OpenWorkMinutes.size(); ++k)
        due.emplace_back(day.daysTo(work.OpenWorkDueDates[k]), work.OpenWorkMinutes[k]);
    std::sort(due.begin(), due.end());

    // n = 1 always: W(1) is the work due by the next day.
    int w = 0;
    size_t next = 0;
    while (next < due.size() && due[next].first <= 1)
        w += due[next++].second;
    int suggested = w;

    // W(n) changes only at a due date, and W(n) / n only falls while W(n)
    // stays, so the largest quotient after n = 1 lies on a due-date offset.
    // The last offset is the last n the steps reach.
    while (next < due.size()) {
        const qint64 n = due[next].first;
        while (next < due.size() && due[next].first == n)
            w += due[next++].second;
        suggested = qMax(suggested, int(w / n));
    }
    return suggested;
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

void StudyTimeSource::update()
{
    const AssignmentLists &a = m_store.assignments;
    const StudySessionLists &s = m_store.studySessions;
    const std::array<quint64, 7> stamps = {s.StudySessionLinkID.stamp(),   s.StudySessionLength.stamp(),
                                           a.AssignmentDescription.stamp(), a.AssignmentDone.stamp(),
                                           a.AssignmentDate.stamp(),        a.AssignmentID.stamp(),
                                           a.AssignmentEstTime.stamp()};
    if (m_read && stamps == m_stamps)
        return;
    const OpenWork work = openWork(m_store);
    std::vector<std::pair<qint64, int>> due;
    due.reserve(size_t(work.OpenWorkMinutes.size()));
    for (qsizetype k = 0; k < work.OpenWorkMinutes.size(); ++k)
        due.emplace_back(work.OpenWorkDueDates[k].toJulianDay(), work.OpenWorkMinutes[k]);
    std::sort(due.begin(), due.end());
    m_dueDays.clear();
    m_minutesBy.clear();
    int sum = 0;
    for (const auto &[day, minutes] : due) {
        sum += minutes;
        if (!m_dueDays.empty() && m_dueDays.back() == day) {
            m_minutesBy.back() = sum;
        } else {
            m_dueDays.push_back(day);
            m_minutesBy.push_back(sum);
        }
    }
    m_stamps = stamps;
    m_read = true;
}

StudyTime StudyTimeSource::studyTime(QDate day)
{
    if (!day.isValid())
        return ComputeSuggestedStudyTime(m_store, day);
    update();
    // W(n): the minutes due on or before day + n, overdue work included.
    const qint64 today = day.toJulianDay();
    const auto firstAfter = std::upper_bound(m_dueDays.begin(), m_dueDays.end(), today + 1);
    const size_t dueByTomorrow = size_t(firstAfter - m_dueDays.begin());
    const int m = dueByTomorrow ? m_minutesBy[dueByTomorrow - 1] : 0;
    // As suggestedStudyMinutes: n = 1, then every later due-date offset.
    int s = m;
    for (size_t k = dueByTomorrow; k < m_dueDays.size(); ++k)
        s = qMax(s, int(m_minutesBy[k] / (m_dueDays[k] - today)));

    return studyTimeFrom(m, s);
}
