/*
 * Drives the main window through its menus, mode bar, combo boxes, resizing and exit, and checks
 * the widgets, the painted pixels and the files that result. Each test starts a StartedPlanner of
 * its own before it takes the window from it, so nothing carries over from one test to the next.
 * Tests about redraws attach a RecordingViews after the start and compare the ordered list of its
 * calls. The exit tests close the window and then look at the planner's data folder and at
 * shutdownOutcome(), which can still be read after the close.
 */
#include "app_fixture.h"
#include "test_main.h"

#include "look/color_literal.h"
#include "tile_button.h"
#include "values/twips.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace tst_main_window {

namespace {

// The user picks an item: the box changes and reports the choice.
void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    // On failure this returns from the helper and not from the calling test, and so keeps -1 from
    // being set as the index.
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which stands for a user's pick, so it is
    // emitted by hand.
    Q_EMIT box->activated(index);
}

// The text must be a colour literal that parses, because the optional is dereferenced at once.
QColor literal(const QString &text) { return *colorFromLiteral(text); }

// True when the surface has a pixel darker than mid-grey inside the twips box.
bool hasInk(const DrawingSurface *surface, int left, int top, int right, int bottom)
{
    // Fifteen twips are one pixel at 96 dots per inch, so the loops visit each pixel once, with
    // both edges included. The isValid() test matters because an invalid QColor has the value
    // black and would count as ink.
    for (int y = top; y <= bottom; y += 15)
        for (int x = left; x <= right; x += 15)
            if (surface->pixelAt(x, y).isValid() && surface->pixelAt(x, y).lightness() < 100)
                return true;
    return false;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots. The caption test measures text in pixels, so
    // the fonts have to be settled before a window is built.
    void initTestCase()
    {
        useTestLocale();
        installFontSubstitutions();
    }

    void menuBarHoldsEveryItem();
    void modeMenusSwitch_data();
    void modeMenusSwitch();
    void choicesAreRememberedPerMode();
    void choosingTheShownModeDoesNothing();
    void modeBarButtonSwitches();
    void editItemsFollowMode();
    void listChoiceTintsViewPanel();
    void comboClicksRedrawOnlyWhenIdle();
    void refreshAskedDuringRefreshIsQueued();
    void statusBarPaintsFrameModeAndClock();
    void summaryCaptionsKeepTheirSizeLevelWithTheirBoxes();
    void resizeRedrawsListOnly();

    void exitWritesPreferencesAndRotatesBackups();
    void maximisedExitWritesZeros();
    void closeBoxAndExitShutDownOnce();
    void markerThatWontGoSkipsNothing();
    void dataFolderGoneSkipsWriting();
};

// Compares whole menus, so an item that is added, lost or moved shows up as well as one that is
// renamed. The planner opens in Homework mode, which decides the items expected to be off.
void TestMainWindow::menuBarHoldsEveryItem()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();

    // A separator has no caption to compare, so it is written as a dash and its place in the menu
    // is checked too.
    auto captions = [](const QMenu *menu) {
        QStringList texts;
        for (const QAction *a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    };
    QCOMPARE(captions(w.MenuFile), QStringList({"Today's Reminders", "Homework", "Study Sessions", "Tasks", "Events",
                                                "-", "Export for Printing", "Print Screen...", "-", "Exit"}));
    QCOMPARE(captions(w.MenuExport), QStringList({"Homework Calendar...", "This Assignment List..."}));
    QCOMPARE(captions(w.MenuEdit),
             QStringList({"Class Schedule...", "New Assignment...", "-", "New Task...", "New Event..."}));
    QCOMPARE(captions(w.MenuStartDay), QStringList({"Saturday", "Sunday", "Monday"}));
    QCOMPARE(captions(w.MenuHelp), QStringList({"Help", "Video Tutorials", "Online Homework Help", "-",
                                                "Show Tips at Startup...", "About Brindlecove..."}));
    QCOMPARE(captions(w.MenuVideos),
             QStringList({"1) Add a Class Schedule", "2) Add an Assignment", "3) Finish an Assignment"}));
    QStringList bar;
    for (const QAction *a : w.menuBar()->actions())
        bar << a->text();
    // The ampersands are part of the action's text and mark the letter used with Alt.
    QCOMPARE(bar, QStringList({"&File", "&Edit", "&Options", "&Help"}));

    // Every item works; in Homework mode the mode table turns New Task and
    // New Event off. No item has a shortcut key.
    for (QAction *a : w.findChildren<QAction *>()) {
        // findChildren() searches the whole tree below the window, so it also meets separators,
        // the actions that open submenus and actions without a name. These are not menu items in
        // the sense of this check.
        if (a->isSeparator() || a->menu() || a->objectName().isEmpty())
            continue;
        QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->objectName()));
        // The comparison works both ways: the two named items must be off, and an item other than
        // these must be on.
        QVERIFY2(a->isEnabled() == (a != w.MenuNewTask && a != w.MenuNewEvent), qPrintable(a->objectName()));
    }
    const QList<QWidget *> buttons{w.ButtonNewAssignment, w.ButtonNewTask, w.ButtonNewEvent,
                                   w.ButtonSelectTerm,    w.PictureBarWeb, w.picHelp};
    for (QWidget *control : buttons)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
}

