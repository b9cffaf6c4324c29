// The main window's month calendar: the box and its padlock, and the wiring
// of its handlers to the window.

#include "frm_main.h"

#include "access/accessible_controls.h"
#include "calendar_box.h"
#include "list_view.h"
#include "look/drawing_surface.h"
#include "main_window_geometry.h"
#include "reminder_list.h"
#include "stash_images.h"
#include "values/clock.h"
#include "values/twips.h"

#include <QAction>
#include <QComboBox>

// Builds the month calendar's widgets and later ties them to the window's own dates, in two
// stages. createCalendar reads pictures out of the stash, so the stash must be filled first; it
// hands the shared faces to the calendar code, makes the box and copies the box's child pointers
// into the window. connectCalendar then gives a MainCalendar those controls together with the day
// arrows, start-day items and repeat timer. The two const methods at the end answer the calendar's
// questions about the list.
void frmMain::createCalendar(QWidget *client)
{
    // The pickers of the editors draw with the same faces.
    CalendarFaces faces;
    // These names must match the ones createStash registers: a name it does not know gives a null
    // image, not an error.
    faces.picStashCalMonthLeftUp = stashImage(QStringLiteral("picStashCalMonthLeftUp"));
    faces.picStashCalMonthLeftDown = stashImage(QStringLiteral("picStashCalMonthLeftDown"));
    faces.picStashCalMonthRightUp = stashImage(QStringLiteral("picStashCalMonthRightUp"));
    faces.picStashCalMonthRightDown = stashImage(QStringLiteral("picStashCalMonthRightDown"));
    faces.picStashTodayUp = stashImage(QStringLiteral("picStashTodayUp"));
    faces.picStashTodayDown = stashImage(QStringLiteral("picStashTodayDown"));
    faces.picStashTomorrowUp = stashImage(QStringLiteral("picStashTomorrowUp"));
    faces.picStashTomorrowDown = stashImage(QStringLiteral("picStashTomorrowDown"));
    faces.titleBar = stash::titleBar(QSize(twips::toPixels(2265), twips::toPixels(270)));
    CalendarShared::setFaces(faces);

    auto *box = new CalendarBox(CalendarBoxKind::MainWindow, client);
    box->move(twips::toPixels(6720), twips::toPixels(75));
    // The window's members are plain copies of the box's pointers, so they stay valid only as long
    // as this box does.
    picCalendar = box;
    picCalMonthDown = box->picCalMonthDown;
    picCalMonthName = box->picCalMonthName;
    picCalMonthUp = box->picCalMonthUp;
    picToday = box->picToday;
    picTomorrow = box->picTomorrow;
    LabelMonth = box->LabelMonth;
    LabelCalDayBG = box->LabelCalDayBG;
    LabelToday = box->LabelToday;
    LabelTomorrow = box->LabelTomorrow;
    LabelCalTileBorder = box->LabelCalTileBorder;
    LabelCalDay = box->LabelCalDay;
    LabelCalDate = box->LabelCalDate;

    picLock = new DrawingSurface(box);
    picLock->setObjectName(QStringLiteral("picLock"));
    picLock->setGeometry(twips::toPixels(kPicLockLeft), twips::toPixels(kPicLockTop),
                         twips::toPixels(kPicLockWidth), twips::toPixels(kPicLockHeight));
    picLock->setPicture(stash::padlock(picLock->size()));
    picLock->setToolTip(QStringLiteral("The calendar shows today in Today's Reminders mode"));
    setAccessibleRole(picLock, QAccessible::Graphic);
    picLock->setAccessibleName(QStringLiteral("Calendar locked"));
    // Reads the tooltip back, so it has to follow setToolTip.
    picLock->setAccessibleDescription(picLock->toolTip());
    picLock->hide();
    // Raising works on a hidden widget too: once shown, the padlock lies above the parts the box
    // already has.
    picLock->raise();
}

void frmMain::connectCalendar()
{
    MainCalendarControls controls;
    controls.picCalendar = picCalendar;
    controls.picCalDayDown = picCalDayDown;
    controls.picCalDayUp = picCalDayUp;
    controls.MenuStartSat = MenuStartSat;
    controls.MenuStartSun = MenuStartSun;
    controls.MenuStartMon = MenuStartMon;
    // Created near the end of createControls, after createCalendar has run, so the wiring cannot
    // be done there.
    controls.TimerButton = TimerButton;
    controls.picStashCalDayLeftUp = stashImage(QStringLiteral("picStashCalDayLeftUp"));
    controls.picStashCalDayLeftDown = stashImage(QStringLiteral("picStashCalDayLeftDown"));
    controls.picStashCalDayRightUp = stashImage(QStringLiteral("picStashCalDayRightUp"));
    controls.picStashCalDayRightDown = stashImage(QStringLiteral("picStashCalDayRightDown"));
    // MainCalendarHost is a private base: the cast is allowed here, inside a member, but
    // make_unique could not convert the window by itself.
    m_mainCalendar = std::make_unique<MainCalendar>(
        MainCalendarState{ClickedDate, CalendarDate, LoadedMonth, StartDayOfWeek}, controls,
        static_cast<MainCalendarHost &>(*this));
}

QString frmMain::calendarListText() const
{
    return ComboList->currentText();
}

QList<ReminderRow> frmMain::calendarReminderRows() const
{
    // The rows the Today's Reminders list built just before the calendar is
    // drawn; built here when another list stands in.
    if (m_list == m_listView.get())
        return m_listView->reminderList().rows();
    // Only the rows of this fresh build are returned; the filter follows the text now chosen in
    // ComboList.
    return m_listView->reminderList()
        .buildRows(Clock::instance().today(), reminderListFilterFromText(ComboList->currentText()))
        .rows;
}
