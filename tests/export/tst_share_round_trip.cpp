#include "assignment_edit.h"
#include "dialogs/dialog_support.h"
#include "event_edit.h"
#include "frm_assignment.h"
#include "frm_event.h"
#include "frm_task.h"
#include "input/typing_limits.h"
#include "record_store.h"
#include "recurrence_settings.h"
#include "share_buttons.h"
#include "share_fixture.h"
#include "task_edit.h"
#include "test_main.h"
#include "test_support.h"
#include "values/codec1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace tst_share_round_trip {

// Share and open are inverse: a record shown in its editor, shared to a file
// and read from that file into the editor of a new record, comes back with
// every field the line carries as the record keeps it. The records are
// generated: names and notes at the edges of their widths, made of every
// Windows-1252 character the boxes take, with blanks at either end.
namespace {

// The code page's characters (each byte as it reads back, the unassigned
// ones as C1 controls) that `box` takes as they are when pasted.
template<typename Box, typename Text>
QString charactersTaken(Box &box, Text text)
{
    box.show();
    QString taken;
    for (int b = 0; b <= 0xFF; ++b) {
        const char byte = char(b);
        const QString c = b == 0 ? QString(QChar(u'\0')) : codec1252::decode(&byte, 1);
        box.clear();
        pasteText(&box, c);
        if (text(box) == c)
            taken += c;
    }
    return taken;
}

// Every character a one-line box takes.
QString lineCharacters()
{
    QLineEdit box;
    limitTyping(&box, 300);
    return charactersTaken(box, [](const QLineEdit &b) { return b.text(); });
}

// Every character a notes box takes: line breaks as LF.
QString notesCharacters()
{
    NotesBox box(300);
    return charactersTaken(box, [](const NotesBox &b) { return typedNotes(&b); });
}

// The text as a record keeps it: without its trailing blanks.
QString kept(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

class Generator
{
public:
    Generator(quint32 seed, const QString &line, const QString &notes) : m_random(seed), m_line(line), m_notes(notes) {}

    // A one-line text of `length` characters, taking the pool's characters in
    // turn, so that a few records use every one; blanks at either end now and
    // then.
    QString line(int length)
    {
        QString text;
        for (int i = 0; i < length; ++i)
            text += m_line.at(m_next++ % m_line.size());
        blanksAtTheEnds(text);
        return text;
    }

    // Notes that a record holds in `stored` characters, a line break taking
    // two: the notes box's characters in turn, a line break now and then.
    QString notes(int stored)
    {
        QString text;
        int used = 0;
        while (used < stored) {
            QChar c = m_random.bounded(20u) == 0 ? QChar(u'\n') : m_notes.at(m_nextNote++ % m_notes.size());
            if (c == QLatin1Char('\n') && used + 2 > stored)
                c = QLatin1Char('.');
            text += c;
            used += c == QLatin1Char('\n') ? 2 : 1;
        }
        blanksAtTheEnds(text);
        return text;
    }

    // One of the edges, or anything from 1 to the last edge.
    int length(std::initializer_list<int> edges)
    {
        const std::vector<int> e(edges);
        if (m_random.bounded(3u) == 0)
            return 1 + int(m_random.bounded(quint32(e.back())));
        return e[m_random.bounded(quint32(e.size()))];
    }

    template<typename List>
    QString of(const List &list)
    {
        return list.at(m_random.bounded(quint32(list.size())));
    }
    bool flag() { return m_random.bounded(2u) == 1; }
    QDate date() { return QDate(1990, 1, 1).addDays(m_random.bounded(40000u)); }

private:
    void blanksAtTheEnds(QString &text)
    {
        const quint32 pick = m_random.bounded(4u);
        const qsizetype blanks = std::min<qsizetype>(1 + m_random.bounded(3u), text.size());
        if (pick == 0)
            text.replace(0, blanks, QString(blanks, QLatin1Char(' ')));
        else if (pick == 1)
            text.replace(text.size() - blanks, blanks, QString(blanks, QLatin1Char(' ')));
    }

    QRandomGenerator m_random;
    QString m_line, m_notes;
    qsizetype m_next = 0, m_nextNote = 0;
};

constexpr int kRounds = 60;

} // namespace

class TestShareRoundTrip : public QObject, ShareFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useTestLocale();
        line = lineCharacters();
        notes = notesCharacters();
    }
    void init() { reset(); }

    void boxesTakeEveryCharacterOfTheCodePageButControls();
    void tasks();
    void assignments();
    void events();