// There is no row for Homework because the planner starts in that mode, and choosing the mode
// already shown does nothing. The mode travels as an int, which Qt Test can store without
// registering the enum.
void TestMainWindow::modeMenusSwitch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("listItems");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<QString>("calendarExport");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("termPanel");
    QTest::addColumn<bool>("lock");

    QTest::newRow("Today's Reminders")
        << int(ViewMode::Reminders) << "Today's Reminders" << QStringList({"All", "Homework", "Tasks", "Events"})
        << "Today" << 5 << "Homework Calendar..."
        << QStringList({"TextBoxAssignments", "TextBoxTasks", "TextBoxEvents"}) << false << true;
    QTest::newRow("Study Sessions") << int(ViewMode::StudySessions) << "Study Session Mode" << QStringList({"All"})
                                    << "Term" << 6 << "Homework Calendar..."
                                    << QStringList({"TextBoxStudySessions", "TextBoxStudyTime"}) << true << false;
    QTest::newRow("Tasks") << int(ViewMode::Tasks) << "Task Mode" << QStringList({"All", "Done", "Not Done"}) << "All"
                           << 5 << "Task Calendar..." << QStringList({"TextBoxTotalTasks", "TextBoxFinishedTasks"})
                           << false << false;
    QTest::newRow("Events") << int(ViewMode::Events) << "Event Mode"
                            << QStringList({"All", "Classes", "Other Events"}) << "Month" << 3 << "Event Calendar..."
                            << QStringList({"TextBoxClasses", "TextBoxOtherEvents"}) << false << false;
}

