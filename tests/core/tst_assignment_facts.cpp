// The assignment facts a store keeps for its lists, reminders, study time and
// grade averages must always be what a fresh reading of the texts gives,
// after every kind of change, and be read again only where records changed.

#include "assignment_facts.h"
#include "grade_text.h"
#include "loaded_lists.h"
#include "record_store.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"

#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <functional>

namespace tst_assignment_facts {

namespace {

// Centre of the generated dates, which run from 30 days before it to 29 days after: 8 February to
// 8 April 2026.
const QDate kDay(2026, 3, 10);

// `texts` must not be empty. A text listed twice is drawn twice as often.
QString pick(QRandomGenerator &random, const QStringList &texts)
{
    return texts[random.bounded(int(texts.size()))];
}

// A record's texts as the editors write them, or now and then as a damaged
// or hand-edited file may hold them.
QString number(QRandomGenerator &random, int below)
{
    // Seven times in eight this gives a plain number from 1 to `below`.
    if (random.bounded(8) != 0)
        return QString::number(1 + random.bounded(below));
    // Texts at the edge of what counts as a number: signs, blanks, a value above 32767, a digit of
    // another script. Which of them are accepted is not decided here, since the expected value
    // comes from numberOf().
    return pick(random, {QString(), QStringLiteral(" 12"), QStringLiteral("+5"), QStringLiteral("x"),
                         QStringLiteral("40000"), QStringLiteral("-3"), QStringLiteral("12 "), QStringLiteral("1 2"),
                         QStringLiteral("\u0663")});
}

QString date(QRandomGenerator &random)
{
    const QString text = datetext::format(kDay.addDays(int(random.bounded(60)) - 30));
    // One date in ten has dots for slashes and another one in ten is drawn from damaged texts,
    // among them a 30 February; the rest stay as written.
    switch (random.bounded(10)) {
    case 0:
        return QString(text).replace(QLatin1Char('/'), QLatin1Char('.'));
    case 1:
        return pick(random, {QString(), QStringLiteral("not a date"), QStringLiteral("2026/02/30"),
                             QStringLiteral("2026-3-1")});
    }
    return text;
}

QString duration(QRandomGenerator &random)
{
    // Three in four are well formed, from 0 to 49 hours with minutes in steps of five.
    if (random.bounded(4) != 0)
        return encoding::durationText(int(random.bounded(50)), 5 * int(random.bounded(12)));
    return pick(random, {QString(), QStringLiteral("5"), QStringLiteral("-1 : -5"), QStringLiteral("+1 : +2"),
                         QStringLiteral("xx : 45"), QStringLiteral("07 : xx"), QStringLiteral(" 1 : 2 "),
                         QStringLiteral("\u00bd : 30"), QStringLiteral("99 : 99"), QStringLiteral("01:30")});
}

QString done(QRandomGenerator &random)
{
    // Spellings that differ in case or by a blank matter because the facts keep two flags: one by
    // encoding::isTrue, one by exact comparison with kTrueText.
    return pick(random, {kTrueText, kFalseText, kFalseText, QStringLiteral("true"), QStringLiteral("TRUE"),
                         QStringLiteral(" True"), QString()});
}

QString description(QRandomGenerator &random)
{
    return random.bounded(12) == 0 ? kDeletedRecordMark : pick(random, {"essay", "Lab", "DELETED", "notes"});
}

QString grade(QRandomGenerator &random)
{
    return pick(random, {QString(), QStringLiteral(" "), QStringLiteral("A"), QStringLiteral("B-"),
                         QStringLiteral("E+"), QStringLiteral("a"), QStringLiteral("F"), QStringLiteral("A ")});
}

QString weight(QRandomGenerator &random)
{
    return pick(random, {QStringLiteral("5"), QStringLiteral("2.5"), QStringLiteral("100"), QStringLiteral("0"),
                         QStringLiteral("101"), QStringLiteral("x"), QString(), QStringLiteral("1e1"),
                         QStringLiteral(" 7")});
}

QString reminder(QRandomGenerator &random)
{
    return pick(random, {QStringLiteral("None"), QStringLiteral("1 Day"), QStringLiteral("7 Days"),
                         QStringLiteral("30 Days"), QString(), QStringLiteral("x")});
}

void addAssignment(RecordStore &store, QRandomGenerator &random)
{
    AssignmentLists &a = store.assignments;
    // Taken before the first append, because the count grows with the lists. The lists are
    // parallel, so each must get exactly one entry per assignment.
    const QString n = QString::number(a.count() + 1);
    a.AssignmentRecordNo.append(n);
    // Nine times in ten the ID is the record number. The others are drawn at random, which yields
    // duplicate IDs and IDs that are no number.
    a.AssignmentID.append(random.bounded(10) ? n : number(random, 400));
    a.AssignmentClassLink.append(number(random, 12));
    a.AssignmentDate.append(date(random));
    a.AssignmentType.append(QStringLiteral("Test"));
    a.AssignmentDifficulty.append(QStringLiteral("Hard"));
    a.AssignmentEstTime.append(duration(random));
    a.AssignmentDescription.append(description(random));
    a.AssignmentDone.append(done(random));
    a.AssignmentGrade.append(grade(random));
    a.AssignmentWeight.append(weight(random));
    a.AssignmentReminder.append(reminder(random));
}

void addSession(RecordStore &store, QRandomGenerator &random)
{
    StudySessionLists &s = store.studySessions;
    s.StudySessionRecordNo.append(QString::number(s.count() + 1));
    // One session in ten carries the link of a removed session. In the largest store of the tests,
    // links may reach 420 with 400 assignments, so some point to no assignment.
    s.StudySessionLinkID.append(random.bounded(10) == 0 ? kRemovedSessionLink : number(random, 420));
    s.StudySessionLength.append(duration(random));
    s.StudySessionDate.append(date(random));
}

void addClass(RecordStore &store, QRandomGenerator &random)
{
    ClassLists &c = store.classes;
    // Ten classes draw from twelve numbers, so some IDs are likely to repeat and others to be
    // absent.
    c.ClassID.append(number(random, 12));
    c.ClassTermLink.append(QStringLiteral("1"));
    c.ClassName.append(QStringLiteral("Class"));
    c.ClassForeColor.append(QStringLiteral("Black"));
    c.ClassBackColor.append(QStringLiteral("White"));
    c.ClassNotes.append(QString());
}

RecordStore generated(quint32 seed, int assignments, int sessions)
{
    // One generator feeds all three loops, so the same seed and counts give the same store.
    // Reordering the loops or adding a draw changes all records that follow.
    QRandomGenerator random(seed);
    RecordStore store;
    for (int c = 0; c < 10; ++c)
        addClass(store, random);
    for (int j = 0; j < assignments; ++j)
        addAssignment(store, random);
    for (int i = 0; i < sessions; ++i)
        addSession(store, random);
    return store;
}

// The store's lists as a loader leaves them: bytes not decoded yet, or read
// once.
void reload(RecordStore &store, bool decoded)
{
    using S = StudySessionLists;
    using C = ClassLists;
    using D = FieldList::Decoding;
    store.assignments = assignmentsAsLoaded(store.assignments, decoded);
    // The source is a copy because the lists being filled are the very ones read from.
    copyAsLoaded(store.studySessions, S(store.studySessions),
                 {{&S::StudySessionRecordNo, D::Text}, {&S::StudySessionLinkID, D::Text},
                  {&S::StudySessionLength, D::Text}, {&S::StudySessionDate, D::Date}},
                 decoded);
    // ID is the one class field that differences() compares, so it is the one rebuilt here.
    copyAsLoaded(store.classes, C(store.classes), {{&C::ClassID, D::Text}}, decoded);
}

// Gives the same marker for an unreadable number as the facts hold, so the two can be compared
// directly.
qint32 numberOf(const QString &text)
{
    int n = 0;
    return encoding::toRecordNumber(text, n) ? qint32(n) : AssignmentFacts::kNoNumber;
}

// Every fact read straight from the decoded texts, compared with the kept
// ones; "" when they agree, else what differs.
QString differences(const RecordStore &store)
{
    const AssignmentFacts &facts = store.assignmentFacts();
    const AssignmentLists &a = store.assignments;
    const StudySessionLists &s = store.studySessions;
    // Has to come first: the loops below index the facts by the lists' counts.
    if (int(facts.assignments().size()) != a.count() || int(facts.sessions().size()) != s.count())
        return QStringLiteral("counts");
    QHash<qint32, int> studied, firstAssignment, firstClass;
    for (int i = 1; i <= s.count(); ++i) {
        // Lists count from 1, the kept facts from 0.
        const AssignmentFacts::Session &f = facts.sessions()[size_t(i - 1)];
        const qint32 link = numberOf(s.StudySessionLinkID.at(i));
        const int minutes = durationMinutes(s.StudySessionLength.at(i));
        if (f.day != datetext::parse(s.StudySessionDate.at(i)).toJulianDay() || f.link != link ||
            f.minutes != minutes)
            return QStringLiteral("session %1").arg(i);
        // Links that are no number are left out; otherwise unrelated sessions would add up under
        // the shared marker. Two sessions of 45 and 30 minutes linked to 7 make studied[7] 75.
        if (link != AssignmentFacts::kNoNumber)
            studied[link] += minutes;
    }
    for (int j = 1; j <= a.count(); ++j) {
        const AssignmentFacts::Assignment &f = facts.assignments()[size_t(j - 1)];
        const QString &gradeText = a.AssignmentGrade.at(j);
        const qint32 id = numberOf(a.AssignmentID.at(j));
        // Each fact is derived again from its text by the ordinary text functions, so a stale or
        // misread value shows up here. Points are worked out just for graded texts; the rest must
        // hold kNotGraded.
        const bool same = f.due == datetext::parse(a.AssignmentDate.at(j)).toJulianDay() && f.id == id &&
                          f.classLink == numberOf(a.AssignmentClassLink.at(j)) &&
                          f.estimate == durationMinutes(a.AssignmentEstTime.at(j)) &&
                          f.lead == encoding::reminderLead(a.AssignmentReminder.at(j)) &&
                          f.points == (isGraded(gradeText) ? gradePoints(gradeText) : fieldread::kNotGraded) &&
                          f.weight == gradeWeight(a.AssignmentWeight.at(j)) &&
                          f.deleted == (a.AssignmentDescription.at(j) == kDeletedRecordMark) &&
                          f.done == encoding::isTrue(a.AssignmentDone.at(j)) &&
                          f.doneExactly == (a.AssignmentDone.at(j) == kTrueText);
        if (!same)
            return QStringLiteral("assignment %1").arg(j);
        // With duplicate IDs the first record wins: if records 3 and 9 both have ID 5, looking up
        // 5 must give 3.
        if (id != AssignmentFacts::kNoNumber && !firstAssignment.contains(id))
            firstAssignment[id] = j;
        // Needs the sums of all sessions, which is why the session loop runs first. An assignment
        // without a readable ID must report 0.
        if (facts.studiedMinutes(id) != (id == AssignmentFacts::kNoNumber ? 0 : studied.value(id)))
            return QStringLiteral("studied minutes of assignment %1").arg(j);
    }
    for (int c = 1; c <= store.classes.count(); ++c) {
        const qint32 id = numberOf(store.classes.ClassID.at(c));
        if (id != AssignmentFacts::kNoNumber && !firstClass.contains(id))
            firstClass[id] = c;
    }
    // Tries the whole signed 16-bit range, not just the IDs in use. value() gives 0 for an absent
    // ID, so a leftover entry for an ID that was edited away or cut off is found too. The counter
    // is 32 bits wide and can step past 32767 to end the loop.
    for (qint32 id = -32768; id <= 32767; ++id) {
        if (facts.assignmentWithId(id) != firstAssignment.value(id))
            return QStringLiteral("assignment of ID %1").arg(id);
        if (facts.classWithId(id) != firstClass.value(id))
            return QStringLiteral("class of ID %1").arg(id);
    }
    if (facts.assignmentWithId(AssignmentFacts::kNoNumber) != 0 || facts.classWithId(AssignmentFacts::kNoNumber) != 0)
        return QStringLiteral("no ID");
    return {};
}

} // namespace

// Each test generates its own stores from fixed seeds, so a failure comes back with the same
// records.
class TestAssignmentFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void followEveryChange_data();
    void followEveryChange();
    void readOnlyTheChangedRecords();
    void stampsTellWhatChanged();
    void aCopyOfTheStoreHasItsOwnFacts();
};