private:
    // The params of a new record's editor.
    template<typename Params>
    static Params fresh()
    {
        Params p;
        p.EditMode = DialogMode::New;
        p.ClickedDate = QDate(2026, 3, 12);
        return p;
    }
    // Shares what `shown` shows to a file of its own, then reads that file
    // into `read`; neither way shows a message.
    template<typename Form>
    void passOn(Form &shown, Form &read, void (*share)(Form &, const ShareContext &), int round, const QString &what)
    {
        for (Form *form : {&shown, &read}) {
            dialogs.choose(file(QStringLiteral("share %1.txt").arg(round)));
            share(*form, context);
            QVERIFY2(messages.count() == 0, qPrintable(what));
        }
    }

    QString line, notes; // what the boxes take
};

void TestShareRoundTrip::boxesTakeEveryCharacterOfTheCodePageButControls()
{
    // Printable ASCII, the 27 characters of 0x80-0x9F, 0xA0-0xFF; the notes
    // also a tab and a line break.
    QCOMPARE(line.size(), 95 + 27 + 96);
    QCOMPARE(notes, QString(QStringLiteral("\t\n") + line));
    QVERIFY(codec1252::canStore(notes));
    QCOMPARE(codec1252::unstorableLineMessage(line), QString());
}

void TestShareRoundTrip::tasks()
{
    Generator g(36, line, notes);
    for (int round = 0; round < kRounds; ++round) {
        TaskParams p;
        p.EditMode = DialogMode::Edit;
        p.tempTaskDescription = g.line(g.length({1, 49, 50, 59, 60}));
        p.tempTaskDateExists = encoding::booleanText(g.flag());
        p.tempTaskDate = g.date();
        p.tempTaskType = g.of(taskTypes());
        p.tempTaskPriority = g.of(taskPriorities());
        p.tempTaskDone = encoding::booleanText(g.flag());
        p.tempTaskReminder = g.of(taskReminders());
        p.tempTaskNotes = notesForRecord(g.notes(g.length({0, 1, 844, 845})));
        const QString boxNotes = notesForBox(p.tempTaskNotes);
        const bool deadline = p.tempTaskDateExists == kTrueText;
        const QString what = QStringLiteral("round %1: %2").arg(round).arg(p.tempTaskDescription);

        FrmTask shown(p);
        FrmTask read(fresh<TaskParams>());
        passOn(shown, read, ShareTask, round, what);
        QCOMPARE(read.TextBoxDescription->text(), kept(p.tempTaskDescription));
        QCOMPARE(read.CheckBoxDeadline->isChecked(), deadline);
        QCOMPARE(read.tempTaskDate, deadline ? p.tempTaskDate : QDate(2026, 3, 10));
        QCOMPARE(read.ComboType->currentText(), p.tempTaskType);
        QCOMPARE(read.ComboPriority->currentText(), p.tempTaskPriority);
        QCOMPARE(typedNotes(read.TextBoxNotes), kept(boxNotes));
    }
}

