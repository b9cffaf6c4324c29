/*
 * Drives a ListView through painting, sorting, clicking and scrolling, and checks the outcome by
 * reading single pixels back from the drawing surfaces. A test fills a ListFixture with records,
 * sets the mode, choices and sort order on a FakeWindow, builds the view on both and redraws it.
 * Clicks go in as mouse presses and releases at points taken from the rows of the layout, and the
 * fake window notes the editor that opens as a text such as "EditAssignment 2". Each test redraws
 * before its first pixel check or click, since both depend on the rows last built.
 */
#include "event_list.h"
#include "homework_list.h"
#include "list_fixture.h"
#include "list_images.h"
#include "list_view.h"
#include "list_window.h"
#include "look/drawing_surface.h"
#include "reminder_list.h"
#include "study_list.h"
#include "task_list.h"
#include "test_main.h"
#include "test_support.h"
#include "values/twips.h"

#include <QScrollBar>
#include <QtTest>

#include <functional>

namespace tst_list_view {

namespace {

// Pixels are compared for exact equality, so a shift of one step in one channel of the cell or
// line colour already fails a test.
const QColor royalBlue(65, 105, 225);
const QColor lightLine(224, 224, 224);

// Layout positions are in twips, 15 to the pixel in these tests: the 3615 twips of the small
// window further down are its 241 pixels.
int px(double twips) { return twipsToPixelFloor(twips); }

// A point outside the image gives an invalid QColor, which equals none of the expected colours, so
// a wrong position fails rather than passes.
QColor pixel(const DrawingSurface *s, int x, int y) { return s->image().pixelColor(x, y); }

} // namespace

// Each test makes its own fixture, window and view, so no state passes from one to the next. The
// view is declared last and so destroyed first: it works on the fixture's store, as changes made
// to the store after construction show at the next redraw.
class TestListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other slots, so the locale and fonts are in place before
    // the first grid is painted.
    void initTestCase()
    {
        useTestLocale();
        installFontSubstitutions();
    }

    void cellBoxesFillBetweenTheLines()
    {
        ListFixture f;
        addAssignments(f, 3);
        FakeWindow w;
        ListView view(w, f.store, w.controls);
        redraw(view, ViewMode::Homework);
        const ListLayout &l = view.layout();
        const QImage image = w.grid->image();
        // Rows and headers count from 1 in this walk. Header 0 is the "#" column, whose right edge
        // is the left line of header 1.
        for (int r = 1; r <= 3; ++r) {
            const int y = px(l.rowTop(r)) + 2; // above the text
            for (int k = 1; k <= l.lastHeader; ++k) {
                const HeaderPlace &c = l.headers[size_t(k)];
                // The "#" column's edge is darker.
                QCOMPARE(image.pixelColor(px(c.left), y), k == 1 ? QColor(128, 128, 128) : lightLine);
                // A box ends where the line of the next column begins. The last column has no
                // neighbour, so its end is its own right edge less 15 twips, one pixel.
                const int last = k < l.lastHeader ? px(l.headers[size_t(k + 1)].left) : px(c.left + c.width - 15);
                for (int x = px(c.left) + 1; x < last; ++x)
                    QVERIFY2(image.pixelColor(x, y) == royalBlue, qPrintable(QStringLiteral("row %1 x %2").arg(r).arg(x)));
            }
            // The row's box runs from just below its line to just above the next.
            const int x = px(l.headers[3].left) + 5;
            QCOMPARE(image.pixelColor(x, px(l.rowTop(r))), lightLine);
            QCOMPARE(image.pixelColor(x, px(l.rowTop(r)) + 1), royalBlue);
            QCOMPARE(image.pixelColor(x, px(l.rowTop(r + 1)) - 1), royalBlue);
        }
        // Below the last row the grid keeps only its ruling.
        QCOMPARE(image.pixelColor(px(l.headers[3].left) + 5, px(l.rowTop(4)) + 2), QColor(Qt::white));
    }

