/*
 * Drives a popup date picker and its date boxes with simulated mouse and key events inside a real
 * dialog, then checks the dates, visibility, focus and signals that result. Apart from the colour
 * test, each test builds a fresh Host and calls settle() before its first press, because a press
 * made while the open flag is up does not open the picker. The flag outlasts the picker's closing
 * until a timer clears it, so a test that opens the picker again has to settle again. The clock is
 * fixed around each test, which makes Today and Tomorrow predictable.
 */
#include "calendar_box.h"
#include "calendar_shared.h"
#include "date_box.h"
#include "popup_date_picker.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"
#include "values/twips.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace tst_popup_date_picker {

namespace {

// A dialog with two date boxes, as the editors host them: the first drops
// its picker below itself, the second above itself.
struct Host
{
    Host()
    {
        dialog.resize(460, 400);
        first->setNames(QStringLiteral("TextboxFirst"), QStringLiteral("picButtonFirst"));
        first->setGeometry(16, 24, 193, 21);
        // Geometry is in pixels, drop positions are in twips. At 15 twips to the pixel, {240, 675}
        // is pixel (16, 45): the box's left edge, and its bottom edge at 24 + 21.
        first->setDropPosition({240, 675});
        second->setNames(QStringLiteral("TextboxSecond"), QStringLiteral("picButtonSecond"));
        second->setGeometry(208, 352, 185, 21);
        second->setDropPosition({3120, 2775});
        first->setDate(QDate(2006, 10, 17));
        second->setDate(QDate(2007, 1, 31));
        picker->SetCalendarDayHeaders();
        // The picker starts hidden; tests wait out the open flag with settle() before they press
        // anything.
        picker->HideCalendar();
        dialog.show();
        dialog.activateWindow();
    }

    // Waits until TimerCalendar has cleared the open flag.
    bool settle()
    {
        // qWaitFor runs the event loop while it polls, which is what lets the timer fire. It gives
        // false if the flag is still up after two seconds, so callers wrap the result in QVERIFY.
        return QTest::qWaitFor([this] { return !picker->CalendarOpenFlag(); }, 2000);
    }

    // Declaration order matters here: the initialisers run from top to bottom, the picker needs
    // the dialog, and both boxes need the picker.
    QDialog dialog;
    PopupDatePicker *picker = new PopupDatePicker(&dialog);
    DateBox *first = new DateBox(*picker, &dialog);
    DateBox *second = new DateBox(*picker, &dialog);
};

// Sends the press and the release together. Tests about a held arrow use mousePress alone, since
// the button has to stay down.
void clickLabel(QLabel *label)
{
    QTest::mouseClick(label, Qt::LeftButton);
}

} // namespace

class TestPopupDatePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    // Runs before every test function and every data row, so each row of picks() gets its own
    // clock. The rows for Today and Tomorrow depend on this date.
    void init() { clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2007, 1, 15), QTime(9, 0))); }
    void cleanup()
    {
        clock.reset();
        // The start day is shared state, not a member of the picker. Without this, a test that
        // changed it would shift the day grids of the tests after it, even when it failed halfway.
        CalendarShared::setStartDayOfWeek(QStringLiteral("Sunday"));
    }

    void opensOnTheBoxsDate();
    void picks_data();
    void picks();
    void pressOnAnOpenPickersBoxClosesIt();
    void steppingMonthsWithoutAPickChangesNothing();
    void holdingStopsAtTheCalendarsEnds_data();
    void holdingStopsAtTheCalendarsEnds();
    void monthStepsKeepTheDayWhereTheyCan();
    void hidingEndsAHeldArrow();
    void headerFollowsTheStartDay();
    void escapeClosesOnlyThePicker();
    void aPickLeavesTheBoxReadingFromItsStart();
    void gapsShowTheSystemWindowColour();

private:
    // Held by pointer so that it can begin in init() and end in cleanup() instead of living as
    // long as the test object.
    std::unique_ptr<ScopedFixedClock> clock;
};

