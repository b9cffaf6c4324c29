// Nothing beneath an open editor takes a press: every menu, menu item and
// drop-down list item of the main window is pressed through its accessible
// interface, as a screen reader does over AT-SPI, while an editor is open.
// Each reads as unavailable meanwhile, and once the editor has closed the
// marks, the mode, the windows, the lists' choices and the files are as
// they were.

#include "accessibility.h"
#include "app_fixture.h"
#include "press_fixtures.h"
#include "fake_homework_forms.h"
#include "fake_planner_forms.h"
#include "frm_main.h"
#include "test_main.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <functional>

namespace tst_presses_beneath_editor {

namespace {

// Lets queued presses run.
void settle()
{
    QTest::qWait(100);
}

// A target: a menu item by its captions from the menu bar down ("File",
// "Tasks"), or a drop-down list item by its box and text ("ComboList",
// "Done").
struct Target
{
    bool listItem = false;
    QStringList path;
};

QString targetName(const Target &t)
{
    return (t.listItem ? QStringLiteral("list ") : QStringLiteral("menu ")) + t.path.join(QLatin1Char('/'));
}

QAccessibleInterface *menuItem(frmMain &w, const QStringList &path)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(w.menuBar());
    for (qsizetype depth = 0; node && depth < path.size(); ++depth) {
        // Below an item that opens a menu, the menu itself.
        if (depth > 0 && node->role() == QAccessible::MenuItem)
            node = node->child(0);
        QAccessibleInterface *found = nullptr;
        for (int i = 0; node && i < node->childCount() && !found; ++i) {
            QAccessibleInterface *c = node->child(i);
            if (c && c->text(QAccessible::Name) == path.at(depth))
                found = c;
        }
        node = found;
    }
    return node;
}

// A reader is given a list's items while the list is open, and may hold
// one after it has closed: the list is opened for the asking.
QAccessibleInterface *listItem(frmMain &w, const QStringList &path)
{
    auto *box = w.findChild<QComboBox *>(path.value(0));
    QAccessibleInterface *combo = box ? QAccessible::queryAccessibleInterface(box) : nullptr;
    QAccessibleInterface *list = combo ? combo->child(0) : nullptr;
    if (!list)
        return nullptr;
    box->showPopup();
    QAccessibleInterface *found = nullptr;
    for (int i = 0; i < list->childCount() && !found; ++i) {
        if (list->child(i)->text(QAccessible::Name) == path.value(1))
            found = list->child(i);
    }
    box->hidePopup();
    return found;
}

QAccessibleInterface *find(frmMain &w, const Target &t)
{
    return t.listItem ? listItem(w, t.path) : menuItem(w, t.path);
}

// Every menu item of the bar, each menu's opener among them, by captions.
void walkMenus(QAccessibleInterface *node, QStringList path, QList<Target> &out)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *item = node->child(i);
        if (!item || item->role() == QAccessible::Separator)
            continue;
        const QStringList here = path + QStringList{item->text(QAccessible::Name)};
        out.append({false, here});
        if (item->childCount() > 0)
            walkMenus(item->child(0), here, out);
    }
}

// What a press could change that a user would notice.
struct Seen
{
    QList<bool> marks;
    int mode = -1;
    QStringList windows;
    QStringList choices;
    QByteArray files;
    QList<qsizetype> asked;

    bool operator==(const Seen &o) const = default;
};

QByteArray filesUnder(const QString &root)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &entry : treeOf(root)) {
        hash.addData(entry.toUtf8());
        QFile file(QDir(root).filePath(entry));
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    return hash.result();
}

// Starts `planner` over the records above and shows its window.
bool showPlanner(StartedPlanner &planner)
{
    writeTwoAssignments(planner);
    if (planner.start() != Startup::Outcome::Running)
        return false;
    // The tip of the day, due half a second after start-up, is no press.
    planner.window().TimerTip->stop();
    planner.window().show();
    return QTest::qWaitForWindowExposed(&planner.window());
}

} // namespace

} // namespace tst_presses_beneath_editor
Q_DECLARE_METATYPE(tst_presses_beneath_editor::Target)
Q_DECLARE_METATYPE(QList<tst_presses_beneath_editor::Target>)
namespace tst_presses_beneath_editor {

class TestPressesBeneathEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QAccessible::installFactory(brindlecoveAccessible); }

    void nothingBeneathAnEditorTakesAPress_data();
    void nothingBeneathAnEditorTakesAPress();

    void aDroppedTriggerPutsTheMarkBack();
    void theMenusTakePressesOnceTheEditorHasClosed();
};