    void unknownColourNamesPaintBlackOnWhite()
    {
        ListFixture f;
        // Neither colour name is a known one, so the row has to fall back to black text on a white
        // box.
        f.addClass(1, QStringLiteral("Art"), QStringLiteral("NoSuchColour"), QStringLiteral("Nowhere"));
        f.addAssignment({1, 1});
        FakeWindow w;
        ListView view(w, f.store, w.controls);
        redraw(view, ViewMode::Homework);
        const ListLayout &l = view.layout();
        const int top = px(l.rowTop(1));
        QCOMPARE(pixel(w.grid, px(l.headers[3].left) + 2, top + 2), QColor(Qt::white));
        // Where the strokes of a glyph fall depends on the font, so the cell is searched for one
        // dark pixel. The limit of 60 lies far below the grid lines, whose lightness is 128 and
        // 224, so only text can meet it.
        bool ink = false; // the class name in black
        for (int x = px(l.headers[1].left) + 3; x < px(l.headers[2].left) && !ink; ++x)
            for (int y = top + 4; y < top + 18 && !ink; ++y)
                ink = pixel(w.grid, x, y).lightness() < 60;
        QVERIFY(ink);
    }

    void nothingBelowTheLastWholeRow()
    {
        // 241 pixels inside: a remainder of 315 twips below nine whole rows.
        ListFixture f;
        addAssignments(f, 20);
        FakeWindow w(243);
        ListView view(w, f.store, w.controls);
        redraw(view, ViewMode::Homework);
        const ListLayout &l = view.layout();
        QCOMPARE(w.grid->scaleHeight(), 3300 + 315);
        QCOMPARE(w.metrics.VisibleRowCount, 9);
        QCOMPARE(w.metrics.ItemCount, 20);
        const int x = px(l.headers[3].left) + 5;
        QCOMPARE(pixel(w.grid, x, px(l.rowTop(9)) + 2), royalBlue);
        for (int y = px(l.ruledHeight); y < w.grid->image().height(); ++y)
            QCOMPARE(pixel(w.grid, x, y), QColor(Qt::white));
        // The scroll bar reaches the last row: 20 rows, 9 shown.
        QVERIFY(w.scroll->isEnabled());
        // Scroll values are top row numbers counted from 1, so the largest is 20 - 9 + 1 = 12,
        // which puts rows 12 to 20 on show. A page step of 8 is one less than the 9 visible rows
        // and keeps one row in sight.
        QCOMPARE(w.scroll->maximum(), 12);
        QCOMPARE(w.scroll->pageStep(), 8);
    }

    // Reads two points of a header: y 18 near its lower edge, where the ascending mark shows, and
    // y 0 at the top, where the descending one does. The sorted header also has a darker
    // background than the others. The ascending mark differs from that background by only one or
    // two steps in green and blue, which is why exact colours are compared.
    void sortHeaderShowsItsDirection()
    {
        ListFixture f;
        addAssignments(f, 3);
        FakeWindow w;
        ListView view(w, f.store, w.controls);
        redraw(view, ViewMode::Homework);
        const auto headerPixel = [&](int k, int x, int y) { return pixel(w.controls.picColHeader[size_t(k)], x, y); };
        const QColor upMark(235, 198, 159), downMark(229, 181, 129);
        QCOMPARE(headerPixel(7, 8, 18), upMark);
        QCOMPARE(headerPixel(7, 8, 0), QColor(235, 199, 161));
        QCOMPARE(headerPixel(6, 8, 18), QColor(235, 199, 161));
        QCOMPARE(headerPixel(6, 8, 0), QColor(249, 234, 221));
        // A click on the column already sorted turns its direction, here from ascending (1) to
        // descending (2).
        view.picColHeader_Click(7);
        QCOMPARE(w.sort, (SortChoice{7, 2}));
        QCOMPARE(headerPixel(7, 8, 0), downMark);
        QCOMPARE(headerPixel(7, 8, 18), QColor(235, 199, 161));
        // Another column takes over the direction in force, so the sort becomes {3, 2} and not {3,
        // 1}. Header 7 goes back to the plain background.
        view.picColHeader_Click(3);
        QCOMPARE(w.sort, (SortChoice{3, 2}));
        QCOMPARE(headerPixel(7, 8, 0), QColor(249, 234, 221));
        QCOMPARE(headerPixel(3, 8, 0), downMark);
        // The "#" column is no sort key: a click on it leaves both column and direction as they
        // were.
        view.picColHeader_Click(0);
        QCOMPARE(w.sort, (SortChoice{3, 2}));
        // Descending by description: Item 3, Item 2, Item 1.
        QCOMPARE(view.homeworkList().rows().first().AssignmentRowIndex, 3);
    }