void TestPopupDatePicker::opensOnTheBoxsDate()
{
    Host h;
    // hasFocus() is true only in an active window, so the focus check further down needs this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&h.dialog));
    QVERIFY(!h.picker->isShown());
    QVERIFY(h.settle());

    QTest::mousePress(h.first, Qt::LeftButton);
    QVERIFY(h.picker->isShown());
    QVERIFY(h.picker->CalendarOpenFlag());
    QCOMPARE(h.picker->CalendarTarget(), h.first);
    QCOMPARE(h.picker->PickerDate(), QDate(2006, 10, 17));
    QCOMPARE(h.picker->picCalendar->pos(), QPoint(twips::toPixels(240), twips::toPixels(675)));
    QCOMPARE(h.picker->picCalendar->size(),
             QSize(twips::toPixels(kCalendarBoxWidth), twips::toPixels(kCalendarBoxHeight)));
    QCOMPARE(h.picker->picCalendar->LabelMonth->text(), QStringLiteral("October 2006"));
    // The offset from the first cell's date is the cell's index. The October 2006 grid starts on
    // 24 September, so 17 October is cell 23.
    const int selected = h.picker->look().dates[0].daysTo(QDate(2006, 10, 17));
    QVERIFY(h.picker->look().cells[size_t(selected)].CalCellBold);
    QVERIFY(h.picker->picCalendar->hasFocus());

    // The second box drops the picker above itself; its button opens it too.
    QTest::mouseClick(&h.dialog, Qt::LeftButton, {}, QPoint(400, 200));
    QVERIFY(!h.picker->isShown());
    QVERIFY(h.settle());
    QTest::mousePress(h.second->button(), Qt::LeftButton);
    QCOMPARE(h.picker->CalendarTarget(), h.second);
    QCOMPARE(h.picker->picCalendar->pos(), QPoint(twips::toPixels(3120), twips::toPixels(2775)));
    QCOMPARE(h.picker->PickerDate(), QDate(2007, 1, 31));
}

// A cell's number is its distance in days from the first cell, so 25 is 19 October and 41 is 4
// November. 1 October 2006 is itself a Sunday, yet the grid starts a whole week earlier.
void TestPopupDatePicker::picks_data()
{
    QTest::addColumn<int>("cell"); // -1 Today, -2 Tomorrow
    QTest::addColumn<QDate>("picked");
    // October 2006 with Sunday first: the grid starts on 24 September.
    QTest::newRow("a day of the month") << 25 << QDate(2006, 10, 19);
    QTest::newRow("a grey day of the month before") << 0 << QDate(2006, 9, 24);
    QTest::newRow("a grey day of the month after") << 41 << QDate(2006, 11, 4);
    QTest::newRow("Today") << -1 << QDate(2007, 1, 15);
    QTest::newRow("Tomorrow") << -2 << QDate(2007, 1, 16);
}

void TestPopupDatePicker::picks()
{
    QFETCH(int, cell);
    QFETCH(QDate, picked);
    Host h;
    QVERIFY(h.settle());
    QSignalSpy spy(h.first, &DateBox::datePicked);
    QTest::mousePress(h.first, Qt::LeftButton);
    CalendarBox *box = h.picker->picCalendar;
    if (cell == -1)
        clickLabel(box->LabelToday);
    else if (cell == -2)
        clickLabel(box->LabelTomorrow);
    else
        clickLabel(box->LabelCalDate[size_t(cell)]);

    // A failed QCOMPARE leaves the test, which keeps the next line from calling first() on an
    // empty list.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toDate(), picked);
    QCOMPARE(h.first->date(), picked);
    QCOMPARE(h.first->text(), datetext::longDate(picked));
    // The picker serves both boxes, so a pick must reach the box that opened it and leave the
    // other as it was.
    QCOMPARE(h.second->date(), QDate(2007, 1, 31));
    QVERIFY(!h.picker->isShown());
    QVERIFY(h.picker->CalendarOpenFlag()); // until TimerCalendar fires
    QVERIFY(h.settle());

    // The next opening shows the picked day's month.
    QTest::mousePress(h.first, Qt::LeftButton);
    QCOMPARE(h.picker->PickerDate(), picked);
}

void TestPopupDatePicker::pressOnAnOpenPickersBoxClosesIt()
{
    Host h;
    QVERIFY(QTest::qWaitForWindowActive(&h.dialog));
    QVERIFY(h.settle());
    QTest::mousePress(h.first, Qt::LeftButton);
    QVERIFY(h.picker->isShown());

    // The press takes the focus from the picker, which closes; it does not reopen.
    QTest::mousePress(h.first, Qt::LeftButton);
    QTest::mouseRelease(h.first, Qt::LeftButton);
    QVERIFY(!h.picker->isShown());
    // Nor does a press on the other box while the flag is up.
    QTest::mousePress(h.second->button(), Qt::LeftButton);
    QVERIFY(!h.picker->isShown());

    // Once the flag is down, the same kind of press opens the picker again, which shows that the
    // flag was what held it back.
    QVERIFY(h.settle());
    QTest::mousePress(h.first->button(), Qt::LeftButton);
    QVERIFY(h.picker->isShown());
    QCOMPARE(h.picker->PickerDate(), QDate(2006, 10, 17));
}