void TestAssignmentFacts::followEveryChange_data()
{
    // 0 keeps the texts as appended, 1 turns them into bytes not decoded yet, 2 does the same and
    // reads them once.
    QTest::addColumn<int>("form");
    QTest::newRow("texts") << 0;
    QTest::newRow("loaded bytes") << 1;
    QTest::newRow("loaded and decoded") << 2;
}

void TestAssignmentFacts::followEveryChange()
{
    QFETCH(int, form);
    RecordStore store = generated(3026, 400, 600);
    if (form > 0)
        reload(store, form == 2);
    // Separate from the generator that built the store, so all three forms go through the same
    // edits.
    QRandomGenerator random(17);
    AssignmentLists &a = store.assignments;
    StudySessionLists &s = store.studySessions;
    // A failed QVERIFY2 returns from the lambda, not from the test, so later steps still run. The
    // name of the change goes into the message to tell which step went wrong.
    const auto check = [&](const QString &change) {
        const QString wrong = differences(store);
        QVERIFY2(wrong.isEmpty(), qPrintable(change + QStringLiteral(": ") + wrong));
    };
    // Builds the facts for the whole store. The checks after it compare facts that were carried
    // through a change.
    check(QStringLiteral("first read"));

    // Each watched field edited here and there, as the editors do.
    using Text = std::function<QString()>;
    // Functions rather than ready texts, so that each replacement draws a new one.
    const std::vector<std::pair<FieldList *, Text>> assignmentFields = {
        {&a.AssignmentDate, [&] { return date(random); }},
        {&a.AssignmentID, [&] { return number(random, 400); }},
        {&a.AssignmentClassLink, [&] { return number(random, 12); }},
        {&a.AssignmentEstTime, [&] { return duration(random); }},
        {&a.AssignmentDescription, [&] { return description(random); }},
        {&a.AssignmentDone, [&] { return done(random); }},
        {&a.AssignmentGrade, [&] { return grade(random); }},
        {&a.AssignmentWeight, [&] { return weight(random); }},
        {&a.AssignmentReminder, [&] { return reminder(random); }},
    };
    for (const auto &[field, text] : assignmentFields) {
        // Several edits are left waiting before the next check, which has to take them in
        // together. Positions run from 1 to the count and may repeat.
        for (int k = 0; k < 5; ++k)
            field->replace(1 + random.bounded(field->count()), text());
        check(QStringLiteral("an assignment field edited"));
    }
    const std::vector<std::pair<FieldList *, Text>> sessionFields = {
        {&s.StudySessionDate, [&] { return date(random); }},
        {&s.StudySessionLinkID, [&] { return number(random, 420); }},
        {&s.StudySessionLength, [&] { return duration(random); }},
    };
    for (const auto &[field, text] : sessionFields) {
        for (int k = 0; k < 5; ++k)
            field->replace(1 + random.bounded(field->count()), text());
        check(QStringLiteral("a session field edited"));
    }
    store.classes.ClassID.replace(3, QStringLiteral("7"));
    check(QStringLiteral("a class ID edited"));

    // Appends, a removed session dropped from the lists, lists cut.
    for (int k = 0; k < 3; ++k)
        addAssignment(store, random);
    addSession(store, random);
    check(QStringLiteral("appended"));
    // Takes away the session just appended.
    s.truncate(s.count() - 1);
    check(QStringLiteral("last session removed"));
    // The same position must go from all four lists, or the fields of later sessions would no
    // longer belong together. Session 11 becomes session 10, so its facts have to move with it.
    for (FieldList *l : {&s.StudySessionRecordNo, &s.StudySessionLinkID, &s.StudySessionLength,
                         &s.StudySessionDate})
        l->removeAt(10);
    check(QStringLiteral("a session removed inside"));
    // Cuts 403 assignments to 300. Sessions linked to those cut off remain, and lookups of the
    // lost IDs must give 0.
    a.truncate(300);
    check(QStringLiteral("assignments cut"));
    store.classes.truncate(4);
    check(QStringLiteral("classes cut"));

    // Many edits at once, then another term's records loaded in their place.
    for (int k = 0; k < 1000; ++k)
        a.AssignmentEstTime.replace(1 + random.bounded(a.count()), duration(random));
    check(QStringLiteral("many estimates edited"));
    RecordStore other = generated(77, 250, 90);
    // The facts are checked on empty lists first, so the next term starts from nothing kept.
    store.assignments = AssignmentLists();
    store.studySessions = StudySessionLists();
    check(QStringLiteral("lists emptied"));
    // These assignments replace the contents of the store's lists, not the list objects, so `a`
    // and `s` stay valid for the edits below.
    store.assignments = other.assignments;
    store.studySessions = other.studySessions;
    store.classes = other.classes;
    store.ActiveTermID = 2;
    reload(store, false);
    check(QStringLiteral("another term loaded"));

    // The facts read no locale: a change of it changes none.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German writes the decimal point as a comma. The check covers both these new texts and the
    // weights read before the change, which must still agree with a fresh reading.
    a.AssignmentWeight.replace(1, QStringLiteral("2,5"));
    a.AssignmentWeight.replace(2, QStringLiteral("2.5"));
    check(QStringLiteral("locale changed"));
    // The default locale holds for the whole process, so later tests would inherit the German one.
    useTestLocale();
}

