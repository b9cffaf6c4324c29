/*
 * Keeps a set of recurrence controls and one RecurrenceSettings value in step. A user's choice
 * arrives through a control signal and changes m_settings, either directly or through the proposal
 * functions of recurrence_settings.h; where that can alter other controls, render() then writes
 * the whole value back to the screen. Setting controls fires the same signals, so the handlers
 * that write settings do nothing while m_rendering is set. The constructor has to create the
 * controls, connect them and render in that order, because the later steps dereference the
 * controls.
 */
#include "recurrence_frame.h"

#include "access/accessible_controls.h"
#include "calendar_box.h"
#include "date_box.h"
#include "editor_controls.h"
#include "look/fixed_colors.h"
#include "popup_date_picker.h"
#include "values/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

RecurrenceFrame::RecurrenceFrame(QWidget *dialog, PopupDatePicker &picker, std::span<const Placement> table,
                                 const QDate &eventDate)
    : QObject(dialog), m_eventDate(eventDate)
{
    // m_eventDate is a reference to the caller's date, so that date must outlive this object and
    // must be updated before eventDatePicked() is called.
    createControls(dialog, picker, table);
    connectControls();
    render();
}

void RecurrenceFrame::createControls(QWidget *dialog, PopupDatePicker &picker, std::span<const Placement> table)
{
    const EditorControls make{table};

    Picture1 = make.widget<QWidget>(dialog, "Picture1");
    LabelRecurrence = make.label(Picture1, "LabelRecurrence", QStringLiteral("Recurrence:"));
    RadioRepeatNone = make.option(Picture1, "RadioRepeatNone", QStringLiteral("None"));
    RadioRepeatDaily = make.option(Picture1, "RadioRepeatDaily", QStringLiteral("Daily"));
    RadioRepeatMonthly = make.option(Picture1, "RadioRepeatMonthly", QStringLiteral("Monthly"));
    RadioRepeatYearly = make.option(Picture1, "RadioRepeatYearly", QStringLiteral("Yearly"));

    // Four frames at one place; the stack shows the one in front.
    Picture2 = make.widget<QStackedWidget>(dialog, "Picture2");
    // Each frame becomes a page of the stack, so render() brings one forward with
    // setCurrentWidget() and the others are hidden without further code.
    auto frame = [&](const char *name) {
        QWidget *f = make.widget<QWidget>(Picture2, name);
        Picture2->addWidget(f);
        return f;
    };
    FrameNone = frame("FrameNone");
    FrameDaily = frame("FrameDaily");
    CheckBoxMonday = make.tick(FrameDaily, "CheckBoxMonday", QStringLiteral("Monday"));
    CheckBoxTuesday = make.tick(FrameDaily, "CheckBoxTuesday", QStringLiteral("Tuesday"));
    CheckBoxWednesday = make.tick(FrameDaily, "CheckBoxWednesday", QStringLiteral("Wednesday"));
    CheckBoxThursday = make.tick(FrameDaily, "CheckBoxThursday", QStringLiteral("Thursday"));
    CheckBoxFriday = make.tick(FrameDaily, "CheckBoxFriday", QStringLiteral("Friday"));
    CheckBoxSaturday = make.tick(FrameDaily, "CheckBoxSaturday", QStringLiteral("Saturday"));
    CheckBoxSunday = make.tick(FrameDaily, "CheckBoxSunday", QStringLiteral("Sunday"));

    FrameMonthly = frame("FrameMonthly");
    RadioMonthlyThisDate = make.option(FrameMonthly, "RadioMonthlyThisDate", QStringLiteral("This Date Every Month"));
    RadioMonthlyUser = make.option(FrameMonthly, "RadioMonthlyUser", QStringLiteral("The"));
    ComboMonthlyNumber = make.list(FrameMonthly, "ComboMonthlyNumber", repeatNumberList());
    ComboMonthlyDay = make.list(FrameMonthly, "ComboMonthlyDay", repeatDayList());
    LabelRepeat = make.label(FrameMonthly, "LabelRepeat", QStringLiteral("of Every Month"));

    FrameYearly = frame("FrameYearly");
    RadioYearlyThisDate = make.option(FrameYearly, "RadioYearlyThisDate", QStringLiteral("This Date Every Year"));
    RadioYearlyUser = make.option(FrameYearly, "RadioYearlyUser", QStringLiteral("The"));
    ComboYearlyNumber = make.list(FrameYearly, "ComboYearlyNumber", repeatNumberList());
    ComboYearlyDay = make.list(FrameYearly, "ComboYearlyDay", repeatDayList());
    LabelRepeatMonth = make.label(FrameYearly, "LabelRepeatMonth", QStringLiteral("of Every Month"));

    LabelEndDate = make.label(dialog, "LabelEndDate", endDateCaption(false));
    CheckboxEndDate = make.widget<QCheckBox>(dialog, "CheckboxEndDate");
    // DateBox needs the picker in its constructor, so it is built here and positioned from the
    // table by placed().
    TextboxEndDate = placed(new DateBox(picker, dialog), table, "TextboxEndDate");
    TextboxEndDate->setNames(QStringLiteral("TextboxEndDate"), QStringLiteral("picButtonEndDate"));
    // The picker drops above the box, its bottom edge on the box's top.
    const Placement &endBox = *findPlacement(table, "TextboxEndDate");
    // The table must have an entry for TextboxEndDate, since its placement is read through the
    // pointer that the lookup returns. With a box top of 5000 the picker's top is 5000 -
    // kCalendarBoxHeight.
    TextboxEndDate->setDropPosition(QPoint(endBox.left, endBox.top - kCalendarBoxHeight));
    // The button is obtained from the date box; this member only gives direct access to it.
    picButtonEndDate = TextboxEndDate->button();

    FrameEndDate = make.widget<QWidget>(dialog, "FrameEndDate");
    RadioEndOn = make.option(FrameEndDate, "RadioEndOn", QStringLiteral("Set End Date"));
    RadioEndNone = make.option(FrameEndDate, "RadioEndNone", QStringLiteral("No End"));
    // The frame is hidden, yet render() still checks one of its two options so that they agree
    // with EndOn. No handler listens to them: the end is changed through CheckboxEndDate or a
    // picked date.
    FrameEndDate->hide();

    // For a screen reader: the bar, the settings and the end frame are
    // named groups; the lists and the end date are named by what they set.
    // The bar is named by its caption, which then captions it and is not
    // said a second time as a text of the group.
    const std::pair<QWidget *, const char *> groups[] = {
        {FrameNone, "No Recurrence"}, {FrameDaily, "Days of the Week"}, {FrameMonthly, "Every Month"},
        {FrameYearly, "Every Year"},  {FrameEndDate, "End"}};
    for (const auto &[group, name] : groups) {
        setAccessibleRole(group, QAccessible::Grouping);
        group->setAccessibleName(QString::fromLatin1(name));
    }
    setAccessibleRole(Picture1, QAccessible::Grouping);
    nameByLabel(Picture1, LabelRecurrence);
    Picture2->setAccessibleName(QStringLiteral("Recurrence Settings"));
    for (QComboBox *number : {ComboMonthlyNumber, ComboYearlyNumber})
        number->setAccessibleName(QStringLiteral("Which Week"));
    for (QComboBox *day : {ComboMonthlyDay, ComboYearlyDay})
        day->setAccessibleName(QStringLiteral("Day"));
    CheckboxEndDate->setAccessibleName(QStringLiteral("Set an End Date"));
    nameByLabel(TextboxEndDate, LabelEndDate);
}

