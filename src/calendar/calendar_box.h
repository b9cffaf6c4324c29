#pragma once

#include "calendar_model.h"
#include "calendar_shared.h"
#include "look/drawing_surface.h"

#include <QList>
#include <QString>
#include <array>

class QLabel;

// Where a calendar box sits: on the main window, or dropped by a popup date
// picker. The two differ in the title bar's left edge (180 and 195 twips), in
// the top of the Today and Tomorrow captions on their faces (15 and 0), and
// the picker has press areas over its month arrows and the system's window
// colour behind its controls.
enum class CalendarBoxKind
{
    MainWindow,
    Picker
};

inline constexpr int kCalendarBoxWidth = 2640; // twips
inline constexpr int kCalendarBoxHeight = 2520;

// One control of the box: its place in twips within its container (the box,
// or the picture it lies on).
struct CalendarBoxPlacement
{
    QString objectName;
    int left, top, width, height;
};
QList<CalendarBoxPlacement> calendarBoxPlacements(CalendarBoxKind kind);

// The calendar box `picCalendar`, 2640 x 2520 twips: the month arrows and
// title, the weekday header, the 42 day cells with today's frame, and the
// Today and Tomorrow buttons, each at its place in twips. It draws what a
// CalendarLook says and reports the user's presses and clicks as signals; it
// decides nothing itself.
class CalendarBox : public DrawingSurface
{
    Q_OBJECT

public:
    explicit CalendarBox(CalendarBoxKind kind, QWidget *parent = nullptr);

    CalendarBoxKind kind() const { return m_kind; }

    // InitCalendarLayout: places every control, sets the fonts and the cells'
    // first look (white back, black text, caption i + 1) and puts today's
    // frame behind the cells. The box keeps its own position.
    void InitCalendarLayout();

    // The weekday letters and their tags (the full day names, also the
    // property "tag" of each label). When `clickable` (the main window), the
    // letters of the other start days are underlined and show a pointing
    // hand; otherwise (the picker) no letter is underlined.
    void setWeekHeader(const WeekHeader &header, bool clickable);
    const WeekHeader &weekHeader() const { return m_header; }

    // The arrow, title bar and button pictures; CalendarShared::faces() at
    // construction.
    void setFaces(const CalendarFaces &faces);
    const CalendarFaces &faces() const { return m_faces; }

    // Draws a look: month title, UpdateTodayTomorrowButtons and
    // PaintCalendarCells. The focus ring goes round the selected day, and a
    // screen reader hears of what changed: a new month, start day or marks
    // as a new table, a new selected day as a new selection (and focus).
    void paint(const CalendarLook &look);
    // The look last drawn: what a screen reader gets of the days.
    const CalendarLook &look() const { return m_look; }
    // The cell of the selected day; -1 before the first draw.
    int selectedCell() const;

    // The pressed or normal face of a month arrow.
    void showMonthArrowFace(bool forward, bool pressed);

    // The controls, by the names the program knows them by.
    DrawingSurface *picCalMonthDown = nullptr, *picCalMonthName = nullptr, *picCalMonthUp = nullptr,
                   *picToday = nullptr, *picTomorrow = nullptr;
    QLabel *LabelMonth = nullptr, *LabelCalDayBG = nullptr, *LabelToday = nullptr, *LabelTomorrow = nullptr,
           *LabelCalTileBorder = nullptr;
    // Press areas over the arrows: the picker's only (nullptr on the main window).
    QLabel *LabelCalMonthDown = nullptr, *LabelCalMonthUp = nullptr;
    std::array<QLabel *, 7> LabelCalDay{};
    std::array<QLabel *, MonthGrid::kCellCount> LabelCalDate{};

    // The day cell size in twips.
    static constexpr int CalCellWidth = 300;
    static constexpr int CalCellHeight = 225;

Q_SIGNALS:
    // LabelCalDate_Click: a left click (press and release) on day cell `index`.
    void dayClicked(int index);
    void todayClicked();
    void tomorrowClicked();
    // LabelCalDay_Click: a left click on weekday letter `index`.
    void headerClicked(int index);
    // A mouse button (any) pressed on a month arrow, and released. A key or
    // a screen reader's press on an arrow gives both at once.
    void monthArrowPressed(bool forward);
    void monthArrowReleased(bool forward);
    // A key of the box while it has the focus: the arrows, Page Up, Page
    // Down and Home (the ring shows from then on).
    void keyPressed(CalendarKey key);
    // Return or Enter on the box.
    void pickKeyPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void createControls();
    void makeButtons();
    void placeRing();
    // Tells a screen reader what the last draw changed from `before`.
    void tellReader(const CalendarLook &before);
    // A Selection event (and Focus, while the box has it) for the selected day.
    void announceSelectedDay();

    CalendarBoxKind m_kind;
    WeekHeader m_header;
    CalendarFaces m_faces;
    CalendarLook m_look;
    QObject *m_pressedOn = nullptr; // the label a left press went to
};
