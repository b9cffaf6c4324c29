/*
 * Builds, lays out and draws the calendar box, and turns mouse events on its labels into signals.
 * Creation gives each control an object name, and the placement table finds it again by that name
 * to set its geometry in pixels. paint() stores a CalendarLook and copies it onto the labels and
 * pictures, then tells a listening screen reader what changed. Clicks come back through
 * eventFilter(), which is installed on each label; it emits a signal and leaves the look alone, so
 * a new day shows only when the owner calls paint() again.
 */
#include "calendar_box.h"

#include "access/accessible_controls.h"
#include "access/accessible_surface.h"
#include "look/fixed_colors.h"

#include "input/focus_mark.h"
#include "look/color_literal.h"
#include "values/date_text.h"
#include "values/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

const QColor kHeaderBand(245, 245, 220);

// Lefts of the weekday letters (the last is 2160, not 2130).
constexpr std::array<int, 7> kHeaderLefts = {150, 480, 810, 1140, 1470, 1800, 2160};

// Text that is no colour literal gives black rather than an error.
QColor literal(const QString &text)
{
    return colorFromLiteral(text).value_or(Qt::black);
}

void setBold(QWidget *w, bool bold)
{
    // Leaves early when the weight is already right, because setFont() makes a widget lay out and
    // draw again, and paint() calls this for each cell at every draw.
    QFont font = w->font();
    if (font.bold() == bold)
        return;
    font.setBold(bold);
    w->setFont(font);
}

QString cellName(int i)
{
    // The name ties three places together: createControls() sets it, the placement table looks it
    // up, and eventFilter() knows a day cell by its beginning. Change it in all of them or in
    // none.
    return QStringLiteral("LabelCalDate%1").arg(i);
}
QString headerName(int i)
{
    return QStringLiteral("LabelCalDay%1").arg(i);
}

} // namespace

QList<CalendarBoxPlacement> calendarBoxPlacements(CalendarBoxKind kind)
{
    const bool picker = kind == CalendarBoxKind::Picker;
    const int captionTop = picker ? 0 : 15;
    QList<CalendarBoxPlacement> table = {
        {QStringLiteral("picCalMonthDown"), 0, 0, 315, 270},
        {QStringLiteral("picCalMonthName"), picker ? 195 : 180, 0, 2265, 270},
        {QStringLiteral("LabelMonth"), 0, 0, 2265, 270},
        {QStringLiteral("picCalMonthUp"), 2310, 0, 315, 270},
        {QStringLiteral("LabelCalDayBG"), 0, 270, 2640, 255},
        {QStringLiteral("LabelCalTileBorder"), 150, 2055, 330, 255},
        {QStringLiteral("picToday"), 330, 2145, 750, 240},
        {QStringLiteral("LabelToday"), 0, captionTop, 750, 240},
        {QStringLiteral("picTomorrow"), 1170, 2145, 1125, 240},
        {QStringLiteral("LabelTomorrow"), 0, captionTop, 1125, 240},
    };
    // These two labels exist on the picker only and cover their arrow pictures fully, so that they
    // receive the presses.
    if (picker) {
        table.append({QStringLiteral("LabelCalMonthDown"), 0, 0, 315, 270});
        table.append({QStringLiteral("LabelCalMonthUp"), 0, 0, 315, 270});
    }
    for (int i = 0; i < 7; ++i)
        table.append({headerName(i), kHeaderLefts[size_t(i)], 300, 255, 255});
    // Cells step by 330 twips across and 240 down, which leaves gaps of 30 and 15 between them.
    // Cell 17 is in row 2, column 3, so its left is 150 + 990 = 1140 and its top 615 + 480 = 1095.
    for (int i = 0; i < MonthGrid::kCellCount; ++i)
        table.append({cellName(i), 150 + 330 * (i % 7), 615 + 240 * (i / 7), CalendarBox::CalCellWidth,
                      CalendarBox::CalCellHeight});
    return table;
}

CalendarBox::CalendarBox(CalendarBoxKind kind, QWidget *parent) : DrawingSurface(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("picCalendar"));
    resize(twips::toPixels(kCalendarBoxWidth), twips::toPixels(kCalendarBoxHeight));
    // The picker's gaps show the system's window colour (the back of text
    // boxes and lists), whatever colour its dialog has.
    if (kind == CalendarBoxKind::Picker)
        followDesktopBack(QPalette::Base);
    m_faces = CalendarShared::faces();
    // No cell has a date until the first paint().
    m_look.dates.fill(QDate());
    // The main window's calendar is a tab stop; a click leaves the focus
    // where it was. The picker takes the focus itself when it opens.
    setAccessibleName(QStringLiteral("Calendar"));
    if (kind == CalendarBoxKind::MainWindow)
        setFocusPolicy(Qt::TabFocus);
    focusMark();
    // The order matters from here on: the layout finds controls by name, and the header and faces
    // are written through the member pointers, so the controls must exist first.
    createControls();
    makeButtons();
    InitCalendarLayout();
    setWeekHeader(::weekHeader(CalendarShared::StartDayOfWeek()), false);
    setFaces(m_faces);
}