// One trigger of the menu item has to carry the whole window over: ticks, lists, sorting, export
// caption, summary boxes, panels and the mode bar.
void TestMainWindow::modeMenusSwitch()
{
    QFETCH(int, mode);
    QFETCH(QString, status);
    QFETCH(QStringList, listItems);
    QFETCH(QString, range);
    QFETCH(int, sortColumn);
    QFETCH(QString, calendarExport);
    QFETCH(QStringList, boxes);
    QFETCH(bool, termPanel);
    QFETCH(bool, lock);

    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    const ViewMode target = ViewMode(mode);

    w.modeMenu(target)->trigger();

    QCOMPARE(w.mode(), std::optional<ViewMode>(target));
    for (ViewMode m : kViewModes)
        QCOMPARE(w.modeMenu(m)->isChecked(), m == target);
    // value() gives an empty string if the entry is missing, so that case ends as a failed
    // comparison.
    QCOMPARE(w.StatusTexts.value(1), status);
    QCOMPARE(itemsOf(w.ComboList), listItems);
    QCOMPARE(w.ComboList->currentText(), QStringLiteral("All"));
    QCOMPARE(w.ComboDateRange->currentText(), range);
    QCOMPARE(w.SortColumn(), sortColumn);
    QCOMPARE(w.MenuExportCalendar->text(), calendarExport);
    QStringList shown;
    // Walks the boxes by their enum number, so the names in the data rows have to stand in that
    // order.
    for (int b = 0; b < kSummaryBoxCount; ++b)
        if (w.summaryBox(SummaryBox(b))->isVisible())
            shown << w.summaryBox(SummaryBox(b))->objectName();
    QCOMPARE(shown, boxes);
    QCOMPARE(w.PictureBoxTerm->isVisible(), termPanel);
    QCOMPARE(w.PictureBoxStudyTime->isVisible(), target == ViewMode::Reminders);
    QCOMPARE(w.picLock->isVisible(), lock);
    // Of the modes in the table, Reminders alone has three boxes, so this label is expected there
    // and hidden in the other three.
    QCOMPARE(w.LabelFinishedAssignments->isVisible(), boxes.size() == 3);
    // The trigger returns with the redraw complete and no reason left standing.
    QCOMPARE(w.refreshReason(), RefreshReason::None);
    // The mode bar shows the mode's button pressed, the others raised.
    for (ViewMode m : kViewModes) {
        const ModeBarButton &bar = modeTable(m).modeBar;
        // Compares the button with the stored picture from the mode's own table, so a button
        // showing another mode's face fails as well.
        QCOMPARE(w.modeBarButton(m)->image(), w.stashImage(m == target ? bar.stashDown : bar.stashUp));
    }
}

// Each mode keeps its own list and range. Tasks also has a Not Done entry, yet opens on All, which
// shows that the Homework choice is not carried across. Going back and forth once more finds both
// modes as they were left.
void TestMainWindow::choicesAreRememberedPerMode()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();

    choose(w.ComboList, QStringLiteral("Not Done"));
    choose(w.ComboDateRange, QStringLiteral("Day"));
    w.MenuTasks->trigger();
    QCOMPARE(w.ComboList->currentText(), QStringLiteral("All"));
    QCOMPARE(w.ComboDateRange->currentText(), QStringLiteral("All"));
    choose(w.ComboDateRange, QStringLiteral("Without Date"));
    w.MenuHomework->trigger();

    QCOMPARE(w.ComboList->currentText(), QStringLiteral("Not Done"));
    QCOMPARE(w.ComboDateRange->currentText(), QStringLiteral("Day"));
    QCOMPARE(w.SortColumn(), 7);
    QCOMPARE(w.SortDirection(), 1);
    // Restoring the choice also has to restore its colour: red goes with Not Done. The point 30,
    // 30 is in twips, two pixels in from the corner.
    QCOMPARE(w.PictureBoxViewMenus->pixelAt(30, 30), literal(kColorPaleRed));

    w.MenuTasks->trigger();
    QCOMPARE(w.ComboDateRange->currentText(), QStringLiteral("Without Date"));
}

void TestMainWindow::choosingTheShownModeDoesNothing()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    RecordingViews views(w);
    // Attached after the start, so the list of calls holds what the test itself sets off.
    views.attach();

    w.MenuHomework->trigger(); // a checkable item unticks itself when chosen
    // The same request through the mode bar, which must be ignored just like the menu item.
    QTest::mouseClick(w.PictureBarHomework, Qt::LeftButton);

    // The item has to be ticked again by the window, since no mode switch follows that would set
    // the ticks.
    QVERIFY(w.MenuHomework->isChecked());
    QCOMPARE(w.mode(), std::optional<ViewMode>(ViewMode::Homework));
    QCOMPARE(views.calls, QStringList());
}

void TestMainWindow::modeBarButtonSwitches()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    RecordingViews views(w);
    views.attach();

    QTest::mouseClick(w.PictureBarReminders, Qt::LeftButton);

    QCOMPARE(w.mode(), std::optional<ViewMode>(ViewMode::Reminders));
    // One redraw: layout, marks, today, list, calendar, study time.
    QCOMPARE(views.calls, QStringList({"L4", "B4", "C", "St"}));
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 10));
    // 13 equals no real month, so it cannot be taken for the loaded month of a calendar page.
    QCOMPARE(w.LoadedMonth, 13);
}