void TestPressesBeneathEditor::nothingBeneathAnEditorTakesAPress_data()
{
    QTest::addColumn<QList<Target>>("targets");

    // The steps: a mode's item, then another one.
    QTest::newRow("menu File/Tasks, then File/Homework")
        << QList<Target>{{false, {QStringLiteral("File"), QStringLiteral("Tasks")}},
                         {false, {QStringLiteral("File"), QStringLiteral("Homework")}}};

    // Every item of the menus and of the drop-down lists, as a planner
    // shows them.
    StartedPlanner planner;
    writeTwoAssignments(planner);
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QList<Target> all;
    walkMenus(QAccessible::queryAccessibleInterface(w.menuBar()), {}, all);
    for (QComboBox *box : w.findChildren<QComboBox *>()) {
        if (!box->isVisibleTo(&w))
            continue;
        for (int i = 0; i < box->count(); ++i)
            all.append({true, {box->objectName(), box->itemText(i)}});
    }
    QVERIFY(all.size() > 30);
    for (const Target &t : std::as_const(all))
        QTest::newRow(qPrintable(targetName(t))) << QList<Target>{t};
}

void TestPressesBeneathEditor::nothingBeneathAnEditorTakesAPress()
{
    QFETCH(QList<Target>, targets);
    StartedPlanner planner;
    QVERIFY(showPlanner(planner));
    frmMain &w = planner.window();
    FakeHomeworkForms homework;
    w.setHomeworkForms(&homework);
    ScriptedPlannerForms plannerForms;

    const QList<QAction *> marked = [&] {
        QList<QAction *> found;
        for (QAction *a : w.findChildren<QAction *>()) {
            if (a->isCheckable())
                found << a;
        }
        return found;
    }();
    QVERIFY(marked.size() >= 8); // five modes, three week starts
    const auto seen = [&] {
        Seen s;
        for (QAction *a : marked)
            s.marks << a->isChecked();
        s.mode = w.mode() ? int(*w.mode()) : -1;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible())
                s.windows << QString::fromLatin1(top->metaObject()->className()) + top->objectName();
        }
        s.windows.sort();
        for (QComboBox *box : w.findChildren<QComboBox *>()) {
            QStringList selected;
            for (const QModelIndex &i : box->view()->selectionModel()->selectedIndexes())
                selected << QString::number(i.row());
            s.choices << box->objectName() + QLatin1Char(':') + box->currentText() + QLatin1Char(':') +
                             selected.join(QLatin1Char(','));
        }
        s.files = filesUnder(planner.drive.env().deviceDocumentPath) + filesUnder(planner.drive.env().hostExecPath);
        s.asked = {homework.assignmentAsked.size(), homework.chooserAsked.size(), homework.scheduleAsked.size(),
                   plannerForms.taskAsked.size(), plannerForms.eventAsked.size(), planner.forms.aboutShown.size(),
                   planner.forms.tipsShown.size(), planner.messages.shown.size()};
        return s;
    };
    // Each interface is asked for once before, as a reader that walked the
    // tree holds it; what it reads as on the free window is kept.
    const auto readsAs = [&](const Target &t) -> QString {
        QAccessibleInterface *target = find(w, t);
        if (!target)
            return QStringLiteral("gone");
        QAccessibleActionInterface *actions = target->actionInterface();
        return QStringLiteral("%1 %2 %3")
            .arg(target->state().disabled)
            .arg(target->parent()->state().disabled)
            .arg(actions ? actions->actionNames().join(QLatin1Char(',')) : QString());
    };
    QStringList freely;
    QList<QAccessibleInterface *> held;
    for (const Target &t : std::as_const(targets)) {
        held << find(w, t);
        QVERIFY2(held.last(), qPrintable(targetName(t)));
        freely << readsAs(t);
        // A list's item is there to be chosen.
        if (t.listItem)
            QCOMPARE(freely.last(), QStringLiteral("0 0 ") + QAccessibleActionInterface::toggleAction());
    }
    const Seen before = seen();

    bool pressed = false;
    QStringList faults;
    const auto expect = [&](bool ok, const Target &t, const char *what) {
        if (!ok)
            faults << targetName(t) + QLatin1String(": ") + QLatin1String(what);
    };
    homework.queueAssignment([&](const AssignmentParams &) {
        const auto editor = openBlocker(&w); // what the real editor is
        for (qsizetype i = 0; i < targets.size(); ++i) {
            const Target &t = targets.at(i);
            QAccessibleInterface *target = held.at(i);
            expect(target->isValid(), t, "gone");
            if (!target->isValid())
                continue;
            // The item, and what holds it: its menu, or its list and box.
            expect(target->state().disabled, t, "reads as available");
            expect(target->parent()->state().disabled, t, "its menu or list reads as available");
            if (t.listItem)
                expect(target->parent()->parent()->state().disabled, t, "its box reads as available");
            expect(!target->actionInterface() || target->actionInterface()->actionNames().isEmpty(), t,
                   "offers an action");
            if (QAccessibleActionInterface *actions = target->actionInterface()) {
                QStringList names = actions->actionNames();
                names << QAccessibleActionInterface::pressAction() << QAccessibleActionInterface::showMenuAction()
                      << QAccessibleActionInterface::toggleAction();
                for (const QString &name : std::as_const(names))
                    actions->doAction(name);
            }
            if (t.listItem) {
                QAccessibleInterface *list = target->parent();
                QAccessibleTableInterface *table = list->tableInterface();
                expect(table, t, "its list is no table");
                if (table) {
                    const int row = target->tableCellInterface()->rowIndex();
                    table->selectRow(row);
                    table->unselectRow(row);
                    table->selectRow((row + 1) % qMax(1, table->rowCount()));
                }
            }
            settle();
            expect(!QApplication::activePopupWidget(), t, "opened a menu or a list");
        }
        pressed = true;
        return std::optional<AssignmentResult>();
    });
    w.EditAssignment(1);
    QVERIFY(pressed);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    settle();

    const Seen after = seen();
    QCOMPARE(after.marks, before.marks);
    QCOMPARE(after.mode, before.mode);
    QCOMPARE(after.windows, before.windows);
    QCOMPARE(after.choices, before.choices);
    QVERIFY2(after.files == before.files, "a file changed");
    QCOMPARE(after.asked, QList<qsizetype>({1, 0, 0, 0, 0, 0, 0, 0}));
    // The marks say the mode shown.
    for (ViewMode m : kViewModes)
        QCOMPARE(w.modeMenu(m)->isChecked(), w.mode() == m);
    // Once the editor has closed, each reads as it did before it opened.
    for (qsizetype i = 0; i < targets.size(); ++i)
        QCOMPARE(readsAs(targets.at(i)), freely.at(i));
}