void TestShareRoundTrip::assignments()
{
    Generator g(29, line, notes);
    for (int round = 0; round < kRounds; ++round) {
        AssignmentParams p;
        p.EditMode = DialogMode::Edit;
        p.ActiveTermName = QStringLiteral("Spring");
        p.ClickedDate = QDate(2026, 3, 12);
        // Class names as Classes.txt keeps them.
        const QString className = kept(g.line(g.length({1, 24, 25})));
        p.tempClassNameArray = {QStringLiteral("Algebra"), className.isEmpty() ? QStringLiteral("Art") : className};
        p.tempAssignmentClassName = p.tempClassNameArray.last();
        p.tempAssignmentDate = g.date();
        p.tempAssignmentType = g.of(assignmentTypes());
        p.tempAssignmentDifficulty = g.of(assignmentDifficulties());
        p.tempAssignmentEstTime = g.of(assignmentEstTimes());
        p.tempAssignmentDescription = g.line(g.length({1, 49, 50}));
        p.tempAssignmentDone = kFalseText;
        p.tempAssignmentGrade = QStringLiteral("A");
        p.tempAssignmentWeight = g.of(assignmentWeights());
        p.tempAssignmentReminder = QStringLiteral("2 Days");
        p.tempAssignmentNotes = notesForRecord(g.notes(g.length({0, 1, 1449, 1450})));
        const QString what = QStringLiteral("round %1: %2").arg(round).arg(p.tempAssignmentDescription);

        frmAssignment shown(p);
        AssignmentParams fresh = p;
        fresh.EditMode = DialogMode::New;
        frmAssignment read(fresh);
        passOn(shown, read, ShareAssignment, round, what);
        QCOMPARE(read.ComboClassNameList->currentText(), p.tempAssignmentClassName);
        QCOMPARE(read.TextBoxDescription->text(), kept(p.tempAssignmentDescription));
        QCOMPARE(read.tempAssignmentDate, p.tempAssignmentDate);
        QCOMPARE(read.ComboTypeList->currentText(), p.tempAssignmentType);
        QCOMPARE(read.ComboDifficulty->currentText(), p.tempAssignmentDifficulty);
        QCOMPARE(read.ComboEstTime->currentText(), p.tempAssignmentEstTime);
        QCOMPARE(read.ComboWeight->currentText(), p.tempAssignmentWeight);
        QCOMPARE(typedNotes(read.TextBoxNotes), kept(notesForBox(p.tempAssignmentNotes)));
    }
}

void TestShareRoundTrip::events()
{
    Generator g(103, line, notes);
    const QStringList recurrences = {QStringLiteral("None"), QStringLiteral("Day"), QStringLiteral("Month"),
                                     QStringLiteral("Year")};
    for (int round = 0; round < kRounds; ++round) {
        EventParams p;
        p.EditMode = DialogMode::Edit;
        p.tempEventDate = g.date();
        p.tempEventDescription = g.line(g.length({1, 49, 50, 59, 60}));
        p.tempEventType = g.of(eventTypes());
        p.tempEventTime = g.of(eventTimes());
        p.tempEventReminder = QStringLiteral("None");
        StoredRecurrence &r = p.tempEventRecurrence;
        r.Recurrence = recurrences.at(round % 4);
        r.SameDate = encoding::booleanText(g.flag());
        r.RepeatNumber = g.of(repeatNumberList());
        r.RepeatDay = g.of(repeatDayList());
        for (int day = 0; day < 7; ++day)
            r.RepeatDaily += QLatin1Char(g.flag() ? 'T' : 'F');
        r.End = encoding::booleanText(g.flag());
        r.EndDate = p.tempEventDate.addDays(g.length({0, 1, 400}));
        p.tempEventNotes = notesForRecord(g.notes(g.length({0, 1, 794, 795})));
        const QString what = QStringLiteral("round %1: %2").arg(round).arg(p.tempEventDescription);

        FrmEvent shown(p);
        const EventFields sent = eventFieldsOf(shown.shownEvent());
        FrmEvent read(fresh<EventParams>());
        passOn(shown, read, ShareEvent, round, what);
        const EventFields back = eventFieldsOf(read.shownEvent());
        QCOMPARE(back.Description, kept(sent.Description));
        QCOMPARE(back.Date, sent.Date);
        QCOMPARE(back.Type, sent.Type);
        QCOMPARE(back.Time, sent.Time);
        QCOMPARE(back.recurrence.Recurrence, sent.recurrence.Recurrence);
        // Each recurrence reads only its own settings.
        if (r.Recurrence == QLatin1String("Day"))
            QCOMPARE(back.recurrence.RepeatDaily, sent.recurrence.RepeatDaily);
        if (r.Recurrence == QLatin1String("Month") || r.Recurrence == QLatin1String("Year")) {
            QCOMPARE(back.recurrence.SameDate, sent.recurrence.SameDate);
            QCOMPARE(back.recurrence.RepeatNumber, sent.recurrence.RepeatNumber);
            QCOMPARE(back.recurrence.RepeatDay, sent.recurrence.RepeatDay);
        }
        QCOMPARE(back.recurrence.End, sent.recurrence.End);
        QCOMPARE(back.recurrence.EndDate, sent.recurrence.EndDate);
        QCOMPARE(notesForBox(back.Notes), kept(notesForBox(sent.Notes)));
    }
}

BRINDLECOVE_TEST_MAIN(TestShareRoundTrip)

} // namespace tst_share_round_trip
#include "tst_share_round_trip.moc"