// Homework comes last on purpose: it is the mode at the start, so triggering it first would switch
// nothing and its flags would be checked without a switch. In this order each trigger is a real
// change of mode.
void TestMainWindow::editItemsFollowMode()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();

    struct Expect
    {
        QAction *mode;
        bool classSchedule, newAssignment, newTask, newEvent;
    };
    for (const Expect &e : {Expect{w.MenuTasks, false, false, true, false},
                            Expect{w.MenuEvents, false, false, false, true},
                            Expect{w.MenuStudySessions, false, false, false, false},
                            Expect{w.MenuReminders, false, false, false, false},
                            Expect{w.MenuHomework, true, true, false, false}}) {
        e.mode->trigger();
        QCOMPARE(w.MenuClassSchedule->isEnabled(), e.classSchedule);
        QCOMPARE(w.MenuNewAssignment->isEnabled(), e.newAssignment);
        QCOMPARE(w.MenuNewTask->isEnabled(), e.newTask);
        QCOMPARE(w.MenuNewEvent->isEnabled(), e.newEvent);
    }
}

// The tint follows the list choice and the mode. Choosing a range leaves the green of Done in
// place, and Classes under Events gives gold.
void TestMainWindow::listChoiceTintsViewPanel()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    const DrawingSurface *panel = w.PictureBoxViewMenus;

    QCOMPARE(panel->pixelAt(30, 30), literal(kColorPaleBlue));
    choose(w.ComboList, QStringLiteral("Done"));
    QCOMPARE(panel->pixelAt(30, 30), literal(kColorPaleGreen));
    choose(w.ComboDateRange, QStringLiteral("Day"));
    QCOMPARE(panel->pixelAt(30, 30), literal(kColorPaleGreen));
    w.MenuEvents->trigger();
    choose(w.ComboList, QStringLiteral("Classes"));
    QCOMPARE(panel->pixelAt(30, 30), literal(kColorPaleGold));
}

void TestMainWindow::comboClicksRedrawOnlyWhenIdle()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    RecordingViews views(w);
    views.attach();

    choose(w.ComboDateRange, QStringLiteral("Day"));
    // An idle choice of range gives one full redraw. This is the sequence that must not appear
    // again when the choice is made during a redraw.
    QCOMPARE(views.calls, QStringList({"C", "L0", "B0"}));

    // While a redraw runs the boxes retint but start no redraw of their own.
    views.calls.clear();
    // The hook runs inside the layout step, while the refresh is still under way, and takes itself
    // out so that it makes its choices once.
    views.onLayout = [&] {
        views.onLayout = nullptr;
        choose(w.ComboList, QStringLiteral("Not Done"));
        choose(w.ComboDateRange, QStringLiteral("Term"));
    };
    w.RefreshView(RefreshReason::Resize);
    // The two choices made inside the redraw add nothing to the calls of the redraw itself.
    QCOMPARE(views.calls, QStringList({"L0", "B0"}));
    // The panel did turn red for Not Done, so the choice was taken in and only its redraw was left
    // out.
    QCOMPARE(w.PictureBoxViewMenus->pixelAt(30, 30), literal(kColorPaleRed));
}

void TestMainWindow::refreshAskedDuringRefreshIsQueued()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    RecordingViews views(w);
    views.attach();

    // A mode switch asked for from inside a redraw waits for it to end, so
    // no list is drawn under another mode's layout.
    views.onLayout = [&] {
        // Removed at the first call because the queued redraw has a layout of its own, which would
        // otherwise trigger the menu and add the bar a second time.
        views.onLayout = nullptr;
        w.MenuTasks->trigger();
        views.calls << QStringLiteral("|");
    };
    w.RefreshView(RefreshReason::Resize);

    // The bar marks the moment the switch was asked for. B0 after it shows the Homework redraw
    // running to its end, and only then do the calls with 2, those of Tasks, begin.
    QCOMPARE(views.calls, QStringList({"L0", "|", "B0", "L2", "C", "B2"}));
    QCOMPARE(w.refreshReason(), RefreshReason::None);
}