    void doneColumnShowsCheckBoxes()
    {
        ListFixture f;
        addAssignments(f, 2);
        FakeWindow w;
        // Sorting by description puts Item 1, the finished one, in row 1 and Item 2 in row 2, so
        // the two boxes below are known to differ.
        w.sort = {3, 1};
        ListView view(w, f.store, w.controls);
        redraw(view, ViewMode::Homework);
        const ListLayout &l = view.layout();
        // The box stands 225 twips (15 pixels) right of the column's line and 75 twips (5 pixels)
        // below the row's top. It is 12 pixels square, so the point (11, 11) is its last corner
        // and (5, 7) lies on the tick.
        const int left = px(l.headers[7].left + 225);
        const auto box = [&](int r, int x, int y) { return pixel(w.grid, left + x, px(l.rowTop(r) + 75) + y); };
        QCOMPARE(box(1, 0, 0), QColor(173, 173, 156));
        QCOMPARE(box(1, 5, 7), QColor(Qt::black)); // ticked: assignment 1 is done
        QCOMPARE(box(2, 5, 7), QColor(Qt::white));
        QCOMPARE(box(2, 11, 11), QColor(247, 239, 231));
        QCOMPARE(listimages::checkBox(true).size(), QSize(12, 12));
    }

    void clicksOpenRowsAndNewRecords()
    {
        ListFixture f;
        addAssignments(f, 3);
        FakeWindow w;
        w.sort = {3, 2}; // Item 3, Item 2, Item 1
        ListView view(w, f.store, w.controls);
        redraw(view, ViewMode::Homework);
        QColor numberCell;
        // The fake window runs this while the editor counts as open, the only moment at which the
        // highlight can be seen. After the click returns the cell is white again.
        w.duringFlow = [&] { numberCell = pixel(w.grid, 5, px(view.layout().rowTop(2)) + 2); };
        click(view, rowPoint(view, 2));
        QCOMPARE(w.calls, QStringList{"EditAssignment 2"});
        QCOMPARE(numberCell, QColor(Qt::black)); // highlighted while the editor is open
        QCOMPARE(pixel(w.grid, 5, px(view.layout().rowTop(2)) + 2), QColor(Qt::white));
        w.duringFlow = nullptr;

        // Pressed on one row, released on another: nothing.
        view.picGrid_MouseDown(rowPoint(view, 1));
        // A click counts only when press and release fall on the same row, so the number of calls
        // stays at 1.
        view.picGrid_MouseUp(rowPoint(view, 2));
        QCOMPARE(w.calls.size(), 1);
        // The uncovered header strip counts as the first row.
        view.picGrid_MouseDown({8700, 100});
        // The press at y 100 lies above row 1 yet is taken as row 1, so this release completes a
        // click. Row 1 holds Item 3 under the descending sort, hence record 3.
        view.picGrid_MouseUp(rowPoint(view, 1));
        QCOMPARE(w.calls.last(), QStringLiteral("EditAssignment 3"));
        // Below the last row: a new assignment.
        click(view, rowPoint(view, 5));
        QCOMPARE(w.calls.last(), QStringLiteral("NewAssignment"));
        QCOMPARE(w.calls.size(), 3);
        // Over the scroll bar: nothing.
        click(view, {8900, view.layout().rowTop(1) + 100});
        QCOMPARE(w.calls.size(), 3);
    }