std::array<QCheckBox *, 7> RecurrenceFrame::weekdayBoxes() const
{
    // Position k here is position k of Weekdays in both connectControls() and render(), so the
    // order must stay Monday to Sunday. It also matches the index that tickOnly() derives from the
    // day of the week.
    return {CheckBoxMonday, CheckBoxTuesday, CheckBoxWednesday, CheckBoxThursday,
            CheckBoxFriday, CheckBoxSaturday, CheckBoxSunday};
}

void RecurrenceFrame::connectControls()
{
    // The option captioned "Daily" stands for Recurrence::Weekly: its settings are the weekdays on
    // which the event repeats.
    const struct
    {
        QRadioButton *option;
        ::Recurrence recurrence;
    } options[] = {{RadioRepeatNone, ::Recurrence::None},
                   {RadioRepeatDaily, ::Recurrence::Weekly},
                   {RadioRepeatMonthly, ::Recurrence::Monthly},
                   {RadioRepeatYearly, ::Recurrence::Yearly}};
    for (const auto &o : options) {
        // A change of option toggles two buttons, the one left and the one chosen; testing
        // `selected` makes choose() run once. The recurrence is captured by value because the
        // options array ends with this function.
        connect(o.option, &QRadioButton::toggled, this, [this, r = o.recurrence](bool selected) {
            if (selected && !m_rendering)
                choose(r);
        });
    }

    // Ticks, same-date options and the number and day lists only change the
    // settings: no proposal, and no edit that Cancel asks about.
    const std::array<QCheckBox *, 7> boxes = weekdayBoxes();
    for (size_t k = 0; k < boxes.size(); ++k) {
        connect(boxes[k], &QCheckBox::toggled, this, [this, k](bool ticked) {
            if (!m_rendering)
                m_settings.Weekdays[k] = ticked;
        });
    }
    // The pointers refer to members of m_settings. They stay valid after load(), which assigns
    // into the same object instead of replacing it.
    const struct
    {
        RepeatChoice *choice;
        QRadioButton *thisDate;
        QComboBox *number, *day;
    } choices[] = {{&m_settings.Monthly, RadioMonthlyThisDate, ComboMonthlyNumber, ComboMonthlyDay},
                   {&m_settings.Yearly, RadioYearlyThisDate, ComboYearlyNumber, ComboYearlyDay}};
    for (const auto &c : choices) {
        // RadioMonthlyUser and RadioYearlyUser need no handler: radio buttons with the same parent
        // exclude each other, so choosing one of them toggles the same-date option off and stores
        // false here.
        connect(c.thisDate, &QRadioButton::toggled, this, [this, c](bool selected) {
            if (!m_rendering)
                c.choice->ThisDate = selected;
        });
        connect(c.number, &QComboBox::currentTextChanged, this, [this, c](const QString &text) {
            if (!m_rendering)
                c.choice->Number = text;
        });
        connect(c.day, &QComboBox::currentTextChanged, this, [this, c](const QString &text) {
            if (!m_rendering)
                c.choice->Day = text;
        });
    }

    connect(CheckboxEndDate, &QCheckBox::toggled, this, [this](bool ticked) {
        if (m_rendering)
            return;
        // Only EndOn changes, so the date in the box survives unticking and ticking again. The
        // render that follows updates the caption to match.
        endDateTicked(m_settings, ticked);
        render();
        markEdited();
    });
    connect(TextboxEndDate, &DateBox::datePicked, this, &RecurrenceFrame::endDatePicked);
}