namespace {

// The middle of the rows with text ink in the widget as shown, in the
// parent's coordinates; a 3-pixel edge (a box's frame) is left out.
double inkMiddle(QWidget *w)
{
    // grab() renders the widget as it is now, so the text is measured where it is drawn and not
    // where the geometry says it should be.
    const QImage image = w->grab().toImage();
    int top = -1, bottom = -1;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (image.pixelColor(x, y).lightness() < 90) {
                // The first row with ink sets the top and later ones leave it alone, while bottom
                // moves down with each inked row. One dark pixel is enough, so the scan then
                // leaves the row.
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    // Rows 4 and 11 give y() plus 7.5. Adding y() makes two widgets comparable if they share a
    // parent. Without ink the result is -1000, so far from a real middle that a comparison with an
    // inked widget fails.
    return top < 0 ? -1000 : w->y() + (top + bottom) / 2.0;
}

} // namespace

// Goes through the summary rows of each mode's table, so a row added to a table is checked without
// touching this test.
void TestMainWindow::summaryCaptionsKeepTheirSizeLevelWithTheirBoxes()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    // One reference size for all captions: a label that shrinks its text to make it fit fails,
    // even if the result looks tidy.
    const int designSize = designFont(QStringLiteral("MS Sans Serif"), 8.25).pixelSize();
    for (ViewMode m : kViewModes) {
        w.modeMenu(m)->trigger();
        for (const SummaryRow &row : modeTable(m).summaryRows) {
            QLabel *label = w.summaryLabel(row.label);
            QLineEdit *box = w.summaryBox(row.box);
            // Puts ink in the box, as its middle is found from dark pixels.
            box->setText(QStringLiteral("0"));
            const QString name = row.caption;
            // Drawn at the design size, whole, left of the box.
            QVERIFY2(label->font().pixelSize() == designSize, qPrintable(name));
            QVERIFY2(label->fontMetrics().horizontalAdvance(row.caption) <= label->width(), qPrintable(name));
            // right() is the last column inside the label, one less than x plus width. A label
            // from 10 with a width of 50 ends at 59, so a box at 60 touches it and still passes.
            QVERIFY2(label->geometry().right() < box->x(), qPrintable(name));
            // The caption's text and the box's text stand level.
            const double offset = inkMiddle(label) - inkMiddle(box);
            // The middles come in half pixels, so the limit lets the two texts differ by one and a
            // half pixels at most.
            QVERIFY2(qAbs(offset) <= 1.5, qPrintable(QStringLiteral("%1: %2").arg(name).arg(offset)));
        }
    }
}

void TestMainWindow::statusBarPaintsFrameModeAndClock()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    const DrawingSurface *bar = w.picStatusBar;

    QCOMPARE(bar->height(), 20);
    QCOMPARE(bar->width(), w.centralWidget()->width());
    // The bar has to end exactly at the lower edge of the central widget.
    QCOMPARE(bar->y() + bar->height(), w.centralWidget()->height());
    const int width = bar->scaleWidth();
    QCOMPARE(bar->pixelAt(600, 0), QColor(240, 240, 240));
    // 45 twips down is the fourth pixel row, where the darker line of the frame runs below the
    // light top row.
    QCOMPARE(bar->pixelAt(600, 45), QColor(160, 160, 160));
    QCOMPARE(bar->pixelAt(0, 150), QColor(160, 160, 160));
    // The surface is addressed in twips from 0, so its last pixel column begins at width minus 15.
    QCOMPARE(bar->pixelAt(width - 15, 150), QColor(255, 255, 255));
    QCOMPARE(bar->pixelAt(600, bar->scaleHeight() - 15), QColor(255, 255, 255));

    // Mode text at the left; the clock ends 150 twips before the right edge.
    QVERIFY(hasInk(bar, 150, 90, 900, 250));
    // The frame's greys, 160 and 240, are lighter than the limit of 100 in hasInk(), so what is
    // found here is text. The next two checks ask for an empty margin at the right and an empty
    // gap between the two texts.
    QVERIFY(hasInk(bar, width - 900, 90, width - 165, 250));
    QVERIFY(!hasInk(bar, width - 135, 60, width - 30, 250));
    QVERIFY(!hasInk(bar, 2400, 60, 3300, 250));

    // The clock follows the time within ten seconds.
    const QImage before = bar->image();
    planner.clock.set(QDateTime(QDate(2026, 3, 10), QTime(14, 45)));
    // Setting the planner's clock does not repaint anything. Firing the timer's signal directly
    // stands for its next tick and saves the wait.
    QVERIFY(QMetaObject::invokeMethod(w.TimerStatusBar, "timeout", Qt::DirectConnection));
    QVERIFY(bar->image() != before);
}