void TestAssignmentFacts::readOnlyTheChangedRecords()
{
    // However many users ask, each change is read once, and an edit reads
    // only the records it touched.
    RecordStore store = generated(9, 2000, 3000);
    reload(store, false);
    // Asking for the facts brings them up to date first, so the total includes edits made since
    // the last call.
    const auto reads = [&store] { return store.assignmentFacts().recordsRead(); };
    // Assignments and sessions add up to 5000; the ten classes are not part of this total.
    QCOMPARE(reads(), qint64(2000 + 3000));
    for (int user = 0; user < 5; ++user)
        QCOMPARE(reads(), qint64(5000));

    store.assignments.AssignmentGrade.replace(17, QStringLiteral("A"));
    store.assignments.AssignmentDone.replace(17, kTrueText);
    store.studySessions.StudySessionLength.replace(5, QStringLiteral("01 : 00"));
    // Three edits, but two of them touch assignment 17, which is read once for both. Session 5 is
    // the second record.
    for (int user = 0; user < 5; ++user)
        QCOMPARE(reads(), qint64(5000 + 2));

    QRandomGenerator random(4);
    addAssignment(store, random);
    for (int user = 0; user < 5; ++user)
        QCOMPARE(reads(), qint64(5002 + 1));
    // The counts show that little was read; this shows that it was enough.
    QVERIFY(differences(store).isEmpty());
}

