// The calendar box: controls at their places, what a look paints, and the
// user's presses and clicks as signals.

#include "calendar_box.h"
#include "test_main.h"
#include "test_support.h"
#include "values/twips.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace tst_calendar_box {

// Pictures, colours, fonts and places are read back from the child widgets after a look is
// painted; input is sent to the child widgets and caught as signals of the box.
class TestCalendarBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void controlsSitAtTheirPlaces_data();
    void controlsSitAtTheirPlaces();
    void paintsALook();
    void headerLettersTagsAndUnderlines();
    void clicksBecomeSignals();
    void aPressMovedOffTheCellIsNoClick();
    void monthArrowsReportPressAndRelease_data();
    void monthArrowsReportPressAndRelease();
};

namespace {

// One flat colour, so a single pixel tells which picture a surface is showing.
QImage solid(const QColor &color, QSize size = QSize(21, 18))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// No two faces share a colour, so an up face drawn for a down one, or left for right, fails a
// pixel check.
CalendarFaces testFaces()
{
    CalendarFaces f;
    f.picStashCalMonthLeftUp = solid(Qt::red);
    f.picStashCalMonthLeftDown = solid(Qt::darkRed);
    f.picStashCalMonthRightUp = solid(Qt::green);
    f.picStashCalMonthRightDown = solid(Qt::darkGreen);
    f.picStashTodayUp = solid(Qt::yellow, QSize(50, 16));
    f.picStashTodayDown = solid(Qt::darkYellow, QSize(50, 16));
    f.picStashTomorrowUp = solid(Qt::cyan, QSize(75, 16));
    f.picStashTomorrowDown = solid(Qt::darkCyan, QSize(75, 16));
    f.titleBar = solid(Qt::blue, QSize(151, 18));
    return f;
}

// Reads the palette rather than drawn pixels, so the box need not be shown, but a colour set by
// other means would go unseen here.
QColor back(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}
QColor fore(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

} // namespace

void TestCalendarBox::initTestCase()
{
    useTestLocale();
    // The faces are shared by the boxes, so they are set once, before the first test makes one.
    CalendarShared::setFaces(testFaces());
}

void TestCalendarBox::controlsSitAtTheirPlaces_data()
{
    // The kind travels as an int and the test casts it back. The month arrow test uses these rows
    // too.
    QTest::addColumn<int>("kind");
    QTest::newRow("main window") << int(CalendarBoxKind::MainWindow);
    QTest::newRow("picker") << int(CalendarBoxKind::Picker);
}

void TestCalendarBox::controlsSitAtTheirPlaces()
{
    QFETCH(int, kind);
    CalendarBox box{CalendarBoxKind(kind)};
    QCOMPARE(box.objectName(), QStringLiteral("picCalendar"));
    QCOMPARE(box.size(), QSize(176, 168));
    const QList<CalendarBoxPlacement> table = calendarBoxPlacements(CalendarBoxKind(kind));
    // 59 placements for the main window and 61 for the picker.
    QCOMPARE(table.size(), 10 + 7 + 42 + (kind == int(CalendarBoxKind::Picker) ? 2 : 0));
    for (const CalendarBoxPlacement &p : table) {
        const QWidget *w = box.findChild<QWidget *>(p.objectName);
        QVERIFY2(w, qPrintable(p.objectName));
        // Each of the four values is converted on its own, so the expected width is the rounded
        // width, not the distance between two rounded edges.
        QCOMPARE(w->geometry(), QRect(twips::toPixels(p.left), twips::toPixels(p.top),
                                      twips::toPixels(p.width), twips::toPixels(p.height)));
    }
    // The two layouts differ in the title bar and the button captions only.
    const bool picker = kind == int(CalendarBoxKind::Picker);
    // At 96 dpi a pixel is 15 twips: 195 is 13 pixels and 180 is 12.
    QCOMPARE(box.picCalMonthName->x(), twips::toPixels(picker ? 195 : 180));
    QCOMPARE(box.LabelToday->y(), twips::toPixels(picker ? 0 : 15));
    QCOMPARE(box.LabelCalMonthUp != nullptr, picker);
    // Cell 8 is the second cell of the second row (8 = 1 * 7 + 1), so a wrong column step shows in
    // its x and a wrong row step in its y.
    QCOMPARE(box.LabelCalDate[8]->geometry(), QRect(32, 57, 20, 15));
    QCOMPARE(box.LabelCalDay[6]->x(), 144);
    // Before a look is painted, a cell shows its index plus one.
    QCOMPARE(box.LabelCalDate[41]->text(), QStringLiteral("42"));
    QCOMPARE(box.LabelToday->text(), QStringLiteral("Today"));
    QCOMPARE(box.LabelTomorrow->text(), QStringLiteral("Tomorrow"));
}

void TestCalendarBox::paintsALook()
{
    CalendarBox box(CalendarBoxKind::MainWindow);
    DayMarks marks;
    marks.CalMarkBackColor = kColorPaleRed;
    // Marks go by cell, not by day of the month: cell 3 is 25 February here, so a day outside the
    // shown month can be marked too.
    marks.CalCellHasItems[3] = true;
    // 1 March 2026 is itself a Sunday, yet the grid starts a week earlier. That puts 1 March in
    // cell 7 and the 10th in cell 7 + 9 = 16.
    const QDate today(2026, 3, 10);
    // Sunday start, March 2026: cell 0 is 2026-02-22, today (cell 16) selected.
    const CalendarLook look =
        buildCalendarLook({today, WeekStart::Sunday, today, &marks, false}, CalendarColours{});
    box.paint(look);

    QCOMPARE(box.LabelMonth->text(), QStringLiteral("March 2026"));
    QCOMPARE(box.LabelCalDate[0]->text(), QStringLiteral("22"));
    QCOMPARE(fore(box.LabelCalDate[0]), QColor(0xA9, 0xA9, 0xA9));
    // The hex text holds blue, green, red from left to right: E5, E5, FF becomes red FF, green E5,
    // blue E5.
    QCOMPARE(back(box.LabelCalDate[3]), QColor(0xFF, 0xE5, 0xE5)); // "&HE5E5FF"
    QCOMPARE(back(box.LabelCalDate[4]), QColor(Qt::white));
    QCOMPARE(box.LabelCalDate[16]->text(), QStringLiteral("10"));
    QCOMPARE(back(box.LabelCalDate[16]), QColor(Qt::black));
    QCOMPARE(fore(box.LabelCalDate[16]), QColor(Qt::white));
    QVERIFY(box.LabelCalDate[16]->font().bold());
    QVERIFY(!box.LabelCalDate[15]->font().bold());

    // Today's frame: one pixel round today's cell, behind it.
    QVERIFY(!box.LabelCalTileBorder->isHidden());
    // A cell of 20 by 15 gets a frame of 22 by 17.
    QCOMPARE(box.LabelCalTileBorder->geometry(), box.LabelCalDate[16]->geometry().adjusted(-1, -1, 1, 1));
    // Qt draws later siblings over earlier ones. A frame later in the list would cover the number
    // of today's cell.
    QVERIFY(box.children().indexOf(box.LabelCalTileBorder) < box.children().indexOf(box.LabelCalDate[0]));

    QCOMPARE(fore(box.LabelToday), QColor(0xC0, 0, 0)); // "&H0000C0"
    QVERIFY(box.LabelToday->font().bold());
    // Today is the selected day, so its button shows the down face; the 11th is not selected, so
    // Tomorrow keeps the up face.
    QCOMPARE(box.picToday->image().pixelColor(5, 5), QColor(Qt::darkYellow));
    QCOMPARE(box.picTomorrow->image().pixelColor(5, 5), QColor(Qt::cyan));

    // Another month: no frame, both buttons plain.
    box.paint(
        buildCalendarLook({QDate(2026, 5, 12), WeekStart::Sunday, today, nullptr, false}, CalendarColours{}));
    // The same box is painted again, so the second look has to undo the frame, the bold caption
    // and the down face left by the first.
    QVERIFY(box.LabelCalTileBorder->isHidden());
    QVERIFY(!box.LabelToday->font().bold());
    QCOMPARE(box.picToday->image().pixelColor(5, 5), QColor(Qt::yellow));

    // The first argument picks the arrow, true for the next month, and the second its down face.
    box.showMonthArrowFace(true, true);
    QCOMPARE(box.picCalMonthUp->image().pixelColor(3, 3), QColor(Qt::darkGreen));
    box.showMonthArrowFace(true, false);
    QCOMPARE(box.picCalMonthUp->image().pixelColor(3, 3), QColor(Qt::green));
}

void TestCalendarBox::headerLettersTagsAndUnderlines()
{
    CalendarBox box(CalendarBoxKind::MainWindow);
    box.setWeekHeader(weekHeader(QStringLiteral("Saturday")), true);
    QString letters;
    for (QLabel *day : box.LabelCalDay)
        letters += day->text();
    QCOMPARE(letters, QStringLiteral("SSMTWTF"));
    // Two columns read S and two read T, so the letter cannot name the day; the tag holds the full
    // name.
    QCOMPARE(box.LabelCalDay[1]->property("tag").toString(), QStringLiteral("Sunday"));
    for (int i = 0; i < 7; ++i) {
        // With Saturday first, columns 1 and 2 are Sunday and Monday, the two days offered as a
        // choice.
        const bool underlined = i == 1 || i == 2;
        QCOMPARE(box.LabelCalDay[size_t(i)]->font().underline(), underlined);
        QCOMPARE(box.LabelCalDay[size_t(i)]->cursor().shape(),
                 underlined ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // The picker's header offers no choice.
    box.setWeekHeader(weekHeader(QStringLiteral("Saturday")), false);
    // The box is the one underlined above, so passing false must also clear the old underlines and
    // cursors.
    for (QLabel *day : box.LabelCalDay) {
        QVERIFY(!day->font().underline());
        QCOMPARE(day->cursor().shape(), Qt::ArrowCursor);
    }
}

void TestCalendarBox::clicksBecomeSignals()
{
    CalendarBox box(CalendarBoxKind::MainWindow);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy days(&box, &CalendarBox::dayClicked);
    QSignalSpy today(&box, &CalendarBox::todayClicked);
    QSignalSpy tomorrow(&box, &CalendarBox::tomorrowClicked);
    QSignalSpy header(&box, &CalendarBox::headerClicked);

    QTest::mouseClick(box.LabelCalDate[0], Qt::LeftButton);
    QTest::mouseClick(box.LabelCalDate[41], Qt::LeftButton);
    QTest::mouseClick(box.LabelCalDate[7], Qt::RightButton); // not a click
    QTest::mouseClick(box.LabelToday, Qt::LeftButton);
    QTest::mouseClick(box.LabelTomorrow, Qt::LeftButton);
    QTest::mouseClick(box.LabelCalDay[6], Qt::LeftButton);
    // The month title is no button: this click must add to none of the counts below.
    QTest::mouseClick(box.LabelMonth, Qt::LeftButton);

    QCOMPARE(days.size(), 2);
    QCOMPARE(days.at(0).at(0).toInt(), 0);
    // The indexes run from 0 to 41, so the first and last cells are both tried.
    QCOMPARE(days.at(1).at(0).toInt(), 41);
    QCOMPARE(today.size(), 1);
    QCOMPARE(tomorrow.size(), 1);
    QCOMPARE(header.size(), 1);
    QCOMPARE(header.at(0).at(0).toInt(), 6);
}

void TestCalendarBox::aPressMovedOffTheCellIsNoClick()
{
    CalendarBox box(CalendarBoxKind::MainWindow);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy days(&box, &CalendarBox::dayClicked);
    QTest::mousePress(box.LabelCalDate[3], Qt::LeftButton);
    // The point is relative to the label, which is 20 by 15, so (40, 40) lies beyond its right and
    // bottom edges.
    QTest::mouseRelease(box.LabelCalDate[3], Qt::LeftButton, {}, QPoint(40, 40)); // outside the cell
    QCOMPARE(days.size(), 0);
}

void TestCalendarBox::monthArrowsReportPressAndRelease_data()
{
    controlsSitAtTheirPlaces_data();
}

void TestCalendarBox::monthArrowsReportPressAndRelease()
{
    QFETCH(int, kind);
    CalendarBox box{CalendarBoxKind(kind)};
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy pressed(&box, &CalendarBox::monthArrowPressed);
    QSignalSpy released(&box, &CalendarBox::monthArrowReleased);
    // In the picker a label takes the press for the arrow; in the main window that pointer is null
    // and the picture itself is pressed. The cast gives both branches one type.
    QWidget *up = box.LabelCalMonthUp ? static_cast<QWidget *>(box.LabelCalMonthUp) : box.picCalMonthUp;
    QWidget *down =
        box.LabelCalMonthDown ? static_cast<QWidget *>(box.LabelCalMonthDown) : box.picCalMonthDown;
    QTest::mousePress(up, Qt::LeftButton);
    QTest::mouseRelease(up, Qt::LeftButton);
    // Unlike the days, which ignore the right button, an arrow reports it, and the release must
    // come too or a hold would not end.
    QTest::mousePress(down, Qt::RightButton); // any button
    QTest::mouseRelease(down, Qt::RightButton);
    QCOMPARE(pressed.size(), 2);
    // True is the next month, false the previous one.
    QCOMPARE(pressed.at(0).at(0).toBool(), true);
    QCOMPARE(pressed.at(1).at(0).toBool(), false);
    QCOMPARE(released.size(), 2);
    QCOMPARE(released.at(1).at(0).toBool(), false);
}

BRINDLECOVE_TEST_MAIN(TestCalendarBox)

} // namespace tst_calendar_box
#include "tst_calendar_box.moc"