void RecurrenceFrame::load(const RecurrenceSettings &settings)
{
    // The old recurrence has to be read before the assignment, or the comparison below could never
    // find a change.
    const ::Recurrence before = m_settings.Recurrence;
    m_settings = settings;
    render();
    // Listeners hear only of a real change. Loading a Monthly value over another Monthly value
    // emits nothing, and edited() is not emitted in either case.
    if (before != m_settings.Recurrence)
        Q_EMIT recurrenceChanged(m_settings.Recurrence);
}

void RecurrenceFrame::choose(::Recurrence recurrence)
{
    // The settings are complete and shown before any signal goes out, so a listener that reads
    // settings() gets the new proposals. When code calls this directly, render() checks the
    // matching option under m_rendering, which prevents a second run.
    chooseRecurrence(m_settings, recurrence, m_eventDate);
    render();
    Q_EMIT recurrenceChanged(recurrence);
    markEdited();
}

// Proposes new settings from the date m_eventDate refers to at this moment. Neither edited() nor
// recurrenceChanged() is emitted from here.
void RecurrenceFrame::eventDatePicked()
{
    ::eventDatePicked(m_settings, m_eventDate);
    render();
}

// A picked date also switches the end on, so render() ticks CheckboxEndDate. The guard in that
// box's handler keeps this tick from counting as a second edit.
void RecurrenceFrame::endDatePicked(QDate picked)
{
    ::endDatePicked(m_settings, picked);
    render();
    markEdited();
}