void TestPopupDatePicker::steppingMonthsWithoutAPickChangesNothing()
{
    Host h;
    QVERIFY(h.settle());
    QSignalSpy spy(h.first, &DateBox::datePicked);
    QTest::mousePress(h.first, Qt::LeftButton);
    CalendarBox *box = h.picker->picCalendar;
    // Three steps forward and one back: 17 October goes to 17 January 2007, then back to 17
    // December 2006. Each press is released at once, so it counts as a single step.
    for (int i = 0; i < 3; ++i) {
        QTest::mousePress(box->LabelCalMonthUp, Qt::LeftButton);
        QTest::mouseRelease(box->LabelCalMonthUp, Qt::LeftButton);
    }
    QTest::mousePress(box->LabelCalMonthDown, Qt::LeftButton);
    QTest::mouseRelease(box->LabelCalMonthDown, Qt::LeftButton);
    QCOMPARE(h.picker->PickerDate(), QDate(2006, 12, 17));
    QCOMPARE(box->LabelMonth->text(), QStringLiteral("December 2006"));

    // A press on the dialog's own surface closes the picker.
    QTest::mousePress(&h.dialog, Qt::LeftButton, {}, QPoint(400, 200));
    QVERIFY(!h.picker->isShown());
    // The picker's own date has moved to December, but without a pick that date is dropped: no
    // signal, and the box keeps date and text.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(h.first->date(), QDate(2006, 10, 17));
    QCOMPARE(h.first->text(), datetext::longDate(QDate(2006, 10, 17)));
}

// Both starts already lie in the last month on their side, so the first step runs into the limit.
// The date then goes to the very end of the range, from 15 to 31 December 3100 or from 20 to 1
// January 1600, rather than staying put.
void TestPopupDatePicker::holdingStopsAtTheCalendarsEnds_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("title");
    QTest::newRow("December 3100") << QDate(3100, 12, 15) << true << QDate(3100, 12, 31) << "December 3100";
    QTest::newRow("January 1600") << QDate(1600, 1, 20) << false << QDate(1600, 1, 1) << "January 1600";
}

void TestPopupDatePicker::holdingStopsAtTheCalendarsEnds()
{
    QFETCH(QDate, start);
    QFETCH(bool, forward);
    QFETCH(QDate, end);
    QFETCH(QString, title);
    Host h;
    QVERIFY(h.settle());
    h.first->setDate(start);
    // Answers that the button is held for the whole test, whatever the real mouse is doing.
    h.picker->repeat().mouseButtonDown = [] { return true; };
    QTest::mousePress(h.first, Qt::LeftButton);
    QLabel *arrow =
        forward ? h.picker->picCalendar->LabelCalMonthUp : h.picker->picCalendar->LabelCalMonthDown;
    QTest::mousePress(arrow, Qt::LeftButton);
    QCOMPARE(h.picker->PickerDate(), end);
    QVERIFY(h.picker->TimerButton->isActive());
    QCOMPARE(h.picker->TimerButton->interval(), 300);
    // Created after the press, so it sees later ticks alone. One tick is enough to show that a
    // repeat at the limit moves nothing, though the timer keeps running until the release.
    QSignalSpy ticks(h.picker->TimerButton, &QTimer::timeout);
    QVERIFY(ticks.wait(2000));
    QCOMPARE(h.picker->PickerDate(), end);
    QCOMPARE(h.picker->picCalendar->LabelMonth->text(), title);
    QTest::mouseRelease(arrow, Qt::LeftButton);
    QVERIFY(!h.picker->TimerButton->isActive());

    // Cell 20 ends the third week, so it is a day in mid-month whatever weekday the month begins
    // on.
    clickLabel(h.picker->picCalendar->LabelCalDate[20]);
    QVERIFY(h.first->date() >= QDate(1600, 1, 1) && h.first->date() <= QDate(3100, 12, 31));
}

void TestPopupDatePicker::monthStepsKeepTheDayWhereTheyCan()
{
    Host h;
    QVERIFY(h.settle());
    h.picker->repeat().mouseButtonDown = [] { return true; };
    QTest::mousePress(h.second, Qt::LeftButton); // 31 January 2007
    // Calls the handlers directly, so the repeat needs no waiting. 31 January is cut to 28
    // February, and the next step gives 28 March: the original 31 is not remembered.
    h.picker->monthArrowMouseDown(true);
    QCOMPARE(h.picker->PickerDate(), QDate(2007, 2, 28));
    h.picker->TimerButton_Timer(true);
    QCOMPARE(h.picker->PickerDate(), QDate(2007, 3, 28));
    h.picker->monthArrowMouseUp(true);
}

void TestPopupDatePicker::hidingEndsAHeldArrow()
{
    Host h;
    QVERIFY(h.settle());
    h.picker->repeat().mouseButtonDown = [] { return true; };
    QTest::mousePress(h.first, Qt::LeftButton);
    QTest::mousePress(h.picker->picCalendar->LabelCalMonthUp, Qt::LeftButton);
    QVERIFY(h.picker->TimerButton->isActive());
    const QDate shown = h.picker->PickerDate();

    // The release goes elsewhere: the picker closes under the held arrow.
    h.picker->HideCalendar();
    QVERIFY(!h.picker->TimerButton->isActive());
    QVERIFY(!h.picker->repeat().isHeld());
    // Longer than the 300 ms interval, so a timer still running would have stepped the month by
    // now.
    QTest::qWait(400);
    QCOMPARE(h.picker->PickerDate(), shown);
}

