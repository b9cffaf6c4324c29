// What a screen reader says at each fact, read as Orca reads it: Orca speaks
// a table cell's name (never a check box's state in a cell, nor a cell's
// description until a whole row is read), a radio button's selected state,
// a focused object only if its focus reaches it before any caret move in it,
// a table's focused cell only if that focus follows the table's own, and
// text inserted and selected in the object it is on (never, from Qt's
// bridge here, a name or description change, nor a combo box's name or
// selection change); it says a line edit's selection with the box as it
// enters it, again for each selection change it is told of, and
// "unselected" for a box that loses its selection. Each test checks the
// roles, names, states and the events, in their order, that those decisions
// rest on; tst_orca_speech hears Orca itself say them.

#include "../core/record_test_fixture.h"
#include "access/accessible_controls.h"
#include "access/focus_told.h"
#include "accessibility.h"
#include "accessible_events.h"
#include "app_fixture.h"
#include "calendar_accessible.h"
#include "calendar_box.h"
#include "date_box.h"
#include "dialog_fixtures.h"
#include "dialogs/desktop_services.h"
#include "dialogs/focus_return.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_select_course_schedule.h"
#include "frm_task.h"
#include "frm_tip.h"
#include "list_view.h"
#include "look/cell_palette.h"
#include "look/drawing_surface.h"
#include "recurrence_frame.h"
#include "services/message_service.h"
#include "study_timer_panel.h"
#include "test_main.h"
#include "values/date_text.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace tst_reader_speech {

namespace {

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

// The term around today, three assignments (the second done), on the drive.
void writeRecords(const StartedPlanner &p)
{
    p.drive.initPaths();
    p.drive.writeDataFile(QStringLiteral("Terms.txt"), termRec("1", "Spring 2026", "2026/01/12", "2026/05/29"));
    p.drive.writeDataFile(QStringLiteral("Classes.txt"), classRec("1", "1", "Algebra"));
    QByteArray done = assignmentRec(2, "1", "Read pages 40-60", "2026/03/11");
    done.replace(107, 5, "True ");
    p.drive.writeDataFile(QStringLiteral("Assignments.txt"),
                          assignmentRec(1, "1", "Worksheet 4", "2026/03/10") + done
                              + assignmentRec(3, "1", "Quiz prep", "2026/03/12"));
}

// The events about `object`, in order.
QList<RecordedAccessibleEvent> eventsOf(const AccessibleEvents &events, const QObject *object)
{
    QList<RecordedAccessibleEvent> found;
    for (const RecordedAccessibleEvent &e : events.all()) {
        if (e.object == object)
            found << e;
    }
    return found;
}

// Whether the new name of `label` was told before `window` was told active,
// once the window has been (within five seconds).
bool toldBeforeActive(const AccessibleEvents &events, const QObject *label, const QWidget *window)
{
    const auto at = [&events](QAccessible::Event type, const QObject *object) {
        for (int i = 0; i < events.all().size(); ++i) {
            if (events.all().at(i).type == type && events.all().at(i).object == object)
                return i;
        }
        return -1;
    };
    if (!QTest::qWaitFor([&] { return at(QAccessible::StateChanged, window) >= 0; }))
        return false;
    const int named = at(QAccessible::NameChanged, label);
    return named >= 0 && named < at(QAccessible::StateChanged, window);
}

// Runs `seen` as `watched` gets an event of `type`, while it lives.
class EventWatch : public QObject
{
public:
    EventWatch(QObject *watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type), m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// The planner started on the records above, its window shown and active,
// the tip's timer stopped.
bool startShown(StartedPlanner &p)
{
    writeRecords(p);
    if (p.start() != Startup::Outcome::Running)
        return false;
    p.window().TimerTip->stop();
    return showActive(&p.window());
}

const RecordedAccessibleEvent *lastFocus(const AccessibleEvents &events)
{
    const RecordedAccessibleEvent *last = nullptr;
    for (const RecordedAccessibleEvent &e : events.all()) {
        if (e.type == QAccessible::Focus)
            last = &e;
    }
    return last;
}

// Opens the list of `box` by Alt+Down, as a student does, and gives the
// item whose focus was told last, once told after the list's own focus;
// nullptr if none was.
QAccessibleInterface *openedItem(QComboBox *box, AccessibleEvents &events)
{
    events.clear();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    if (!QTest::qWaitFor([box] { return box->view()->isVisible(); }))
        return nullptr;
    const auto told = [&] {
        return lastFocus(events) && lastFocus(events)->object == box->view() && lastFocus(events)->child >= 0;
    };
    if (!QTest::qWaitFor(told))
        return nullptr;
    return QAccessible::queryAccessibleInterface(box->view())->child(lastFocus(events)->child);
}

// What was told of the controls of `window` (each event's type, the
// control's name and the child), of every kind or of `only` alone.
QStringList toldIn(const AccessibleEvents &events, const QWidget *window, std::optional<QAccessible::Event> only = {})
{
    QStringList told;
    for (const RecordedAccessibleEvent &e : events.all()) {
        auto *control = qobject_cast<QWidget *>(e.object.data());
        if (control && control->window() == window && (!only || e.type == *only))
            told << QStringLiteral("%1:%2/%3").arg(e.type, 0, 16).arg(control->objectName()).arg(e.child);
    }
    return told;
}

QString description(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

// What a reader is told a press did, told once on the control it is on
// (tellReader()): an announcement, or, before Qt had them, text inserted
// that is the whole of the control's text, selected.
QString toldText(const AccessibleEvents &events, QObject *control)
{
    const QStringList told = events.told(control);
    if (told.size() != 1)
        return QStringLiteral("(told %1 times)").arg(told.size());
    if (BRINDLECOVE_READER_ANNOUNCEMENTS)
        return told.first();
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(control)->textInterface();
    if (!text)
        return QStringLiteral("(no text)");
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    if (text->selectionCount() != 1 || start != 0 || end != text->characterCount())
        return QStringLiteral("(not selected)");
    if (text->text(0, text->characterCount()) != told.first())
        return QStringLiteral("(told %1, its text %2)").arg(told.first(), text->text(0, text->characterCount()));
    return told.first();
}

// What a reader is told a press did on the control pressed (tellResult()):
// from Qt 6.8 the change of its description, once, and nothing more unless
// the press renamed the control (a reader that reads the renamed control
// afresh takes its new description as known): then the description is also
// told; before 6.8 the text told by tellReader().
QString resultText(const AccessibleEvents &events, QObject *control)
{
    if (!BRINDLECOVE_READER_ANNOUNCEMENTS)
        return toldText(events, control);
    const int changes = events.count(QAccessible::DescriptionChanged, control);
    if (changes != 1)
        return QStringLiteral("(description changed %1 times)").arg(changes);
    const QStringList told = events.told(control);
    const QStringList expected =
        events.has(QAccessible::NameChanged, control) ? QStringList{description(control)} : QStringList();
    if (told != expected)
        return QStringLiteral("(told: %1)").arg(told.join(QStringLiteral(" | ")));
    return description(control);
}

// What a reader takes for the value a combo box shows: its "valuetext"
// attribute where Qt gives attributes (6.8 on), which Orca 48 reads before
// the list's selection; its value before.
QString valueText(QAccessibleInterface *box)
{
#if BRINDLECOVE_READER_ANNOUNCEMENTS
    QAccessibleAttributesInterface *attributes = box->attributesInterface();
    if (!attributes || !attributes->attributeKeys().contains(QAccessible::Attribute::Custom))
        return QStringLiteral("(no valuetext)");
    const auto custom = attributes->attributeValue(QAccessible::Attribute::Custom).value<QHash<QString, QString>>();
    return custom.value(QStringLiteral("valuetext"), QStringLiteral("(no valuetext)"));
#else
    return box->text(QAccessible::Value);
#endif
}

AssignmentParams assignmentParams()
{
    AssignmentParams params;
    params.ActiveTermName = QStringLiteral("Fall 2026");
    params.tempClassNameArray = {QStringLiteral("Algebra"), QStringLiteral("Biology"), QStringLiteral("History")};
    params.tempAssignmentDate = QDate(2026, 12, 23);
    return params;
}

// A new assignment's window on a fixed clock, with its messages recorded
// and what it tells a reader from here on.
struct AssignmentWindow
{
    // Compact, or with the study sessions and the grade shown.
    explicit AssignmentWindow(bool small = true) : form(withSize(small)) {}
    static AssignmentParams withSize(bool small)
    {
        AssignmentParams params = assignmentParams();
        params.FormSmall = small;
        return params;
    }

    ScopedFixedClock clock;
    RecordingMessageService messages;
    frmAssignment form;
    AccessibleEvents events;
};

} // namespace

class TestReaderSpeech : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installAccessibility(); }