void TestMainWindow::resizeRedrawsListOnly()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    RecordingViews views(w);
    views.attach();
    // A day other than today is chosen on purpose: a resize that reset the selection would bring
    // back the 10th.
    w.ClickedDate = QDate(2026, 3, 20);
    w.LoadedMonth = 3;

    w.resize(800, 600);
    // The resize may reach the window through the event loop, so this keeps processing events
    // until the first call is recorded or the time runs out.
    QTRY_VERIFY(!views.calls.isEmpty());

    QCOMPARE(views.calls, QStringList({"L0", "B0"}));
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 20));
    QCOMPARE(w.LoadedMonth, 3);

    // The stand-in layout keeps the grid and the status bar on the window.
    w.setListView(nullptr);
    w.RefreshView(RefreshReason::Resize);
    // At 15 twips to the pixel, 800 pixels are 12000 twips, and a margin of 100 on each side
    // leaves 11800 for the grid.
    QCOMPARE(w.picGrid->width(), twips::toPixels(twips::fromPixels(800) - 2 * 100));
    QCOMPARE(w.picStatusBar->width(), 800);
    // 20 is the height of the status bar in pixels, so its lower edge meets that of the central
    // widget.
    QCOMPARE(w.picStatusBar->y() + 20, w.centralWidget()->height());
    QCOMPARE(w.VSGridScroll->height(), w.picGrid->height() - 2);

    w.resize(300, 200);
    // The request is below the smallest size in both directions, so the window stops at 640 by
    // 481.
    QCOMPARE(w.size(), QSize(640, 481));
}