    void studySessionClicksOpenTheAssignment()
    {
        ListFixture f;
        addAssignments(f, 2);
        f.addSession(2, QStringLiteral("00 : 30"));
        FakeWindow w;
        w.mode = ViewMode::StudySessions;
        w.sort = {6, 1};
        ListView view(w, f.store, w.controls);
        redraw(view, ViewMode::StudySessions);
        QCOMPARE(w.title, QStringLiteral("Study for Spring"));
        QCOMPARE(w.boxes.size(), 2);
        QCOMPARE(w.boxes.at(1).text, QStringLiteral("00:30"));
        QVERIFY(!w.controls.picColHeader[8]->isVisible());
        click(view, rowPoint(view, 1));
        // Only one session exists, so row 2 lies below the list. Unlike the homework list, this
        // one opens nothing there, and the single call comes from row 1.
        click(view, rowPoint(view, 2));
        QCOMPARE(w.calls, QStringList{"EditAssignment 2"});
        QCOMPARE(view.studyList().rows().first().StudyRowSessionIndex, 1);
    }

    void scrollingMovesTheTopRow()
    {
        ListFixture f;
        addAssignments(f, 20);
        FakeWindow w;
        w.sort = {3, 1}; // by description: Item 1, Item 10 .. Item 19, Item 2, Item 20, Item 3 ..
        ListView view(w, f.store, w.controls);
        redraw(view, ViewMode::Homework);
        // Cleared so that the next check counts only the build caused by the scroll bar, not the
        // one from the first redraw.
        w.builds = 0;
        w.scroll->setValue(5); // the user drags the thumb
        QCOMPARE(w.metrics.TopRow, 5);
        QCOMPARE(w.builds, 1);
        click(view, rowPoint(view, 1));
        // With row 5 on top, the first visible row is the fifth by name: Item 1, 10, 11, 12, 13.
        QCOMPARE(w.calls.last(), QStringLiteral("EditAssignment 13"));

        // A list that shrinks below the scroll position shows its end.
        f.store.assignments.truncate(10);
        w.builds = 0;
        redraw(view, ViewMode::Homework);
        // Moving the scroll bar back from 5 to 2 must not set off a second build. The new end is
        // 10 - 9 + 1 = 2.
        QCOMPARE(w.builds, 1);
        QCOMPARE(w.metrics.TopRow, 2);
        QCOMPARE(w.scroll->value(), 2);
        QCOMPARE(w.scroll->maximum(), 2);

        // A header click sorts from the first row.
        view.picColHeader_Click(6);
        QCOMPARE(w.metrics.TopRow, 1);
        QCOMPARE(w.scroll->value(), 1);

        // A list that fits: from the first row, scroll bar off.
        f.store.assignments.truncate(4);
        redraw(view, ViewMode::Homework);
        QVERIFY(!w.scroll->isEnabled());
        QCOMPARE(w.metrics.TopRow, 1);
    }

    void emptyListsAndEmptyModes()
    {
        ListFixture f;
        FakeWindow w;
        ListView view(w, f.store, w.controls);
        redraw(view, ViewMode::Homework);
        click(view, rowPoint(view, 1));
        QCOMPARE(w.calls, QStringList{"NewAssignment"});
        w.mode = ViewMode::StudySessions;
        redraw(view, ViewMode::StudySessions);
        click(view, rowPoint(view, 1));
        QCOMPARE(w.calls.size(), 1);
        // No mode checked: clicks do nothing.
        w.mode.reset();
        click(view, rowPoint(view, 1));
        QCOMPARE(w.calls.size(), 1);
    }