void CalendarBox::createControls()
{
    auto surface = [](QWidget *parent, const QString &name) {
        auto *s = new DrawingSurface(parent);
        s->setObjectName(name);
        return s;
    };
    auto label = [this](QWidget *parent, const QString &name, const QString &caption = QString()) {
        auto *l = new QLabel(caption, parent);
        l->setObjectName(name);
        // A reader gets the box's days and buttons, not the labels they are
        // painted on; a fixed name keeps each draw's new captions from being
        // sent to it as the labels' new names.
        l->setAccessibleName(name);
        setAccessiblePart(l);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The filter brings the label's mouse events to eventFilter(), where clicks are
        // recognised.
        l->installEventFilter(this);
        return l;
    };

    picCalMonthDown = surface(this, QStringLiteral("picCalMonthDown"));
    picCalMonthName = surface(this, QStringLiteral("picCalMonthName"));
    LabelMonth = label(picCalMonthName, QStringLiteral("LabelMonth"));
    LabelMonth->setAlignment(Qt::AlignCenter);
    LabelMonth->setFont(designFont(QStringLiteral("Verdana"), 9.75, true));
    setFixedTextColor(LabelMonth, Qt::white);
    picCalMonthUp = surface(this, QStringLiteral("picCalMonthUp"));
    // Both kinds end in the same two signals. The picker's arrows are covered by labels whose
    // presses pass through eventFilter(); the main window's have no label, so the surfaces' own
    // mouse signals are passed on.
    if (m_kind == CalendarBoxKind::Picker) {
        LabelCalMonthDown = label(picCalMonthDown, QStringLiteral("LabelCalMonthDown"));
        LabelCalMonthUp = label(picCalMonthUp, QStringLiteral("LabelCalMonthUp"));
    } else {
        for (const bool forward : {false, true}) {
            DrawingSurface *arrow = forward ? picCalMonthUp : picCalMonthDown;
            connect(arrow, &DrawingSurface::mousePressed, this,
                    [this, forward] { Q_EMIT monthArrowPressed(forward); });
            connect(arrow, &DrawingSurface::mouseReleased, this,
                    [this, forward] { Q_EMIT monthArrowReleased(forward); });
        }
    }

    LabelCalDayBG = label(this, QStringLiteral("LabelCalDayBG"));
    setFixedColors(LabelCalDayBG, kHeaderBand, Qt::black, BackRole::Window);
    const QFont headerFont = designFont(QStringLiteral("Verdana"), 6.75, true);
    for (int i = 0; i < 7; ++i) {
        QLabel *day = label(this, headerName(i));
        // eventFilter() reads this property back to say which letter or cell was clicked.
        day->setProperty("index", i);
        day->setFont(headerFont);
        LabelCalDay[size_t(i)] = day;
    }

    LabelCalTileBorder = label(this, QStringLiteral("LabelCalTileBorder"));
    setFixedColors(LabelCalTileBorder, Qt::black, Qt::white, BackRole::Window);
    // Stays hidden until paint() finds a cell marked as today.
    LabelCalTileBorder->hide();
    for (int i = 0; i < MonthGrid::kCellCount; ++i) {
        QLabel *cell = label(this, cellName(i));
        cell->setAlignment(Qt::AlignCenter);
        cell->setProperty("index", i);
        LabelCalDate[size_t(i)] = cell;
    }

    const QFont buttonFont = designFont(QStringLiteral("Verdana"), 8.25);
    picToday = surface(this, QStringLiteral("picToday"));
    LabelToday = label(picToday, QStringLiteral("LabelToday"), QStringLiteral("Today"));
    LabelToday->setFont(buttonFont);
    picTomorrow = surface(this, QStringLiteral("picTomorrow"));
    LabelTomorrow = label(picTomorrow, QStringLiteral("LabelTomorrow"), QStringLiteral("Tomorrow"));
    LabelTomorrow->setFont(buttonFont);
}