void TestMainWindow::exitWritesPreferencesAndRotatesBackups()
{
    StartedPlanner planner;
    // Written before the start, because the term has to be on the drive when the planner loads its
    // records and picks the active one.
    writeTerms(planner.drive, {{"1", "Fall 2006", "2006/08/28", "2006/12/20"}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QCOMPARE(w.ActiveTermName, QStringLiteral("Fall 2006"));
    // The term ended in 2006 and the planner's day is in 2026, so the count stops at 0 and does
    // not go negative.
    QCOMPARE(w.LabelDaysLeft->text(), QStringLiteral("0 Days Left in Term"));
    w.move(80, 60);
    // The place and the tip number are given values that can be recognised again in the file
    // written at exit.
    w.CurrentTip = 7;
    // Terms.txt counts as written in this run.
    w.store.state(RecordFile::Terms).changed = true;

    w.MenuExit->trigger();

    QVERIFY(!w.isVisible());
    // Compared byte for byte, so the order of the keys, the CRLF line ends and the blank line
    // between the sections are all part of the format being held.
    QCOMPARE(planner.drive.readDataFile(QStringLiteral("Preferences.ini")),
             QByteArray("[Window Position]\r\nFormMainState=0\r\nFormMainLocationX=80\r\nFormMainLocationY=60\r\n"
                        "FormMainSizeX=640\r\nFormMainSizeY=481\r\n\r\n[Options]\r\nActiveTerm=Fall 2006\r\n"
                        "StartDayofWeek=Sunday\r\nShowTipsAtStartup=Yes\r\nCurrentTip=7\r\n"));
    QVERIFY(!QFileInfo::exists(planner.markerPath()));
    const QString backup = QDir(planner.dataPath()).filePath(QStringLiteral("Backup/Terms_backup1.txt"));
    QVERIFY(QFileInfo::exists(backup));
    // Only Terms was flagged as changed, so a file without the flag gets no backup.
    QVERIFY(!QFileInfo::exists(QDir(planner.dataPath()).filePath(QStringLiteral("Backup/Tasks_backup1.txt"))));
    // Both timers must be stopped, as a tick after the unload would act on a window that has shut
    // down.
    QVERIFY(!w.Timer1->isActive() && !w.TimerButton->isActive());
    QVERIFY(w.shutdownOutcome().ran && w.shutdownOutcome().backupsRotated);
}

// State 2 stands for a maximised window, and its place and size are written as zeros. The test
// reads just the first section, since the options after it do not depend on the window state.
void TestMainWindow::maximisedExitWritesZeros()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    w.showMaximized();

    w.close();

    const QByteArray written = planner.drive.readDataFile(QStringLiteral("Preferences.ini"));
    QVERIFY(written.startsWith("[Window Position]\r\nFormMainState=2\r\nFormMainLocationX=0\r\n"
                               "FormMainLocationY=0\r\nFormMainSizeX=0\r\nFormMainSizeY=0\r\n\r\n"));
}

void TestMainWindow::closeBoxAndExitShutDownOnce()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();

    QVERIFY(w.close());
    QVERIFY(w.shutdownOutcome().ran);
    // With the file deleted after the first shutdown, a second one would give itself away by
    // writing it again. The menu item and a direct Form_Unload() call are both tried.
    QVERIFY(QFile::remove(planner.dataFile(QStringLiteral("Preferences.ini"))));
    w.MenuExit->trigger();
    w.Form_Unload();

    QVERIFY2(!QFileInfo::exists(planner.dataFile(QStringLiteral("Preferences.ini"))), "the unload ran again");
}

void TestMainWindow::markerThatWontGoSkipsNothing()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    // Something that cannot be deleted as a file stands where the marker was.
    QVERIFY(QFile::remove(planner.markerPath()));
    // Makes the marker path a folder with another folder inside. QFile::remove() does not delete a
    // folder, and the content keeps a plain rmdir from working too.
    QVERIFY(QDir().mkpath(QDir(planner.markerPath()).filePath(QStringLiteral("inside"))));
    w.store.state(RecordFile::Terms).changed = true;
    // Gives the backup step a real Terms file to copy, to go with the changed flag set above.
    writeTerms(planner.drive, {{"1", "Fall 2006", "2006/08/28", "2006/12/20"}});

    w.close();

    // The failure is reported in the outcome, while the preferences and the backup are still
    // written. The steps of the shutdown do not hang on each other here.
    QVERIFY(!w.shutdownOutcome().markerDeleted);
    QVERIFY(QFileInfo::exists(planner.dataFile(QStringLiteral("Preferences.ini"))));
    QVERIFY(QFileInfo::exists(planner.dataFile(QStringLiteral("Backup/Terms_backup1.txt"))));
}

void TestMainWindow::dataFolderGoneSkipsWriting()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    // The folder goes while the planner is running, as when a removable drive is pulled out.
    QVERIFY(QDir(planner.dataPath()).removeRecursively());

    w.close();

    QVERIFY(!QFileInfo::exists(planner.markerPath()));
    // Exit must not create the data folder again just to write its files there, and it finishes
    // without showing a message.
    QVERIFY(!QFileInfo::exists(planner.dataPath()));
    QVERIFY(!w.shutdownOutcome().preferencesWritten);
    QCOMPARE(planner.messages.count(), 0);
}

BRINDLECOVE_TEST_MAIN(TestMainWindow)

} // namespace tst_main_window
#include "tst_main_window.moc"