void RecurrenceFrame::markEdited()
{
    Q_EMIT edited();
}

void RecurrenceFrame::render()
{
    // Without the flag, the first setChecked() could call choose() and replace loaded settings
    // with proposals, and the list handlers could write to m_settings while it is still being read
    // through `s`. It is a plain flag, not a counter: a return added before the end of this method
    // would leave the controls deaf to the user.
    m_rendering = true;
    const RecurrenceSettings &s = m_settings;
    switch (s.Recurrence) {
    case ::Recurrence::None:
        RadioRepeatNone->setChecked(true);
        Picture2->setCurrentWidget(FrameNone);
        break;
    case ::Recurrence::Weekly:
        RadioRepeatDaily->setChecked(true);
        Picture2->setCurrentWidget(FrameDaily);
        break;
    case ::Recurrence::Monthly:
        RadioRepeatMonthly->setChecked(true);
        Picture2->setCurrentWidget(FrameMonthly);
        break;
    case ::Recurrence::Yearly:
        RadioRepeatYearly->setChecked(true);
        Picture2->setCurrentWidget(FrameYearly);
        break;
    }

    const std::array<QCheckBox *, 7> boxes = weekdayBoxes();
    for (size_t k = 0; k < boxes.size(); ++k)
        boxes[k]->setChecked(s.Weekdays[k]);

    (s.Monthly.ThisDate ? RadioMonthlyThisDate : RadioMonthlyUser)->setChecked(true);
    // A list that is not editable ignores a text it does not contain. applyRecurrence() therefore
    // replaces unknown texts with a list entry before they get here.
    ComboMonthlyNumber->setCurrentText(s.Monthly.Number);
    ComboMonthlyDay->setCurrentText(s.Monthly.Day);
    (s.Yearly.ThisDate ? RadioYearlyThisDate : RadioYearlyUser)->setChecked(true);
    ComboYearlyNumber->setCurrentText(s.Yearly.Number);
    ComboYearlyDay->setCurrentText(s.Yearly.Day);
    LabelRepeatMonth->setText(s.LabelRepeatMonth);

    (s.EndOn ? RadioEndOn : RadioEndNone)->setChecked(true);
    // The tick box and the hidden options both show EndOn, and the caption below is derived from
    // it too.
    CheckboxEndDate->setChecked(s.EndOn);
    LabelEndDate->setText(endDateCaption(s.EndOn));
    // Named again on each render because the caption has just been set to "End Date" or "No End
    // Date".
    nameByLabel(TextboxEndDate, LabelEndDate);
    // The box is written when its date changes: a date read from a share
    // file keeps its short form meanwhile.
    if (TextboxEndDate->date() != s.StoreEndDate || TextboxEndDate->text().isEmpty())
        TextboxEndDate->setDate(s.StoreEndDate);
    showDateInUse(TextboxEndDate, s.EndOn);
    m_rendering = false;
}
