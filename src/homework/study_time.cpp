#include "study_time.h"

#include "date_text.h"
#include "kept_field.h"
#include "record_store.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

int minutesOfText(const QString &durationText)
{
    int hours = 0, minutes = 0;
    encoding::parseDuration(durationText, hours, minutes);
    return hours * 60 + minutes;
}

// The stored "hh : mm" (two digits at each end) is read where it lies,
// anything else from the text.
template<class View>
int minutesOf(View text)
{
    const qsizetype n = text.size();
    if (n >= 2) {
        const auto digit = [&text](qsizetype k) {
            const char16_t c = QChar(text[k]).unicode();
            return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
        };
        const int h1 = digit(0), h2 = digit(1), m1 = digit(n - 2), m2 = digit(n - 1);
        if ((h1 | h2 | m1 | m2) >= 0)
            return (h1 * 10 + h2) * 60 + m1 * 10 + m2;
    }
    return minutesOfText(text.toString());
}

// What the open work reads from each field, one position at a time.
constexpr int kNoID = INT_MIN;       // an ID or link that does not read
constexpr qint64 kNoDay = LLONG_MIN; // a due date that does not read

int idAt(const FieldList &ids, int i)
{
    int id = 0;
    return ids.recordNumberAt(i, id) ? id : kNoID;
}

int minutesAt(const FieldList &durations, int i)
{
    return durations.visit(i, [](auto text) { return minutesOf(text); });
}

bool deletedAt(const FieldList &descriptions, int i)
{
    return fieldread::isDeletedAt(descriptions, i);
}

bool doneAt(const FieldList &done, int i)
{
    return done.visit(i, [](auto text) { return text == kTrueText; });
}

qint64 dueDayAt(const FieldList &dates, int i)
{
    const QDate due = fieldread::dateAt(dates, i);
    return due.isValid() ? due.toJulianDay() : kNoDay;
}

// Minutes studied, by the assignment ID the sessions link to (record numbers
// run from -32768 to 32767): link(i) and minutes(i) of sessions 1 to count.
class StudiedMinutes
{
public:
    template<class Link, class Minutes>
    void add(int count, Link &&link, Minutes &&minutes)
    {
        m_minutes.assign(65536, 0);
        for (int i = 1; i <= count; ++i) {
            const int id = link(i);
            if (id != kNoID)
                m_minutes[size_t(id + 32768)] += minutes(i);
        }
    }
    int of(int id) const { return id == kNoID ? 0 : m_minutes[size_t(id + 32768)]; }

private:
    std::vector<int> m_minutes;
};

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

int durationMinutes(QStringView durationText)
{
    return minutesOf(durationText);
}

int durationMinutes(QLatin1StringView durationText)
{
    return minutesOf(durationText);
}

OpenWork openWork(const RecordStore &store)
{
    const StudySessionLists &s = store.studySessions;
    StudiedMinutes studied;
    studied.add(
        s.count(), [&s](int i) { return idAt(s.StudySessionLinkID, i); },
        [&s](int i) { return minutesAt(s.StudySessionLength, i); });

    const AssignmentLists &a = store.assignments;
    OpenWork work;
    work.OpenWorkMinutes.reserve(a.count());
    work.OpenWorkDueDates.reserve(a.count());
    for (int i = 1; i <= a.count(); ++i) {
        if (deletedAt(a.AssignmentDescription, i) || doneAt(a.AssignmentDone, i))
            continue;
        const qint64 due = dueDayAt(a.AssignmentDate, i);
        const int remaining = remainingOf(false, false, due, minutesAt(a.AssignmentEstTime, i),
                                          studied.of(idAt(a.AssignmentID, i)));
        if (remaining < 0)
            continue;
        work.OpenWorkMinutes.append(remaining);
        work.OpenWorkDueDates.append(QDate::fromJulianDay(due));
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

struct StudyTimeSource::Kept
{
    KeptField<int> sessionLinks, sessionMinutes;
    KeptField<int> ids, estimates;
    KeptField<bool> deleted, done;
    KeptField<qint64> dueDays;
    // Each assignment's due day as an index into the distinct due days of
    // all assignments (-1 without one).
    std::vector<int> dueSlot;
    StudiedMinutes studied;
};

StudyTimeSource::StudyTimeSource(const RecordStore &store) : m_store(store), m_kept(std::make_unique<Kept>())
{
}

StudyTimeSource::~StudyTimeSource() = default;

void StudyTimeSource::update()
{
    const AssignmentLists &a = m_store.assignments;
    const StudySessionLists &s = m_store.studySessions;
    Kept &k = *m_kept;
    const int sessions = s.count();
    const int assignments = a.count();
    bool changed = !m_read;
    changed |= k.sessionLinks.update(s.StudySessionLinkID, sessions, idAt);
    changed |= k.sessionMinutes.update(s.StudySessionLength, sessions, minutesAt);
    changed |= k.ids.update(a.AssignmentID, assignments, idAt);
    changed |= k.estimates.update(a.AssignmentEstTime, assignments, minutesAt);
    changed |= k.deleted.update(a.AssignmentDescription, assignments, deletedAt);
    changed |= k.done.update(a.AssignmentDone, assignments, doneAt);
    const bool datesChanged = k.dueDays.update(a.AssignmentDate, assignments, dueDayAt);
    if (!changed && !datesChanged)
        return;

    if (datesChanged || !m_read) {
        // The distinct due days, earliest first, and each assignment's.
        std::vector<std::pair<qint64, int>> byDay;
        byDay.reserve(size_t(assignments));
        for (int i = 1; i <= assignments; ++i) {
            if (k.dueDays.at(i) != kNoDay)
                byDay.emplace_back(k.dueDays.at(i), i);
        }
        std::sort(byDay.begin(), byDay.end());
        m_dueDays.clear();
        k.dueSlot.assign(size_t(assignments), -1);
        for (const auto &[day, i] : byDay) {
            if (m_dueDays.empty() || m_dueDays.back() != day)
                m_dueDays.push_back(day);
            k.dueSlot[size_t(i - 1)] = int(m_dueDays.size() - 1);
        }
    }

    k.studied.add(
        sessions, [&k](int i) { return k.sessionLinks.at(i); }, [&k](int i) { return k.sessionMinutes.at(i); });
    // The remaining minutes due on each day, then on or before each. A day
    // whose work is all done adds nothing: W(n) / n at its offset is below
    // the quotient of an earlier day or of n = 1.
    m_minutesBy.assign(m_dueDays.size(), 0);
    for (int i = 1; i <= assignments; ++i) {
        const int remaining = remainingOf(k.deleted.at(i), k.done.at(i), k.dueDays.at(i), k.estimates.at(i),
                                          k.studied.of(k.ids.at(i)));
        if (remaining >= 0)
            m_minutesBy[size_t(k.dueSlot[size_t(i - 1)])] += remaining;
    }
    for (size_t d = 1; d < m_minutesBy.size(); ++d)
        m_minutesBy[d] += m_minutesBy[d - 1];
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