void TestAssignmentFacts::stampsTellWhatChanged()
{
    RecordStore store = generated(11, 100, 100);
    // Goes through assignmentFacts() each time, so waiting edits are taken in before the stamps
    // are read.
    const auto stamps = [&store] {
        const AssignmentFacts &f = store.assignmentFacts();
        return std::array<quint64, 4>{f.assignmentsStamp(), f.dueDaysStamp(), f.sessionsStamp(), f.classesStamp()};
    };
    // Compares with `before` but does not renew it. Each step below takes new stamps first, or
    // earlier changes would be counted again.
    const auto changed = [&](const std::array<quint64, 4> &before) {
        const std::array<quint64, 4> after = stamps();
        std::array<bool, 4> out{};
        for (size_t k = 0; k < 4; ++k)
            out[k] = after[k] != before[k];
        return out;
    };
    using Changed = std::array<bool, 4>; // assignments, due days, sessions, classes
    auto before = stamps();
    QCOMPARE(changed(before), (Changed{false, false, false, false}));

    store.assignments.AssignmentType.replace(1, QStringLiteral("Lab")); // a field no fact reads
    QCOMPARE(changed(before), (Changed{false, false, false, false}));

    before = stamps();
    store.assignments.AssignmentGrade.replace(2, QStringLiteral("B+"));
    store.assignments.AssignmentGrade.replace(3, QStringLiteral("C"));
    QCOMPARE(changed(before), (Changed{true, false, false, false}));

    before = stamps();
    store.assignments.AssignmentDate.replace(2, QStringLiteral("2027/01/01"));
    // A due date is both an assignment fact and a due day, so two stamps move. A grade, as above,
    // moves the first one alone.
    QCOMPARE(changed(before), (Changed{true, true, false, false}));

    before = stamps();
    store.studySessions.StudySessionLength.replace(2, QStringLiteral("03 : 55"));
    QCOMPARE(changed(before), (Changed{false, false, true, false}));

    before = stamps();
    // No generated class ID is "9999", so the text is sure to differ from the one it replaces.
    store.classes.ClassID.replace(1, QStringLiteral("9999"));
    QCOMPARE(changed(before), (Changed{false, false, false, true}));
}

void TestAssignmentFacts::aCopyOfTheStoreHasItsOwnFacts()
{
    RecordStore store = generated(12, 50, 50);
    // Makes the store build its facts before it is copied, so the copy is taken from a store with
    // facts in place.
    QVERIFY(differences(store).isEmpty());
    RecordStore copy = store;
    // The same record gets a different estimate in each store. If the two shared facts, one of the
    // values below, 720 or 5 minutes, would be wrong.
    copy.assignments.AssignmentEstTime.replace(1, QStringLiteral("12 : 00"));
    store.assignments.AssignmentEstTime.replace(1, QStringLiteral("00 : 05"));
    QCOMPARE(copy.assignmentFacts().assignments()[0].estimate, 720);
    QCOMPARE(store.assignmentFacts().assignments()[0].estimate, 5);
    // Assigning over a store whose facts are already built must not leave the old 5 minutes
    // behind.
    store = copy;
    QCOMPARE(store.assignmentFacts().assignments()[0].estimate, 720);
    QVERIFY(differences(store).isEmpty());
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestAssignmentFacts)

} // namespace tst_assignment_facts
#include "tst_assignment_facts.moc"