    // A reader reads the Done cell's name: it says done or not done.
    void theDoneCellSaysItsState()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        w.show();
        w.modeCommand(ViewMode::Homework);
        QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(w.picGrid)->tableInterface();
        int doneColumn = -1;
        for (int c = 0; c < table->columnCount(); ++c) {
            if (table->columnDescription(c) == QLatin1String("Done"))
                doneColumn = c;
        }
        QVERIFY(doneColumn > 0);
        QStringList said;
        for (int r = 0; r < table->rowCount(); ++r) {
            QAccessibleInterface *cell = table->cellAt(r, doneColumn);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name),
                     cell->state().checked ? QStringLiteral("Done") : QStringLiteral("Not done"));
            said << cell->text(QAccessible::Name);
        }
        QCOMPARE(said.count(QStringLiteral("Done")), 1);
        QCOMPARE(said.count(QStringLiteral("Not done")), 2);
    }

    // Space on a mode button: the one button's state changes, told once;
    // every mode button says its state, and no painted button says its
    // name twice (its tool tip as a description).
    void aModeSwitchIsToldOnceAndButtonsSayTheirNameOnce()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        DrawingSurface *tasks = w.modeBarButton(ViewMode::Tasks);
        tasks->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(tasks, Qt::Key_Space);
        QCOMPARE(w.mode(), ViewMode::Tasks);
        QCOMPARE(events.count(QAccessible::StateChanged, tasks), 1);
        QCOMPARE(events.count(QAccessible::Focus), 0); // the focus stays: nothing else is said
        for (ViewMode m : kViewModes) {
            QAccessibleInterface *b = QAccessible::queryAccessibleInterface(w.modeBarButton(m));
            QCOMPARE(b->role(), QAccessible::RadioButton);
            QCOMPARE(bool(b->state().checked), m == ViewMode::Tasks);
        }
        QStringList twice;
        for (QWidget *widget : w.findChildren<QWidget *>()) {
            auto *surface = qobject_cast<DrawingSurface *>(widget);
            if (!(surface && surface->isButton()) && !KeyClick::of(widget))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
            const QString name = iface->text(QAccessible::Name).trimmed();
            if (!name.isEmpty() && iface->text(QAccessible::Description).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                twice << name;
        }
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QStringLiteral(", "))));
    }

    // Tab into a date box: its focus is told before anything of its caret,
    // it selects nothing on the way, and it says its name, its date from
    // the first letter and the key that opens the calendar.
    void aDateBoxByTabIsToldBeforeItsCaret()
    {
        ScopedFixedClock clock;
        RecordingMessageService messages;
        AssignmentParams params;
        params.ActiveTermName = QStringLiteral("Fall 2026");
        params.tempClassNameArray = {QStringLiteral("Algebra"), QStringLiteral("Biology")};
        params.tempAssignmentDate = QDate(2026, 12, 23);
        frmAssignment form(params);
        AccessibleEvents events;
        QVERIFY(showActive(&form));
        DateBox *box = form.TextboxDateDue;
        box->button()->setFocus(Qt::TabFocusReason); // the stop after the box
        events.clear();
        QTest::keyClick(box->button(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), box);
        const QList<RecordedAccessibleEvent> told = eventsOf(events, box);
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.first().type, QAccessible::Focus);
        QVERIFY(!box->hasSelectedText());
        QCOMPARE(box->cursorPosition(), 0);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Due Date"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Alt+Down opens the calendar"));
        QVERIFY(box->text().endsWith(QLatin1String("2026")));

        // The class box says what it is, and that nothing is chosen yet.
        QAccessibleInterface *classes = QAccessible::queryAccessibleInterface(form.ComboClassNameList);
        QCOMPARE(classes->text(QAccessible::Name), QStringLiteral("Class"));
        if (form.ComboClassNameList->currentIndex() < 0)
            QCOMPARE(classes->text(QAccessible::Value), QStringLiteral("none chosen"));
    }

    // A new task's date box is named by what it holds, whatever its caption
    // says of its state; so is its button.
    void aTaskDateBoxIsNamedDate()
    {
        ScopedFixedClock clock;
        RecordingMessageService messages;
        FrmTask form(TaskParams{});
        AccessibleEvents events;
        form.show();
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(form.TextboxTaskDate);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Date"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form.TextboxTaskDate->button())->text(QAccessible::Name),
                 QStringLiteral("Choose Date"));
        QVERIFY(box->text(QAccessible::Description).endsWith(DateBox::keyHint()));
    }

    // An arrow in the calendar: the one day it lands on is focused, and
    // its name says all of it (its date, selected, today).
    void aCalendarArrowSaysTheOneDay()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        w.picCalendar->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(lastFocus(events) && lastFocus(events)->child >= 0);
        QAccessibleInterface *calendar = QAccessible::queryAccessibleInterface(w.picCalendar);
        const QString today = calendar->child(lastFocus(events)->child)->text(QAccessible::Name);
        QVERIFY2(today.endsWith(QLatin1String(", today, selected"))
                     || today.contains(QLatin1String(", today, selected, ")),
                 qPrintable(today));
        events.clear();
        QTest::keyClick(w.picCalendar, Qt::Key_Right);
        const RecordedAccessibleEvent *focus = lastFocus(events);
        QVERIFY(focus && focus->object == w.picCalendar && focus->child >= 0);
        QAccessibleInterface *day = calendar->child(focus->child);
        QCOMPARE(day->role(), QAccessible::Cell);
        QVERIFY2(day->text(QAccessible::Name).contains(QLatin1String(", selected")), qPrintable(day->text(QAccessible::Name)));
        QVERIFY(!day->text(QAccessible::Name).contains(QLatin1String("today")));
        QCOMPARE(day->text(QAccessible::Description), QString());
        QCOMPARE(events.count(QAccessible::Focus), 1);
    }

    // Entering the list, by Tab or back from another window: the current
    // row's focus follows the table's own, so that a reader lands on it.
    void enteringTheListTellsTheRowAfterTheTable_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("Tab") << int(Qt::TabFocusReason);
        QTest::newRow("back from a dialog") << int(Qt::ActiveWindowFocusReason);
    }
    void enteringTheListTellsTheRowAfterTheTable()
    {
        QFETCH(int, reason);
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        w.modeBarButton(ViewMode::Homework)->setFocus(Qt::TabFocusReason);
        events.clear();
        w.picGrid->setFocus(Qt::FocusReason(reason));
        QTRY_VERIFY(lastFocus(events) && lastFocus(events)->child >= 0);
        int tableFocus = -1, rowFocus = -1;
        const QList<RecordedAccessibleEvent> told = eventsOf(events, w.picGrid);
        for (int i = 0; i < told.size(); ++i) {
            if (told.at(i).type == QAccessible::Focus)
                (told.at(i).child < 0 ? tableFocus : rowFocus) = i;
        }
        QVERIFY(tableFocus >= 0);
        QVERIFY(rowFocus > tableFocus);
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(w.picGrid)->child(told.at(rowFocus).child);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), w.listView().currentRow() - 1);
    }

    // A cell's selected state is told as its row becomes the current one or
    // stops being it: a reader keeps the states it read of a cell, and Orca
    // 48 said "not selected" before each cell of the row the list entered on
    // when it had read them while no row was current (behind the tip of the
    // day at a start). Each cell read before, of the row left and of the row
    // come to, is told; the one the reader lands on by the row's own
    // selection, as before.
    void aRowsCellsAreToldTheirSelectedState_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("the list entered with no row current") << false;
        QTest::newRow("a row down") << true;
    }
    void aRowsCellsAreToldTheirSelectedState()
    {
        QFETCH(bool, byKey);
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        if (byKey) {
            w.picGrid->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(lastFocus(events) && lastFocus(events)->child >= 0);
        }
        QCOMPARE(w.listView().currentRow(), byKey ? 1 : 0);
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(w.picGrid);
        QAccessibleTableInterface *cells = table->tableInterface();
        const int columns = cells->columnCount();
        const int left = byKey ? 0 : -1, come = byKey ? 1 : 0;
        // What a reader read of both rows before the move.
        for (int row : {0, 1}) {
            for (int column = 0; column < columns; ++column)
                QCOMPARE(bool(cells->cellAt(row, column)->state().selected), row == left);
        }
        events.clear();
        if (byKey)
            QTest::keyClick(w.picGrid, Qt::Key_Down);
        else
            w.picGrid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(lastFocus(events) && lastFocus(events)->child >= 0);
        const auto told = [&events, &w](int index) {
            QList<QAccessible::Event> types;
            for (const RecordedAccessibleEvent &e : eventsOf(events, w.picGrid)) {
                if (e.child == index && e.type != QAccessible::Focus)
                    types << e.type;
            }
            return types;
        };
        for (int row : {0, 1}) {
            for (int column = 0; column < columns; ++column) {
                QAccessibleInterface *cell = cells->cellAt(row, column);
                const int index = table->indexOfChild(cell);
                QCOMPARE(bool(cell->state().selected), row == come);
                QList<QAccessible::Event> expected;
                if (row == left)
                    expected = {QAccessible::SelectionRemove};
                else if (row == come)
                    expected = {index == lastFocus(events)->child ? QAccessible::Selection : QAccessible::SelectionAdd};
                QCOMPARE(told(index), expected);
            }
        }
    }

    // The list's menu, opened by a key, has its first entry current.
    void theListMenuOpensOnItsFirstEntry()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        QVERIFY(showActive(&w));
        w.picGrid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.picGrid, Qt::Key_Menu);
        QMenu *menu = w.picGrid->findChild<QMenu *>(QStringLiteral("ListMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction(), menu->actions().first());
        QVERIFY(menu->activeAction()->text().startsWith(QLatin1String("&Open")));
        menu->close();
    }

    // A menu opened by a key, from the menu bar or over the list, is a part
    // of the window for a reader: the window stays active while it is open
    // (a reader told that it is active again as the menu closes finds it is
    // the window it was in, and says nothing of it), and the list's menu
    // hangs below the window, which lists it, as the bar's menus hang below
    // the bar. Closed, the list's menu is no child of it.
    void aMenuIsAPartOfItsWindow_data()
    {
        QTest::addColumn<bool>("listMenu");
        QTest::newRow("File by Alt+F") << false;
        QTest::newRow("the list's menu by the Menu key") << true;
    }
    void aMenuIsAPartOfItsWindow()
    {
        QFETCH(bool, listMenu);
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        w.TimerTip->stop();
        QVERIFY(showActive(&w));
        w.picGrid->setFocus(Qt::TabFocusReason);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w);
        // Active to a reader once it has been told so (Qt 6.8 tells it
        // here; the telling waits a turn).
        QTRY_VERIFY(window->state().active);
        const int children = window->childCount();
        const AccessibleEvents reading; // a reader is there, as Qt sees it
        if (listMenu)
            QTest::keyClick(w.picGrid, Qt::Key_Menu);
        else
            QTest::keyClick(&w, Qt::Key_F, Qt::AltModifier);
        // The list makes its menu as it first opens it.
        QMenu *menu = listMenu ? w.picGrid->findChild<QMenu *>(QStringLiteral("ListMenu")) : w.MenuFile;
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(window->state().active);
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(menu);
        bool under = false;
        for (QAccessibleInterface *up = shown->parent(); up && !under; up = up->parent())
            under = up == window;
        QVERIFY(under);
        if (listMenu) {
            QCOMPARE(shown->parent(), window);
            QCOMPARE(window->childCount(), children + 1);
            QCOMPARE(window->indexOfChild(shown), children);
            QCOMPARE(window->child(children), shown);
        } else {
            QCOMPARE(window->childCount(), children);
        }

        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QTRY_VERIFY(window->state().active);
        QCOMPARE(window->childCount(), children);
        QCOMPARE(window->indexOfChild(shown), -1);
        if (listMenu)
            QVERIFY(shown->parent() != window);
    }

    // Tab into a group of options lands on the chosen one; a click still
    // takes any of them.
    void tabIntoAnOptionGroupLandsOnTheChosenOne()
    {
        ScopedFixedClock clock;
        RecordingMessageService messages;
        EventParams params;
        params.EditMode = DialogMode::Edit;
        params.FormSmall = false;
        params.tempEventDate = QDate(2024, 3, 4);
        params.tempEventDescription = QStringLiteral("Swim practice");
        params.tempEventRecurrence =
            StoredRecurrence{"Day", "True", "First", "Day", "TFTFTFF", "True", QDate(2024, 6, 30)};
        FrmEvent form(params);
        QVERIFY(showActive(&form));
        RecurrenceFrame *r = form.recurrence;
        QVERIFY(r->RadioRepeatDaily->isChecked());
        // The stop before the group in the Tab order.
        QWidget *before = r->RadioRepeatNone->previousInFocusChain();
        while (before != r->RadioRepeatNone
               && (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible() || !before->isEnabled()))
            before = before->previousInFocusChain();
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), r->RadioRepeatDaily);
        QTest::keyClick(r->RadioRepeatDaily, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);

        // A click on another takes it, and the focus; Tab then comes back to it.
        QTest::mouseClick(r->RadioRepeatMonthly, Qt::LeftButton);
        QVERIFY(r->RadioRepeatMonthly->isChecked());
        QCOMPARE(QApplication::focusWidget(), r->RadioRepeatMonthly);
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), r->RadioRepeatMonthly);
    }

    // Down on a closed combo box, in an editor or the main window: its new
    // choice is told as its text, inserted and selected, once; a choice
    // moved in the open list is the list's to tell, and one made by code
    // while the box has no focus is told to no one.
    void aComboChoiceByAKeyIsToldAsItsText_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("assignment's class") << QStringLiteral("assignment");
        QTest::newRow("task's type") << QStringLiteral("task");
        QTest::newRow("event's type") << QStringLiteral("event");
        QTest::newRow("main window's list") << QStringLiteral("main");
    }
    void aComboChoiceByAKeyIsToldAsItsText()
    {
        QFETCH(QString, where);
        ScopedFixedClock clock;
        RecordingMessageService messages;
        std::unique_ptr<QWidget> window;
        std::unique_ptr<StartedPlanner> planner;
        QComboBox *box = nullptr;
        if (where == QLatin1String("assignment")) {
            auto *form = new frmAssignment(assignmentParams());
            window.reset(form);
            box = form->ComboClassNameList;
        } else if (where == QLatin1String("task")) {
            auto *form = new FrmTask(TaskParams{});
            window.reset(form);
            box = form->ComboType;
        } else if (where == QLatin1String("event")) {
            auto *form = new FrmEvent(EventParams{});
            window.reset(form);
            box = form->ComboType;
        } else {
            planner = std::make_unique<StartedPlanner>();
            writeRecords(*planner);
            QCOMPARE(planner->start(), Startup::Outcome::Running);
            box = planner->window().ComboList;
        }
        QWidget *top = box->window();
        AccessibleEvents events;
        QVERIFY(showActive(top));
        box->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), box);
        const int before = box->currentIndex();
        events.clear();
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(box->currentIndex() != before);
        QCOMPARE(toldText(events, box), box->currentText());
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY(text);

        // The open list tells its own moves; closing it on a choice tells
        // nothing more (the box's focus says it).
        QTest::qWait(1); // the key's own events
        box->showPopup();
        QTRY_VERIFY(box->view()->isVisible());
        events.clear();
        QTest::keyClick(box->view(), Qt::Key_Up);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
        QCOMPARE(events.told(box), QStringList());

        // Away from the box, a change by code is no one's to hear.
        box->clearFocus();
        events.clear();
        box->setCurrentIndex(box->currentIndex() == 0 ? 1 : 0);
        QCOMPARE(events.told(box), QStringList());
        QCOMPARE(text->selectionCount(), 0);
    }

    // Space on Start, then Space again: the focus stays on the button, so
    // the same key pauses; each press changes the button's name and its
    // description, the timer's state. A click hands the focus to the list.
    void theTimerButtonsSayTheTimersState()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        ManualMonotonicClock clock;
        w.studyTimer->setClock(clock);
        QPushButton *start = w.ButtonStart;
        start->setFocus(Qt::TabFocusReason);
        QCOMPARE(description(start), QStringLiteral("Study timer stopped at 00:00:00"));
        events.clear();
        QTest::keyClick(start, Qt::Key_Space);
        QCOMPARE(start->text(), QStringLiteral("Pause"));
        QCOMPARE(QApplication::focusWidget(), start);
        QCOMPARE(resultText(events, start), QStringLiteral("Study timer running"));
        QCOMPARE(description(start), QStringLiteral("Study timer running"));
        QCOMPARE(events.count(QAccessible::Focus), 0);

        clock.advance(7000);
        w.studyTimer->Timer1_Timer();
        events.clear();
        QTest::keyClick(start, Qt::Key_Space);
        QCOMPARE(start->text(), QStringLiteral("Start"));
        QCOMPARE(QApplication::focusWidget(), start);
        QCOMPARE(resultText(events, start), QStringLiteral("Study timer stopped at 00:00:07"));

        // A reader's press keeps the focus too.
        QAccessible::queryAccessibleInterface(start)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(start->text(), QStringLiteral("Pause"));
        QCOMPARE(QApplication::focusWidget(), start);

        // A click: the list takes the focus, as it always has.
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(start->text(), QStringLiteral("Start"));
        QCOMPARE(QApplication::focusWidget(), w.picGrid);

        // Reset by a key: its description says the time it went back to.
        w.ButtonReset->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(w.ButtonReset, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), w.ButtonReset);
        QCOMPARE(resultText(events, w.ButtonReset), QStringLiteral("Study timer stopped at 00:00:00"));
        QCOMPARE(events.told(w.ButtonStart), QStringList()); // not where the reader is
    }

    // Today after the calendar moved, and Tomorrow: each says its day, and
    // its press makes it the selected one, a change of its description.
    void todayAndTomorrowSayTheDayTheySelect()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        const QDate today = Clock::instance().today();
        w.picCalendar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.picCalendar, Qt::Key_PageDown);
        QCOMPARE(description(w.picToday), datetext::longDate(today));
        w.picToday->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(w.picToday, Qt::Key_Space);
        QCOMPARE(resultText(events, w.picToday), datetext::longDate(today) + QStringLiteral(", selected"));
        QCOMPARE(QApplication::focusWidget(), w.picToday);

        w.picTomorrow->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(w.picTomorrow, Qt::Key_Space);
        QCOMPARE(resultText(events, w.picTomorrow), datetext::longDate(today.addDays(1)) + QStringLiteral(", selected"));
        QCOMPARE(description(w.picToday), datetext::longDate(today));
    }

    // Next Tip: the button says the tip shown, so its press tells the new one.
    void nextTipTellsTheNewTip()
    {
        frmTip tip;
        AccessibleEvents events;
        QVERIFY(showActive(&tip));
        QCOMPARE(description(tip.ButtonNextTip), tip.LabelTip->text());
        tip.ButtonNextTip->setFocus(Qt::TabFocusReason);
        const QString before = tip.LabelTip->text();
        events.clear();
        QTest::keyClick(tip.ButtonNextTip, Qt::Key_Space);
        QVERIFY(tip.LabelTip->text() != before);
        QCOMPARE(resultText(events, tip.ButtonNextTip), tip.LabelTip->text());
    }

    // Show Recurring Events: its new name and what it showed.
    void showRecurringEventsSaysWhatItShows()
    {
        ScopedFixedClock clock;
        RecordingMessageService messages;
        FrmEvent form(EventParams{});
        AccessibleEvents events;
        QVERIFY(showActive(&form));
        QLabel *link = form.LabelViewRecurring;
        link->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(link, Qt::Key_Space);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(link);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Hide Recurring Events"));
        QCOMPARE(resultText(events, link), QStringLiteral("Recurrence options shown below"));
        QCOMPARE(QApplication::focusWidget(), link);
        events.clear();
        QTest::keyClick(link, Qt::Key_Space);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Show Recurring Events"));
        QCOMPARE(resultText(events, link), QStringLiteral("Recurrence options hidden"));
    }

    // Tab into a box with text: it selects its text without a word, so
    // that a reader says the selected text once, with the box; Tab out: the
    // box loses its selection without a word, so no reader says
    // "unselected".
    void aSelectedBoxIsToldOnceAndLeftQuietly()
    {
        ScopedFixedClock clock;
        RecordingMessageService messages;
        AssignmentParams params = assignmentParams();
        params.EditMode = DialogMode::Edit;
        params.tempAssignmentClassName = QStringLiteral("Biology");
        params.tempAssignmentDescription = QStringLiteral("Titration lab write-up");
        frmAssignment form(params);
        AccessibleEvents events;
        QVERIFY(showActive(&form));
        QLineEdit *box = form.TextBoxDescription;
        QWidget *before = box->previousInFocusChain();
        while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible() || !before->isEnabled())
            before = before->previousInFocusChain();
        before->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), QStringLiteral("Titration lab write-up"));
        QVERIFY(events.has(QAccessible::Focus, box));
        QCOMPARE(events.count(QAccessible::TextSelectionChanged, box), 0);

        events.clear();
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != box);
        QVERIFY(!box->hasSelectedText());
        QCOMPARE(events.count(QAccessible::TextSelectionChanged, box), 0);
        QCOMPARE(events.count(QAccessible::TextCaretMoved, box), 0);
    }

    // The class part of the term editor, opened: a group named for what it
    // edits, which a reader says as the focus enters it. Tab into its
    // colours: the current cell, named by its colour, is the last focus
    // told, after the palette's own.
    void theClassPartHasAHeadingAndItsPaletteSaysItsColour()
    {
        auto form = newTermEditor();
        AccessibleEvents events;
        QVERIFY(showActive(form.get()));
        form->ButtonAddClass->click();
        QCOMPARE(QApplication::focusWidget(), form->TextBoxClassName);
        QAccessibleInterface *part = QAccessible::queryAccessibleInterface(form->TextBoxClassName)->parent();
        QVERIFY(part);
        QCOMPARE(part->role(), QAccessible::Grouping);
        QCOMPARE(part->text(QAccessible::Name), QStringLiteral("New Class"));
        QCOMPARE(part->parent()->object(), form.get());
        QCOMPARE(QAccessible::queryAccessibleInterface(form->picColorGrid)->parent()->object(), form->classPart);
        CellPalette *palette = form->picColorGrid;
        events.clear();
        palette->setFocus(Qt::TabFocusReason);
        const auto lastFocus = [&events]() -> const RecordedAccessibleEvent * {
            const RecordedAccessibleEvent *last = nullptr;
            for (const RecordedAccessibleEvent &e : events.all()) {
                if (e.type == QAccessible::Focus)
                    last = &e;
            }
            return last;
        };
        QTRY_VERIFY(lastFocus() && lastFocus()->child >= 0);
        QCOMPARE(lastFocus()->object, palette);
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(palette)->child(lastFocus()->child);
        QCOMPARE(cell->text(QAccessible::Name), palette->cellName(palette->current()));
        QVERIFY(!cell->text(QAccessible::Name).isEmpty());
    }

    // The term panel names its term; an empty list says it is empty.
    void panelsAndEmptyListsSayWhatTheyHold()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QCOMPARE(QAccessible::queryAccessibleInterface(w.PictureBoxTerm)->text(QAccessible::Name),
                 QStringLiteral("Active Term: Spring 2026"));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(w.picGrid);
        QCOMPARE(list->tableInterface()->rowCount(), 3);
        QVERIFY(list->text(QAccessible::Description) != QLatin1String("Empty"));
        w.modeCommand(ViewMode::Events);
        QCOMPARE(list->tableInterface()->rowCount(), 0);
        QCOMPARE(list->text(QAccessible::Description), QStringLiteral("Empty"));

        ScopedFixedClock clock;
        RecordingMessageService messages;
        frmAssignment form(assignmentParams());
        QListWidget *sessions = form.ListBoxStudySessions;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(sessions);
        // Named by its count, the caption above it.
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Study Sessions: 00"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Empty"));
        sessions->addItem(QStringLiteral("00 : 30  Dec 23, 2026"));
        QCOMPARE(iface->text(QAccessible::Description), QString());
        sessions->clear();
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Empty"));
    }

    // Show Study Sessions and Add, pressed by keys: each says what it did
    // (the area shown, the session written and the count); Delete's answer
    // is said with the button the focus moves to.
    void theStudySessionButtonsSayWhatTheyDid()
    {
        AssignmentWindow window;
        frmAssignment &form = window.form;
        RecordingMessageService &messages = window.messages;
        AccessibleEvents &events = window.events;
        QVERIFY(showActive(&form));
        QLabel *show = form.LabelViewSessions;
        show->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(show, Qt::Key_Space);
        QVERIFY(form.isExpanded());
        QCOMPARE(resultText(events, show), QStringLiteral("Study sessions shown below"));
        QCOMPARE(QAccessible::queryAccessibleInterface(show)->text(QAccessible::Name),
                 QStringLiteral("Hide Study Sessions"));

        // A reader that meets Add before its first press finds the text it
        // will say its presses in (a reader keeps the kinds it first found),
        // where presses are told as inserted text; where they are announced,
        // Add has no text, as Qt's own buttons have none.
        QPushButton *add = form.ButtonSessionAdd;
        QCOMPARE(QAccessible::queryAccessibleInterface(add)->textInterface() != nullptr,
                 !BRINDLECOVE_READER_ANNOUNCEMENTS);
        add->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(add, Qt::Key_Space);
        QCOMPARE(form.ListBoxStudySessions->count(), 1);
        const QString row = form.ListBoxStudySessions->item(0)->text().simplified();
        QCOMPARE(resultText(events, add), QStringLiteral("Study session added: %1; Study Sessions: 01").arg(row));
        QCOMPARE(QApplication::focusWidget(), add);
        // The same session again is told again: the count is new.
        events.clear();
        QTest::keyClick(add, Qt::Key_Space);
        QCOMPARE(resultText(events, add), QStringLiteral("Study session added: %1; Study Sessions: 02").arg(row));
        // The result is the press's: gone once the focus leaves, so a later
        // visit says the button alone.
        form.ListBoxStudySessions->setFocus(Qt::TabFocusReason);
        QCOMPARE(description(add), QString());
        add->setFocus(Qt::TabFocusReason);
        QCOMPARE(description(add), QString());

        // Tab on into the list: its focus, then its current session's, the
        // last told.
        QListWidget *list = form.ListBoxStudySessions;
        events.clear();
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(lastFocus(events) && lastFocus(events)->object == list && lastFocus(events)->child >= 0);
        QVERIFY(events.has(QAccessible::Focus, list));
        QCOMPARE(list->currentRow(), 0);
        QAccessibleInterface *listIface = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(listIface->child(lastFocus(events)->child)->text(QAccessible::Name), list->item(0)->text());

        // Delete, answered Yes: the focus moves to Add, which says it, with
        // the window's count already the new one.
        form.ListBoxStudySessions->setCurrentRow(0);
        messages.queueAnswers({MessageAnswer::Yes});
        form.ButtonSessionDelete->setFocus(Qt::TabFocusReason);
        QString countAtFocus;
        EventWatch atFocus(add, QEvent::FocusIn, [&] { countAtFocus = form.LabelStudySessions->text(); });
        events.clear();
        QTest::keyClick(form.ButtonSessionDelete, Qt::Key_Space);
        QCOMPARE(form.ListBoxStudySessions->count(), 1);
        QCOMPARE(QApplication::focusWidget(), add);
        QCOMPARE(countAtFocus, QStringLiteral("Study Sessions: 01"));
        QCOMPARE(description(add), QStringLiteral("Study session deleted; Study Sessions: 01"));
        QCOMPARE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name),
                 QStringLiteral("Study Sessions: 01"));
        const RecordedAccessibleEvent *focus = lastFocus(events);
        QVERIFY(focus && focus->object == add);
        // Said once: a later visit says the button alone.
        list->setFocus(Qt::TabFocusReason);
        add->setFocus(Qt::TabFocusReason);
        QCOMPARE(description(add), QString());
    }

    // A drop-down list opened by Alt+Down tells the item it is on, the one
    // Return picks, as selected only where the list highlights it, at every
    // opening: with a class chosen, that class; with none, the first class,
    // which the list makes current without highlighting it (a reader says it
    // "not selected"); the grade box's blank choice as "none chosen". Opened
    // again, the list comes back to the focus it kept, which Qt tells as the
    // list's alone.
    void anOpenListTellsTheItemReturnPicks_data()
    {
        QTest::addColumn<bool>("grade");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("no class chosen") << false << -1 << QStringLiteral("Algebra") << false;
        QTest::newRow("a class chosen") << false << 1 << QStringLiteral("Biology") << true;
        QTest::newRow("the blank grade") << true << 0 << QStringLiteral("none chosen") << true;
        QTest::newRow("a grade chosen") << true << 2 << QStringLiteral("A-") << true;
    }
    void anOpenListTellsTheItemReturnPicks()
    {
        QFETCH(bool, grade);
        QFETCH(int, chosen);
        QFETCH(QString, item);
        QFETCH(bool, highlighted);
        AssignmentWindow window(false);
        AccessibleEvents &events = window.events;
        QVERIFY(showActive(&window.form));
        QComboBox *box = grade ? window.form.ComboGrade : window.form.ComboClassNameList;
        box->setCurrentIndex(chosen);
        for (int opening = 1; opening <= 3; ++opening) {
            box->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), box);
            QAccessibleInterface *told = openedItem(box, events);
            QVERIFY2(told, qPrintable(QStringLiteral("opening %1").arg(opening)));
            QCOMPARE(told->text(QAccessible::Name), item);
            QVERIFY(told->state().focused);
            QCOMPARE(bool(told->state().selected), highlighted);
            QCOMPARE(box->view()->selectionModel()->hasSelection(), highlighted);
            QCOMPARE(box->currentIndex(), chosen);
            if (opening < 3) {
                QTest::keyClick(box->view(), Qt::Key_Escape);
                QTRY_VERIFY(!box->view()->isVisible());
                QCOMPARE(box->currentIndex(), chosen);
            }
        }
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
        QCOMPARE(box->currentText().trimmed().isEmpty() ? QStringLiteral("none chosen") : box->currentText(), item);
    }

    // A choice made by a key in the closed box is the item its list opens
    // on, highlighted, at each opening after it.
    void aChoiceByAKeyIsTheItemTheListOpensOn_data()
    {
        QTest::addColumn<bool>("grade");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("class") << false << QStringList{QStringLiteral("Algebra"), QStringLiteral("Biology")};
        QTest::newRow("grade") << true << QStringList{QStringLiteral("A"), QStringLiteral("A-")};
    }
    void aChoiceByAKeyIsTheItemTheListOpensOn()
    {
        QFETCH(bool, grade);
        QFETCH(QStringList, items);
        AssignmentWindow window(false);
        AccessibleEvents &events = window.events;
        QVERIFY(showActive(&window.form));
        QComboBox *box = grade ? window.form.ComboGrade : window.form.ComboClassNameList;
        box->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // Opened twice first with nothing chosen, as a student looks.
        for (int opening = 1; opening <= 2; ++opening) {
            QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(box->view()->isVisible());
            QTest::keyClick(box->view(), Qt::Key_Escape);
            QTRY_VERIFY(!box->view()->isVisible());
        }
        for (const QString &item : items) {
            QTest::keyClick(box, Qt::Key_Down);
            QCOMPARE(box->currentText(), item);
            QAccessibleInterface *told = openedItem(box, events);
            QVERIFY(told);
            QCOMPARE(told->text(QAccessible::Name), item);
            QVERIFY(told->state().focused);
            QVERIFY(told->state().selected);
            QTest::keyClick(box->view(), Qt::Key_Escape);
            QTRY_VERIFY(!box->view()->isVisible());
        }
    }

    // The grade box with no grade chosen, its blank choice, says so as the
    // class box does, as its value and its text; so does that choice in its
    // open list. A grade chosen by Down is told as it is.
    void aBlankChoiceSaysNoneChosen()
    {
        AssignmentWindow window(false);
        AccessibleEvents &events = window.events;
        QVERIFY(showActive(&window.form));
        QComboBox *grade = window.form.ComboGrade;
        QVERIFY(grade->isVisible());
        QCOMPARE(grade->currentIndex(), 0);
        QVERIFY(grade->currentText().trimmed().isEmpty());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grade);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Grade"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("none chosen"));
        QCOMPARE(valueText(iface), QStringLiteral("none chosen"));
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("none chosen"));
        // Closed, its list gives a reader no items to look through.
        QAccessibleInterface *list = iface->child(0);
        QVERIFY(list);
        QCOMPARE(list->childCount(), 0);

        // Its list opened by Alt+Down: the list's focus, then its current
        // item's, the blank choice, which a reader says.
        grade->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(grade, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(grade->view()->isVisible());
        QTRY_VERIFY(lastFocus(events) && lastFocus(events)->object == grade->view() && lastFocus(events)->child >= 0);
        QVERIFY(events.has(QAccessible::Focus, grade->view()));
        QCOMPARE(list->childCount(), grade->count());
        QCOMPARE(QAccessible::queryAccessibleInterface(grade->view())->child(lastFocus(events)->child)->text(
                     QAccessible::Name),
                 QStringLiteral("none chosen"));
        QTest::keyClick(grade->view(), Qt::Key_Escape);
        QTRY_VERIFY(!grade->view()->isVisible());
        QCOMPARE(grade->currentIndex(), 0);

        grade->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grade, Qt::Key_Down);
        QCOMPARE(grade->currentText(), QStringLiteral("A"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("A"));
        QCOMPARE(valueText(iface), QStringLiteral("A"));
        QTest::qWait(1); // the key's own events
        events.clear();
        QTest::keyClick(grade, Qt::Key_Up);
        QCOMPARE(grade->currentIndex(), 0);
        QCOMPARE(toldText(events, grade), QStringLiteral("none chosen"));
    }

    // An empty list (New Term's Class Schedule) says it is empty, as its
    // value and its text, and the keys that would open it, which open
    // nothing, tell it so; a list with items says what is chosen.
    void anEmptyListSaysSoAsAKeyWouldOpenIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    void anEmptyListSaysSoAsAKeyWouldOpenIt()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        std::unique_ptr<frmCourseSchedule> form = newTermEditor();
        QVERIFY(showActive(form.get()));
        QComboBox *classes = form->ComboBoxClassList;
        QCOMPARE(classes->count(), 0);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(classes);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Class Schedule"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Empty"));
        QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()), QStringLiteral("Empty"));
        AccessibleEvents events;
        classes->setFocus(Qt::TabFocusReason);
        QTest::qWait(1); // the focus's own events
        events.clear();
        QTest::keyClick(classes, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!classes->view()->isVisible());
        QCOMPARE(toldText(events, classes), QStringLiteral("Empty"));

        // With a class in it, the key opens the list and nothing is told
        // on the box.
        classes->addItem(QStringLiteral("Math"));
        classes->setCurrentIndex(-1);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("none chosen"));
        events.clear();
        QTest::keyClick(classes, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(classes->view()->isVisible());
        QVERIFY(events.told(classes).isEmpty());
        QTest::keyClick(classes->view(), Qt::Key_Escape);
        QTRY_VERIFY(!classes->view()->isVisible());
    }

    // The study sessions list entered by a key chooses the item it lands
    // on, which a reader finds chosen, and which Delete deletes; entered by
    // a click, the click chooses.
    void aListEnteredByAKeyChoosesItsCurrentItem()
    {
        AssignmentWindow window(false);
        QVERIFY(showActive(&window.form));
        QListWidget *list = window.form.ListBoxStudySessions;
        window.form.ButtonSessionAdd->click();
        window.form.ButtonSessionAdd->click();
        QCOMPARE(list->count(), 2);
        list->setCurrentRow(-1);
        list->clearSelection();
        for (int visit = 0; visit < 2; ++visit) {
            window.form.ButtonSessionAdd->setFocus(Qt::TabFocusReason);
            list->setFocus(Qt::TabFocusReason);
            QVERIFY(list->currentIndex().isValid());
            QVERIFY(list->selectionModel()->isSelected(list->currentIndex()));
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(list)->child(list->currentRow());
            QVERIFY(item);
            QVERIFY(item->state().selected);
            QVERIFY(window.form.ButtonSessionDelete->isEnabled());
            // Moved off its choice by code, the next visit chooses again.
            list->selectionModel()->clearSelection();
        }
    }

    // The study timer's time, pressed: a switch of its seconds, which a
    // reader reads as a check box, checked while they show; each press
    // tells the change on it, and the focus stays.
    void theSecondsSwitchSaysItsState()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        QLabel *time = w.LabelTime;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(time);
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QVERIFY(iface->state().checkable);
        QVERIFY(!iface->state().checked);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Study timer 00:00"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Shows the seconds"));
        time->setFocus(Qt::TabFocusReason);
        for (const bool shown : {true, false}) {
            events.clear();
            QTest::keyClick(time, Qt::Key_Space);
            QCOMPARE(w.studyTimer->timer().ShowSeconds, shown);
            QCOMPARE(bool(iface->state().checked), shown);
            QCOMPARE(events.count(QAccessible::StateChanged, time), 1);
            QCOMPARE(events.count(QAccessible::Focus), 0);
            QCOMPARE(QApplication::focusWidget(), time);
        }
        // A click switches it too, and tells it.
        events.clear();
        QTest::mouseClick(time, Qt::LeftButton);
        QVERIFY(iface->state().checked);
        QCOMPARE(events.count(QAccessible::StateChanged, time), 1);
    }

    // A date box's calendar button is read after the box, not inside it: the
    // dialog lists it right after the box and it claims the dialog, so that
    // Shift+Tab onto it says the button alone. Its focus by Shift+Tab is
    // told on the button.
    void aDateButtonIsReadAfterItsBox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::newRow("assignment's due date") << QStringLiteral("Assignment") << QStringLiteral("TextboxDateDue");
        QTest::newRow("session date") << QStringLiteral("Assignment, sessions") << QStringLiteral("TextboxSessionDate");
        QTest::newRow("task's date") << QStringLiteral("Task") << QStringLiteral("TextboxTaskDate");
        QTest::newRow("event's date") << QStringLiteral("Event") << QStringLiteral("TextboxEventDate");
        QTest::newRow("event's end date") << QStringLiteral("Event, recurrence") << QStringLiteral("TextboxEndDate");
        QTest::newRow("term's start") << QStringLiteral("Term") << QStringLiteral("TextboxTermStart");
        QTest::newRow("term's end") << QStringLiteral("Term") << QStringLiteral("TextboxTermEnd");
    }
    void aDateButtonIsReadAfterItsBox()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        ScopedFixedClock clock;
        RecordingMessageService messages;
        std::unique_ptr<QWidget> dialog = makeDialog(kind);
        AccessibleEvents events;
        QVERIFY(showActive(dialog.get()));
        auto *dateBox = dialog->findChild<DateBox *>(box);
        QVERIFY(dateBox);
        DrawingSurface *button = dateBox->button();
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(dialog.get());
        QAccessibleInterface *boxIface = QAccessible::queryAccessibleInterface(dateBox);
        QAccessibleInterface *buttonIface = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(window->role(), QAccessible::Dialog);
        QCOMPARE(boxIface->parent(), window);
        QCOMPARE(buttonIface->parent(), window);
        QCOMPARE(boxIface->indexOfChild(buttonIface), -1);
        for (int i = 0; i < boxIface->childCount(); ++i)
            QVERIFY(boxIface->child(i) != buttonIface);
        const int at = window->indexOfChild(boxIface);
        QVERIFY(at >= 0);
        QCOMPARE(window->child(at + 1), buttonIface);
        QCOMPARE(window->indexOfChild(buttonIface), at + 1);
        QVERIFY(buttonIface->text(QAccessible::Name).startsWith(QLatin1String("Choose ")));

        // Shift+Tab from the stop after the button lands on it (where it is
        // a stop: a date not in use is none).
        if (!button->isVisible() || !(button->focusPolicy() & Qt::TabFocus))
            return;
        QWidget *after = button->nextInFocusChain();
        while (after != button && (!(after->focusPolicy() & Qt::TabFocus) || !after->isVisible() || !after->isEnabled()))
            after = after->nextInFocusChain();
        after->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), button);
        const RecordedAccessibleEvent *focus = lastFocus(events);
        QVERIFY(focus && focus->object == button);
        QCOMPARE(events.count(QAccessible::Focus, dateBox), 0);
    }

    // Home and End in an open menu go to its first and last item, as an
    // arrow does: the item is current and its focus told; a submenu reached
    // so stays closed. Return then chooses it.
    void homeAndEndGoToAMenusEnds()
    {
        StartedPlanner p;
        AccessibleEvents events;
        QVERIFY(startShown(p));
        frmMain &w = p.window();
        w.picGrid->setFocus(Qt::TabFocusReason);
        const struct
        {
            Qt::Key opener;
            QMenu *menu;
            QAction *first, *last;
        } menus[] = {{Qt::Key_H, w.MenuHelp, w.MenuHelpDB, w.MenuAbout},
                     {Qt::Key_F, w.MenuFile, w.MenuReminders, w.MenuExit},
                     {Qt::Key_O, w.MenuOptions, w.MenuStartDay->menuAction(), w.MenuStartDay->menuAction()}};
        for (const auto &m : menus) {
            QTest::keyClick(&w, m.opener, Qt::AltModifier);
            QTRY_VERIFY(m.menu->isVisible());
            for (const auto &[key, item] : {std::pair{Qt::Key_End, m.last}, std::pair{Qt::Key_Home, m.first}}) {
                events.clear();
                QTest::keyClick(m.menu, key);
                QCOMPARE(m.menu->activeAction(), item);
                const RecordedAccessibleEvent *focus = lastFocus(events);
                QVERIFY2(focus && focus->object == m.menu && focus->child == m.menu->actions().indexOf(item),
                         qPrintable(item->text()));
                if (item->menu())
                    QVERIFY(!item->menu()->isVisible());
            }
            QTest::keyClick(m.menu, Qt::Key_Escape);
            QTest::keyClick(w.menuBar(), Qt::Key_Escape);
            QTRY_VERIFY(!m.menu->isVisible());
        }
    }

    // A submenu closed by Escape or Left leaves the focus on its item in the
    // menu that lists it: told as that item's focus, after the submenu has
    // gone. Closed with its menu, nothing is told.
    void aClosedSubmenuTellsTheItemItReturnsTo_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Left") << int(Qt::Key_Left);
    }
    void aClosedSubmenuTellsTheItemItReturnsTo()
    {
        QFETCH(int, key);
        StartedPlanner p;
        AccessibleEvents events;
        QVERIFY(startShown(p));
        frmMain &w = p.window();
        w.picGrid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(&w, Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(w.MenuOptions->isVisible());
        QAction *item = w.MenuStartDay->menuAction();
        QCOMPARE(w.MenuOptions->activeAction(), item);
        QTest::keyClick(w.MenuOptions, Qt::Key_Right);
        QTRY_VERIFY(w.MenuStartDay->isVisible());
        events.clear();
        QTest::keyClick(w.MenuStartDay, Qt::Key(key));
        QTRY_VERIFY(!w.MenuStartDay->isVisible());
        QVERIFY(w.MenuOptions->isVisible());
        QTRY_VERIFY(lastFocus(events) && lastFocus(events)->object == w.MenuOptions);
        QCOMPARE(lastFocus(events)->child, w.MenuOptions->actions().indexOf(item));
        QCOMPARE(QAccessible::queryAccessibleInterface(w.MenuOptions)->child(lastFocus(events)->child)->text(
                     QAccessible::Name),
                 QStringLiteral("Start Day of Week"));

        // The submenu again, and a day chosen: every menu closes, and
        // nothing more is told of the item.
        QTest::keyClick(w.MenuOptions, Qt::Key_Right);
        QTRY_VERIFY(w.MenuStartDay->isVisible());
        events.clear();
        QTest::keyClick(w.MenuStartDay, Qt::Key_Return);
        QTRY_VERIFY(!w.MenuOptions->isVisible());
        QTest::qWait(50);
        QCOMPARE(events.count(QAccessible::Focus, w.MenuOptions), 0);
    }

    // A command chosen from a menu: the focus the closing menu hands back to
    // the window's list is told once the command has run, as the list then
    // is; where the command opened a dialog, never, for the list is behind
    // it. Qt hands it back as the menu closes, before the command runs.
    void aMenuCommandTellsTheFocusItLeaves_data()
    {
        QTest::addColumn<bool>("opensEditor");
        QTest::newRow("New Assignment opens its editor") << true;
        QTest::newRow("Events shows another list") << false;
    }
    void aMenuCommandTellsTheFocusItLeaves()
    {
        QFETCH(bool, opensEditor);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Only a windowing system's platform hands the focus back as a menu closes (the X11 run)");
        StartedPlanner p;
        QVERIFY(startShown(p));
        frmMain &w = p.window();
        w.picGrid->setFocus(Qt::TabFocusReason);
        AccessibleEvents events;
        installFocusTold(); // in front of the recorder
        QMenu *menu = opensEditor ? w.MenuEdit : w.MenuFile;
        QAction *command = opensEditor ? w.MenuNewAssignment : w.MenuEvents;
        QTest::keyClick(&w, opensEditor ? Qt::Key_E : Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(command);
        QTest::qWait(20);
        events.clear();

        // Told of the main window's controls while the editor is open.
        QStringList toldBehind;
        bool editorShown = false;
        QTimer::singleShot(0, this, [&] {
            auto *form = qobject_cast<frmAssignment *>(QApplication::activeModalWidget());
            if (!form)
                return;
            editorShown = QTest::qWaitFor([form] { return form->isActiveWindow(); });
            QTest::qWait(50);
            toldBehind = toldIn(events, &w, QAccessible::Focus);
            form->reject();
        });
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        if (opensEditor) {
            QVERIFY(editorShown);
            QVERIFY2(toldBehind.isEmpty(), qPrintable(toldBehind.join(QLatin1Char(' '))));
            return;
        }
        // The list's focus, told after the list became the Events list (with
        // no rows: the table alone).
        QTRY_VERIFY(lastFocus(events) && lastFocus(events)->object == w.picGrid);
        const QList<RecordedAccessibleEvent> told = eventsOf(events, w.picGrid);
        int reset = -1, firstFocus = -1;
        for (int i = 0; i < told.size(); ++i) {
            if (reset < 0 && told.at(i).type == QAccessible::TableModelChanged)
                reset = i;
            if (firstFocus < 0 && told.at(i).type == QAccessible::Focus)
                firstFocus = i;
        }
        QVERIFY(reset >= 0);
        QVERIFY2(firstFocus > reset, "the list's focus told before its rows changed");
        QCOMPARE(QAccessible::queryAccessibleInterface(w.picGrid)->tableInterface()->columnCount(), 6);
    }

    // A dialog opened by a menu command, from the list's menu or the menu
    // bar, by keys: what its controls' filling changed before it was shown
    // is told nowhere, the dialog is told active once, and then the focus
    // of its first control, once. Orca 48 took a choice made while an
    // editor was filled, queued after the key that opened it, as a change
    // of the control it had just made its locus, and said the control for
    // it, and again for the control's focus (the first control said
    // twice). From Qt 6.8 the control's name follows its first focus, once,
    // for a reader that took the control as its locus without saying it.
    void aDialogFromAMenuTellsItsFirstControlOnce_data()
    {
        QTest::addColumn<bool>("listMenu");
        QTest::newRow("the list's menu: Open Assignment") << true;
        QTest::newRow("Edit: New Assignment") << false;
    }
    void aDialogFromAMenuTellsItsFirstControlOnce()
    {
        QFETCH(bool, listMenu);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Only a windowing system's platform makes a dialog active by an event of its own (the X11 run)");
        StartedPlanner p;
        QVERIFY(startShown(p));
        frmMain &w = p.window();
        w.picGrid->setFocus(Qt::BacktabFocusReason);
        AccessibleEvents events;
        installFocusTold(); // in front of the recorder
        QPointer<QMenu> menu;
        if (listMenu) {
            QTest::keyClick(w.picGrid, Qt::Key_Menu);
            menu = w.picGrid->findChild<QMenu *>(QStringLiteral("ListMenu"));
        } else {
            QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
            menu = w.MenuEdit;
        }
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        if (!listMenu)
            menu->setActiveAction(w.MenuNewAssignment);
        QTest::qWait(400); // the list's row told (300 ms after its focus on Qt 6.8)
        events.clear();

        // Read once the dialog is active and its telling done, before it goes.
        bool opened = false;
        QStringList filled;
        int active = -1, activations = 0, focus = -1, focuses = 0, named = 0;
        bool namedNext = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (opened || !form)
                return;
            opened = true;
            if (QTest::qWaitFor([form] { return form->isActiveWindow() && toldActive(form); }))
                QTest::qWait(100);
            const QWidget *first = form->focusWidget();
            const QList<RecordedAccessibleEvent> &told = events.all();
            for (int i = 0; i < told.size(); ++i) {
                const RecordedAccessibleEvent &e = told.at(i);
                auto *control = qobject_cast<QWidget *>(e.object.data());
                if (!control || control->window() != form)
                    continue;
                if (e.type == QAccessible::StateChanged && control == form) {
                    activations += 1;
                    active = active < 0 ? i : active;
                    continue;
                }
                switch (e.type) {
                case QAccessible::Focus:
                    focuses += 1;
                    focus = control == first && focus < 0 ? i : focus;
                    namedNext = focus >= 0 && i + 1 < told.size() && told.at(i + 1).type == QAccessible::NameChanged
                                && told.at(i + 1).object == first;
                    break;
                case QAccessible::NameChanged:
                    named += control == first && focus >= 0;
                    Q_FALLTHROUGH();
                case QAccessible::DescriptionChanged:
                case QAccessible::ValueChanged:
                case QAccessible::StateChanged:
                case QAccessible::TextInserted:
                case QAccessible::TextRemoved:
                case QAccessible::TextUpdated:
                case QAccessible::Selection:
                case QAccessible::SelectionAdd:
                case QAccessible::SelectionRemove:
                    if (active < 0 && control == first)
                        filled.prepend(QStringLiteral("%1:%2").arg(e.type, 0, 16).arg(control->objectName()));
                    else if (active < 0)
                        filled << QStringLiteral("%1:%2").arg(e.type, 0, 16).arg(control->objectName());
                    break;
                default:
                    break;
                }
            }
            form->reject();
        });
        poll.start(0);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(opened);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        QVERIFY2(filled.isEmpty(), qPrintable(QStringLiteral("%1 changes told before the dialog was active, first %2")
                                                  .arg(filled.size())
                                                  .arg(filled.mid(0, 6).join(u' '))));
        QCOMPARE(activations, 1);
        QCOMPARE(focuses, 1);
        QVERIFY2(focus > active, "the first control's focus told before its dialog was active");
#if BRINDLECOVE_READER_ANNOUNCEMENTS
        QCOMPARE(named, 1);
        QVERIFY2(namedNext, "the first control's name not told right after its focus");
#else
        QCOMPARE(named, 0);
#endif
    }

    // A window that becomes active is told so once the turn that made it
    // active has run, with what that turn did told before it. A question
    // that closes over an editor ends its own event loop, and the window
    // system can make the editor active again while that loop still runs,
    // before the answer is acted on: Orca 48 read the editor with the study
    // session count from before the deletion the answer made.
    void aWindowIsToldActiveAfterTheTurnThatMadeItSo()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Only a windowing system's platform makes a window active by an event of its own (the X11 run)");
        QWidget first;
        first.resize(200, 100);
        QVERIFY(showActive(&first));
        QWidget editor;
        editor.resize(200, 100);
        QLabel count(QStringLiteral("Study Sessions: 02"), &editor);
        AccessibleEvents events;
        installFocusTold(); // in front of the recorder
        // The question's loop, ended as the window becomes active.
        QEventLoop question;
        EventWatch activated(&editor, QEvent::WindowActivate, [&question] { question.exit(); });
        editor.show();
        editor.activateWindow();
        QTimer::singleShot(5000, &question, &QEventLoop::quit);
        question.exec();
        QVERIFY(editor.isActiveWindow());
        // The answer acted on, once the question's loop has returned.
        count.setText(QStringLiteral("Study Sessions: 01"));
        QVERIFY2(toldBeforeActive(events, &count, &editor), "the window told active before the count its turn set");
    }

    // The same where the question's own loop still turns after the answer,
    // as a slow machine's can: the window beneath, made active in it, was
    // told so before the answer was acted on; and a reader that looks for
    // the active window itself (Orca 48, handling the answer's key) found it
    // there and read it as it was. Both ways a question runs: the program's
    // message box, and a dialog of its own.
    void aWindowIsToldActiveOnlyOnceTheAnswerIsActedOn_data()
    {
        QTest::addColumn<bool>("messageBox");
        QTest::newRow("a question through the message service") << true;
        QTest::newRow("a dialog run modal") << false;
    }
    void aWindowIsToldActiveOnlyOnceTheAnswerIsActedOn()
    {
        QFETCH(bool, messageBox);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Only a windowing system's platform makes a window active by an event of its own (the X11 run)");
        QDialog editor;
        editor.resize(200, 100);
        QLabel count(QStringLiteral("Study Sessions: 02"), &editor);
        QVERIFY(showActive(&editor));
        AccessibleEvents events;
        installFocusTold(); // in front of the recorder
        // Answered by Return once it is active; as it closes, the editor is
        // made active and its loop turns on for a while, a reader looking.
        bool answered = false, activeMeanwhile = false, foundActiveMeanwhile = true;
        QTimer::singleShot(0, this, [&] {
            auto *question = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!question || !QTest::qWaitFor([question] { return question->isActiveWindow(); }))
                return;
            connect(question, &QDialog::finished, this, [&] {
                editor.activateWindow();
                QTest::qWait(100);
                activeMeanwhile = editor.isActiveWindow();
                foundActiveMeanwhile = QAccessible::queryAccessibleInterface(&editor)->state().active;
            });
            events.clear();
            QTest::keyClick(question, Qt::Key_Return);
            answered = true;
        });
        if (messageBox) {
            installDesktopServices();
            askYesNo(QStringLiteral("Brindlecove"), QStringLiteral("Delete this study session?"));
            MessageService::install(nullptr);
        } else {
            QDialog question(&editor);
            auto *yes = new QPushButton(QStringLiteral("Yes"), &question);
            yes->setDefault(true);
            connect(yes, &QPushButton::clicked, &question, &QDialog::accept);
            execModal(question);
        }
        QVERIFY(answered);
        QVERIFY2(activeMeanwhile, "the editor was not made active while the question's loop turned on");
        QVERIFY2(!foundActiveMeanwhile, "a reader found the window active before the answer was acted on");
        // The answer acted on.
        count.setText(QStringLiteral("Study Sessions: 01"));
        QVERIFY2(toldBeforeActive(events, &count, &editor), "the window told active before the count the answer set");
        QVERIFY(QAccessible::queryAccessibleInterface(&editor)->state().active);
    }

    // While a question is open over a window, the question is the active
    // window to a reader and the window beneath is not, though Qt has it
    // active too (the question's transient parent): a reader that looks
    // for the active window itself, as it handles the key that answers,
    // must not find the window beneath and read it as the answer has not
    // yet left it.
    void aWindowBeneathAQuestionIsNotActiveToAReader()
    {
        QDialog editor;
        editor.resize(200, 100);
        QLabel count(QStringLiteral("Study Sessions: 02"), &editor);
        QVERIFY(showActive(&editor));
        installFocusTold();
        bool looked = false, questionActive = false, editorActive = true;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (looked || !question || !question->isActiveWindow() || !toldActive(question))
                return;
            looked = true;
            questionActive = QAccessible::queryAccessibleInterface(question)->state().active;
            editorActive = QAccessible::queryAccessibleInterface(&editor)->state().active;
            QTest::keyClick(question, Qt::Key_Escape);
        });
        poll.start(10);
        installDesktopServices();
        askYesNo(QStringLiteral("Brindlecove"), QStringLiteral("Delete this study session?"));
        MessageService::install(nullptr);
        QVERIFY(looked);
        QVERIFY2(questionActive, "the question was not active to a reader");
        QVERIFY2(!editorActive, "the window beneath the question was active to a reader");
        QTRY_VERIFY(QAccessible::queryAccessibleInterface(&editor)->state().active);
    }

    // A dialog that closes to open another (the term chooser's Edit This
    // Term's Class Schedule, New Term): nothing of the window behind them is
    // told while the second one opens, and that window is active again once
    // it has closed.
    void aDialogOpenedFromAnotherTellsNothingBehind_data()
    {
        QTest::addColumn<bool>("newTerm");
        QTest::newRow("Edit This Term's Class Schedule") << false;
        QTest::newRow("New Term") << true;
    }
    void aDialogOpenedFromAnotherTellsNothingBehind()
    {
        QFETCH(bool, newTerm);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Only a windowing system's platform makes the window behind active between two dialogs (the X11 "
                  "run)");
        StartedPlanner p;
        writeRecords(p);
        QVERIFY(startShown(p));
        frmMain &w = p.window();
        AccessibleEvents events;
        installFocusTold(); // in front of the recorder

        // The window made active is told a reader by Qt's bridge itself, as
        // a window activated, and Orca 48 reads the window's focus with it.
        struct Activations : QObject
        {
            int count = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                count += event->type() == QEvent::WindowActivate;
                return false;
            }
        } activations;
        QStringList toldBehind;
        bool chooserShown = false, editorShown = false;
        QTimer::singleShot(0, this, [&] {
            auto *chooser = qobject_cast<frmSelectCourseSchedule *>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            chooserShown = QTest::qWaitFor([chooser] { return chooser->isActiveWindow(); });
            QTest::qWait(50);
            events.clear();
            w.installEventFilter(&activations);
            QTimer::singleShot(0, this, [&] {
                auto *editor = qobject_cast<frmCourseSchedule *>(QApplication::activeModalWidget());
                if (!editor)
                    return;
                editorShown = QTest::qWaitFor([editor] { return editor->isActiveWindow(); });
                QTest::qWait(300);
                toldBehind = toldIn(events, &w);
                w.removeEventFilter(&activations);
                editor->reject();
            });
            QTest::keyClick(newTerm ? chooser->ButtonNew : chooser->ButtonEdit, Qt::Key_Space);
        });
        w.MenuClassSchedule->trigger();
        QVERIFY(chooserShown);
        QVERIFY(editorShown);
        QVERIFY2(toldBehind.isEmpty(), qPrintable(toldBehind.join(QLatin1Char(' '))));
        QCOMPARE(activations.count, 0);
        QTRY_VERIFY(w.isActiveWindow()); // the window is active again once the editor has closed
    }

    // The window's title names it; nothing inside it is named so again, or
    // a reader coming back to the window says the name twice.
    void theMainWindowIsNamedOnce()
    {
        StartedPlanner p;
        QVERIFY(startShown(p));
        frmMain &w = p.window();
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w);
        const QString title = window->text(QAccessible::Name);
        QCOMPARE(title, w.windowTitle());
        QStringList named;
        std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *iface, int depth) {
            for (int i = 0; iface && depth < 30 && i < iface->childCount(); ++i) {
                QAccessibleInterface *child = iface->child(i);
                if (!child)
                    continue;
                if (child->text(QAccessible::Name) == title)
                    named << QString::number(child->role());
                walk(child, depth + 1);
            }
        };
        walk(window, 0);
        QVERIFY2(named.isEmpty(), qPrintable(named.join(QLatin1Char(' '))));
    }

    // The term editor, kept loaded and filled while hidden as New Term or
    // Edit Term opens it: nothing of its boxes' new text is told before it
    // shows (a reader between windows would say the name before the
    // window's title); shown, the name box reads its name with its focus.
    void aTermEditorFilledWhileHiddenTellsNoText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("New Term") << int(TermEditMode::New);
        QTest::newRow("Edit Term") << int(TermEditMode::Edit);
    }
    void aTermEditorFilledWhileHiddenTellsNoText()
    {
        QFETCH(int, mode);
        ScopedFixedClock clock;
        RecordingMessageService messages;
        auto form = newTermEditor();
        CourseScheduleParams params;
        params.EditMode = TermEditMode(mode);
        params.tempTermName = QStringLiteral("Fall 2026");
        params.tempTermStart = QDate(2026, 8, 24);
        params.tempTermEnd = QDate(2026, 12, 18);
        AccessibleEvents events;
        QVERIFY(!form->isVisible());
        form->Form_Activate(params);
        const QString name = form->TextBoxTermName->text();
        QVERIFY(!name.isEmpty());
        for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
            for (const QAccessible::Event type : {QAccessible::TextInserted, QAccessible::TextRemoved,
                                                  QAccessible::TextUpdated, QAccessible::TextCaretMoved})
                QVERIFY2(events.count(type, box) == 0, qPrintable(box->objectName()));
        }
        QVERIFY(showActive(form.get()));
        QTRY_COMPARE(QApplication::focusWidget(), form->TextBoxTermName);
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(form->TextBoxTermName)->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), name);
        // Shown, a change is told as before.
        events.clear();
        form->TextBoxTermName->setText(QStringLiteral("Spring 2027"));
        QVERIFY(events.has(QAccessible::TextUpdated, form->TextBoxTermName)
                || events.has(QAccessible::TextInserted, form->TextBoxTermName));
    }
};

BRINDLECOVE_TEST_MAIN(TestReaderSpeech)

} // namespace tst_reader_speech
#include "tst_reader_speech.moc"