void CalendarBox::InitCalendarLayout()
{
    resize(twips::toPixels(kCalendarBoxWidth), twips::toPixels(kCalendarBoxHeight));
    for (const CalendarBoxPlacement &p : calendarBoxPlacements(m_kind)) {
        // findChild() searches nested children as well, so captions lying on a picture are found
        // too; their places are relative to that picture. A name with no control is skipped.
        if (auto *w = findChild<QWidget *>(p.objectName))
            w->setGeometry(twips::toPixels(p.left), twips::toPixels(p.top), twips::toPixels(p.width),
                           twips::toPixels(p.height));
    }
    const QFont cellFont = designFont(QStringLiteral("Verdana"), 8.25);
    for (int i = 0; i < MonthGrid::kCellCount; ++i) {
        QLabel *cell = LabelCalDate[size_t(i)];
        setFixedColors(cell, Qt::white, Qt::black, BackRole::Window);
        cell->setFont(cellFont);
        cell->setText(QString::number(i + 1));
        // Raising in index order leaves cell 0 the lowest of the cells, and paint() counts on that
        // when it puts the frame under cell 0.
        cell->raise();
    }
    LabelCalTileBorder->setText(QString());
    // The frame is lowered first and the header band after it, so the band ends at the very bottom
    // with the frame just above it.
    LabelCalTileBorder->lower();
    LabelCalDayBG->lower();
}