    void plannerListsOpenTheirRecords()
    {
        // The three modes below share one view and one call list, so each check skips the calls of
        // the modes before it: mid(2) for events, mid(4) for reminders.
        ListFixture f;
        f.addTask({QStringLiteral("Idea one"), QStringLiteral("Idea")});
        f.addTask({QStringLiteral("Paper"), QStringLiteral("School"), QStringLiteral("High"), QStringLiteral("True"),
                   QStringLiteral("2026/03/10"), QStringLiteral("False"), QStringLiteral("1 Day")});
        f.addEvent({QStringLiteral("Concert")});
        FakeWindow w;
        ListView view(w, f.store, w.controls);

        w.mode = ViewMode::Tasks;
        w.choices = {QDate(2026, 3, 10), QStringLiteral("All"), QStringLiteral("All"), QString()};
        w.sort = {1, 1};
        redraw(view, ViewMode::Tasks);
        QCOMPARE(w.title, QStringLiteral("All Tasks"));
        QCOMPARE(w.metrics.ItemCount, 2);
        // The Idea row is light pink; the Done column shows check boxes.
        const ListLayout &l = view.layout();
        QCOMPARE(pixel(w.grid, px(l.headers[3].left) + 5, px(l.rowTop(1)) + 2), QColor(255, 182, 193));
        QCOMPARE(pixel(w.grid, px(l.headers[5].left + 225), px(l.rowTop(1) + 75)), QColor(173, 173, 156));
        click(view, rowPoint(view, 2));
        click(view, rowPoint(view, 3));
        QCOMPARE(w.calls, (QStringList{"EditTask 2", "NewTask"}));

        w.mode = ViewMode::Events;
        w.choices = {QDate(2026, 3, 10), QStringLiteral("All"), QStringLiteral("Day"), QString()};
        w.sort = {3, 1};
        redraw(view, ViewMode::Events);
        QCOMPARE(w.title, QStringLiteral("Events for Tuesday, March 10, 2026"));
        click(view, rowPoint(view, 1));
        click(view, rowPoint(view, 2));
        QCOMPARE(w.calls.mid(2), (QStringList{"EditEvent 1", "NewEvent"}));

        w.mode = ViewMode::Reminders;
        w.choices = {QDate(2026, 3, 10), QStringLiteral("All"), QStringLiteral("Today"), QString()};
        w.sort = {5, 1};
        redraw(view, ViewMode::Reminders);
        // All three are due today: tasks, then events.
        QCOMPARE(w.metrics.ItemCount, 3);
        QVERIFY(!w.controls.picColHeader[7]->isVisible());
        click(view, rowPoint(view, 2));
        click(view, rowPoint(view, 3));
        click(view, rowPoint(view, 4)); // below the last row: nothing
        QCOMPARE(w.calls.mid(4), (QStringList{"EditTask 2", "EditEvent 1"}));
    }

    void scrollingPaintsTheRowsItHas()
    {
        // A daily event over a year: 365 rows.
        ListFixture f;
        f.addEvent({QStringLiteral("Run"), QStringLiteral("Recreation"), QStringLiteral("None"), QStringLiteral("Day"),
                    QStringLiteral("2026/01/05"), QStringLiteral("TTTTTTT")});
        FakeWindow w;
        w.mode = ViewMode::Events;
        w.choices = {QDate(2026, 3, 10), QStringLiteral("All"), QStringLiteral("Year"), QString()};
        w.sort = {3, 2};
        ListView view(w, f.store, w.controls);
        redraw(view, ViewMode::Events);
        QCOMPARE(w.metrics.ItemCount, 365);
        // The address of the row storage serves as a mark: if it is the same after the scroll, the
        // rows were painted again without being built again.
        const EventRow *built = view.eventList().rows().constData();
        w.scroll->setValue(300);
        QCOMPARE(view.eventList().rows().constData(), built);
        QCOMPARE(w.metrics.TopRow, 300);
        // Descending by date: row 300 is 299 days before the last day.
        click(view, rowPoint(view, 1));
        // All 365 rows belong to event 1, so this call cannot tell which row was hit. The date
        // check after it does.
        QCOMPARE(w.calls.last(), QStringLiteral("EditEvent 1"));
        QCOMPARE(view.eventList().rows().at(299).EventRowDate(), QDate(2027, 3, 9).addDays(-299));

        // A change the scroll did not make builds the rows anew.
        f.addEvent({QStringLiteral("Swim"), QStringLiteral("Recreation"), QStringLiteral("None"), QStringLiteral("None"),
                    QStringLiteral("2026/06/01")});
        // The added event happens once inside the year, so the count goes from 365 to 366. The
        // value has to differ from 300, as QScrollBar signals only a changed value.
        w.scroll->setValue(301);
        QCOMPARE(w.metrics.ItemCount, 366);
        w.choices.list = QStringLiteral("Classes");
        w.scroll->setValue(1);
        // Neither event is of type Class, so the new list choice leaves no rows.
        QCOMPARE(w.metrics.ItemCount, 0);
    }
};

// The scroll bar is a widget, and Qt requires a QApplication before the first widget is
// constructed.
BRINDLECOVE_TEST_MAIN(TestListView)

} // namespace tst_list_view
#include "tst_list_view.moc"