void TestPopupDatePicker::headerFollowsTheStartDay()
{
    Host h;
    CalendarShared::setStartDayOfWeek(QStringLiteral("Saturday"));
    // Host wrote the headers under the earlier start day, so they have to be written again after
    // the change.
    h.picker->SetCalendarDayHeaders();
    QStringList letters;
    for (const QLabel *day : h.picker->picCalendar->LabelCalDay) {
        letters << day->text();
        QVERIFY(!day->font().underline());
    }
    QCOMPARE(letters, QStringList({"S", "S", "M", "T", "W", "T", "F"}));

    // February 2015 begins on a Sunday: with Saturday first the grid runs from 31 January.
    h.first->setDate(QDate(2015, 2, 10));
    QVERIFY(h.settle());
    QTest::mousePress(h.first, Qt::LeftButton);
    QCOMPARE(h.picker->look().dates[0], QDate(2015, 1, 31));
    // The last cell is 41 days on: 28 days lead to 28 February, 13 more to 13 March.
    QCOMPARE(h.picker->look().dates[41], QDate(2015, 3, 13));
}

void TestPopupDatePicker::escapeClosesOnlyThePicker()
{
    Host h;
    QVERIFY(QTest::qWaitForWindowActive(&h.dialog));
    QVERIFY(h.settle());
    QSignalSpy rejected(&h.dialog, &QDialog::rejected);
    QSignalSpy picked(h.first, &DateBox::datePicked);
    QTest::mousePress(h.first, Qt::LeftButton);
    QTest::mouseRelease(h.first, Qt::LeftButton);
    QVERIFY(h.picker->picCalendar->hasFocus());

    // A QDialog rejects itself on Escape. The picker therefore has to use up this key press, or
    // the dialog would close along with it.
    QTest::keyClick(h.picker->picCalendar, Qt::Key_Escape);
    QVERIFY(!h.picker->isShown());
    QVERIFY(h.dialog.isVisible());
    QCOMPARE(rejected.count(), 0);
    QCOMPARE(picked.count(), 0);
    QCOMPARE(h.first->date(), QDate(2006, 10, 17));
    QVERIFY(h.first->hasFocus());

    // Without the picker, Escape is the dialog's again.
    QTest::keyClick(h.first, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
}

void TestPopupDatePicker::aPickLeavesTheBoxReadingFromItsStart()
{
    Host h;
    QVERIFY(QTest::qWaitForWindowActive(&h.dialog));
    QVERIFY(h.settle());
    QTest::mousePress(h.first, Qt::LeftButton);
    QTest::mouseRelease(h.first, Qt::LeftButton);
    clickLabel(h.picker->picCalendar->LabelCalDate[25]);

    QCOMPARE(h.first->text(), datetext::longDate(QDate(2006, 10, 19)));
    QVERIFY(h.first->hasFocus());
    // With no selection and the cursor at 0, a text too long for the box shows its beginning
    // rather than its end.
    QVERIFY(!h.first->hasSelectedText());
    QCOMPARE(h.first->cursorPosition(), 0);
}

void TestPopupDatePicker::gapsShowTheSystemWindowColour()
{
    // The editors colour their own surface; the picker keeps the system's.
    QDialog dialog;
    QPalette dark = dialog.palette();
    dark.setColor(QPalette::Window, QColor(90, 108, 139));
    dialog.setPalette(dark);
    dialog.resize(460, 400);
    // Picker and box are declared after the dialog and so are destroyed before it, while it still
    // exists.
    PopupDatePicker picker(&dialog);
    DateBox box(picker, &dialog);
    box.setGeometry(16, 24, 193, 21);
    box.setDropPosition({240, 675});
    box.setDate(QDate(2006, 10, 17));
    dialog.show();
    picker.ShowCalendar(&box);

    const QImage shown = picker.picCalendar->grab().toImage();
    // The expected colour is the Base role of the application's palette, neither its Window role
    // nor the dark colour set on the dialog. The points below are in twips: (60, 1200) is pixel
    // (4, 80) at 15 twips to the pixel.
    const QColor window = QApplication::palette().color(QPalette::Base);
    // Left of the first column of days, and between two day cells.
    for (const QPoint gap : {QPoint(60, 1200), QPoint(465, 700)})
        QCOMPARE(shown.pixelColor(twips::toPixels(gap.x()), twips::toPixels(gap.y())), window);
}

BRINDLECOVE_TEST_MAIN(TestPopupDatePicker)

} // namespace tst_popup_date_picker
#include "tst_popup_date_picker.moc"