void CalendarBox::setWeekHeader(const WeekHeader &header, bool clickable)
{
    // Compares the full day names, so a change of `clickable` alone sends no reset.
    const bool newDays = header.tags != m_header.tags;
    // Stored before the event goes out, because the reset makes the accessible side drop its
    // headers and cells, and a reader asking for them again must get the new names.
    m_header = header;
    if (newDays && QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
    for (int i = 0; i < 7; ++i) {
        QLabel *day = LabelCalDay[size_t(i)];
        day->setText(header.captions[size_t(i)]);
        day->setProperty("tag", header.tags[size_t(i)]);
        QFont font = day->font();
        const bool choice = clickable && header.underlined[size_t(i)];
        font.setUnderline(choice);
        day->setFont(font);
        if (choice)
            day->setCursor(Qt::PointingHandCursor);
        else
            day->unsetCursor();
    }
}

void CalendarBox::setFaces(const CalendarFaces &faces)
{
    // Puts up the normal faces whatever the last look said; a Today or Tomorrow button drawn as
    // pressed shows so again at the next paint().
    m_faces = faces;
    picCalMonthDown->setPicture(faces.monthArrow(false, false));
    picCalMonthUp->setPicture(faces.monthArrow(true, false));
    picCalMonthName->setPicture(faces.titleBar);
    picToday->setPicture(faces.picStashTodayUp);
    picTomorrow->setPicture(faces.picStashTomorrowUp);
}

void CalendarBox::showMonthArrowFace(bool forward, bool pressed)
{
    (forward ? picCalMonthUp : picCalMonthDown)->setPicture(m_faces.monthArrow(forward, pressed));
}

int CalendarBox::selectedCell() const
{
    // Counts days from the first cell's date. With 29 November 2026 in cell 0, 24 December is 25
    // days on and so in cell 25. A selected day before the first cell, or 42 or more days after
    // it, gives -1, as does a missing date.
    const QDate first = m_look.firstCell();
    if (!first.isValid() || !m_look.selected.isValid())
        return -1;
    const qint64 k = first.daysTo(m_look.selected);
    return k >= 0 && k < MonthGrid::kCellCount ? int(k) : -1;
}

void CalendarBox::paint(const CalendarLook &look)
{
    // The old look is kept only while a reader listens.
    const bool reader = QAccessible::isActive();
    CalendarLook before;
    if (reader)
        before = m_look;
    // Replaced before any control is touched, so that selectedCell() and look() already answer for
    // the new look if something asks during the drawing.
    m_look = look;
    LabelMonth->setText(look.monthTitle);

    // UpdateTodayTomorrowButtons.
    setFixedTextColor(LabelToday, literal(look.todayButton.foreColor));
    setBold(LabelToday, look.todayButton.bold);
    picToday->setPicture(look.todayButton.pressed ? m_faces.picStashTodayDown : m_faces.picStashTodayUp);
    setFixedTextColor(LabelTomorrow, literal(look.tomorrowButton.foreColor));
    setBold(LabelTomorrow, look.tomorrowButton.bold);
    picTomorrow->setPicture(look.tomorrowButton.pressed ? m_faces.picStashTomorrowDown
                                                        : m_faces.picStashTomorrowUp);
    // Each says the day it selects and whether that day is the selected one:
    // a reader says a press on it as that change.
    const std::pair<DrawingSurface *, QDate> shortcuts[] = {{picToday, look.dates[caldates::kToday]},
                                                            {picTomorrow, look.dates[caldates::kTomorrow]}};
    for (const auto &[button, day] : shortcuts) {
        QString said = datetext::longDate(day);
        // When today itself is selected, the Today button's text is its long date followed by ",
        // selected", and Tomorrow's is the plain date.
        if (day == look.selected)
            said += QStringLiteral(", selected");
        tellResult(button, said);
    }

    // PaintCalendarCells.
    LabelCalTileBorder->hide();
    for (int i = 0; i < MonthGrid::kCellCount; ++i) {
        const CalendarCell &c = look.cells[size_t(i)];
        QLabel *cell = LabelCalDate[size_t(i)];
        setBold(cell, c.CalCellBold);
        setFixedColors(cell, literal(c.CalCellBackColor), literal(c.CalCellForeColor), BackRole::Window);
        cell->setText(c.CalCellText);
        if (c.CalCellIsToday) {
            const QRect r = cell->geometry();
            // The frame is 330 by 255 twips and a cell 300 by 225, so moving it 15 up and left of
            // the cell leaves an even rim of 15 on each side.
            LabelCalTileBorder->move(r.left() - twips::toPixels(15), r.top() - twips::toPixels(15));
            LabelCalTileBorder->show();
            // Cell 0 is the lowest cell, so this puts the frame behind all of them and only its
            // rim shows.
            LabelCalTileBorder->stackUnder(LabelCalDate[0]);
        }
    }
    placeRing();
    // Comes last, since a reader may ask back at once and should find the captions, buttons and
    // ring already in place.
    if (reader)
        tellReader(before);
}

bool CalendarBox::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true stops the event at the label; whatever is not handled here goes to the base
    // class.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return DrawingSurface::eventFilter(watched, event);
    // A press on a day or a button of the box is a press on the box for its
    // ring, which then hides: a click draws no ring.
    if (type != QEvent::MouseButtonRelease) {
        QObject &ring = focusMark();
        ring.eventFilter(this, event);
    }
    auto *label = qobject_cast<QLabel *>(watched);
    // The title, the header band and today's frame are not clickable.
    if (!label || label == LabelMonth || label == LabelCalDayBG || label == LabelCalTileBorder)
        return DrawingSurface::eventFilter(watched, event);
    // The cast holds because only the three mouse button events get this far.
    const auto *mouse = static_cast<QMouseEvent *>(event);

    // Month arrows act on press and release of any button.
    if (label == LabelCalMonthDown || label == LabelCalMonthUp) {
        // On the main window both label pointers are nullptr, so this branch belongs to the
        // picker.
        const bool forward = label == LabelCalMonthUp;
        // Qt sends the second press of a quick pair as a double click. Counting it as a press
        // gives each quick click on an arrow its own pressed and released pair.
        if (type == QEvent::MouseButtonRelease)
            Q_EMIT monthArrowReleased(forward);
        else
            Q_EMIT monthArrowPressed(forward);
        return true;
    }

    // The others click: a left press and release on the same label.
    if (mouse->button() != Qt::LeftButton)
        return true;
    // A double click is a press here too, so two quick clicks on a day give two dayClicked()
    // signals.
    if (type != QEvent::MouseButtonRelease) {
        m_pressedOn = label;
        return true;
    }
    // Qt sends the release to the label that took the press, even when the pointer has left it.
    // Pressing cell 5 and letting go over cell 6 therefore arrives at cell 5 with a position
    // outside its rectangle, and counts as no click.
    const bool clicked = m_pressedOn == label && label->rect().contains(mouse->position().toPoint());
    // Cleared before any signal goes out, so a slot that redraws or opens something finds no press
    // pending.
    m_pressedOn = nullptr;
    if (!clicked)
        return true;
    // The labels left at this point are Today, Tomorrow, the day cells and the weekday letters.
    // The letters are named "LabelCalDay" plus a digit, which does not begin with "LabelCalDate",
    // so they fall to the last branch.
    if (label == LabelToday)
        Q_EMIT todayClicked();
    else if (label == LabelTomorrow)
        Q_EMIT tomorrowClicked();
    else if (const int index = label->property("index").toInt();
             label->objectName().startsWith(QLatin1String("LabelCalDate")))
        Q_EMIT dayClicked(index);
    else
        Q_EMIT headerClicked(index);
    return true;
}