void TestPressesBeneathEditor::aDroppedTriggerPutsTheMarkBack()
{
    // However a trigger reaches a blocked window's item (here, from code),
    // its mark is its command's to set.
    StartedPlanner planner;
    QVERIFY(showPlanner(planner));
    frmMain &w = planner.window();
    auto editor = openBlocker(&w);
    w.MenuTasks->trigger();
    w.MenuHomework->trigger();
    w.MenuStartMon->trigger();
    QVERIFY(!w.MenuTasks->isChecked());
    QVERIFY(w.MenuHomework->isChecked());
    QVERIFY(!w.MenuStartMon->isChecked());
    QCOMPARE(w.mode(), std::optional<ViewMode>(ViewMode::Homework));
}

void TestPressesBeneathEditor::theMenusTakePressesOnceTheEditorHasClosed()
{
    // The same presses on a free window act: the rows above were live.
    StartedPlanner planner;
    QVERIFY(showPlanner(planner));
    frmMain &w = planner.window();
    QAccessibleInterface *tasks = menuItem(w, {QStringLiteral("File"), QStringLiteral("Tasks")});
    QVERIFY(tasks);
    QVERIFY(!tasks->state().disabled);
    tasks->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(w.mode(), std::optional<ViewMode>(ViewMode::Tasks));
    QVERIFY(w.MenuTasks->isChecked());
    QVERIFY(!w.MenuHomework->isChecked());
    QVERIFY(tasks->state().checked);

    QAccessibleInterface *file = menuItem(w, {QStringLiteral("File")});
    QVERIFY(file->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    file->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(w.MenuFile->isVisible());
    w.MenuFile->hide();

    QAccessibleInterface *item = listItem(w, {QStringLiteral("ComboList"), QStringLiteral("Done")});
    QVERIFY(item);
    QVERIFY(!item->parent()->parent()->state().disabled);
    item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(item->state().selected);
    // The list's selection is the guarded one now; the box still tells of
    // the item its list highlights, as with Qt's own.
    QSignalSpy highlighted(w.ComboList, &QComboBox::highlighted);
    QSignalSpy texts(w.ComboList, &QComboBox::textHighlighted);
    QAbstractItemView *list = w.ComboList->view();
    list->selectionModel()->setCurrentIndex(list->model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(highlighted.size(), 1);
    QCOMPARE(highlighted.first().first().toInt(), 2);
    QCOMPARE(texts.first().first().toString(), QStringLiteral("Not Done"));
}

BRINDLECOVE_TEST_MAIN(TestPressesBeneathEditor)

} // namespace tst_presses_beneath_editor
#include "tst_presses_beneath_editor.moc"
