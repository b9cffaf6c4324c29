#pragma once

#include "dialogs/dialog_support.h"
#include "dialogs/form_placement.h"
#include "recurrence_settings.h"

#include <QObject>

#include <array>
#include <span>

class DateBox;
class DrawingSurface;
class PopupDatePicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QWidget;

// The lower part of the event editor, seen when it is expanded: the choice of
// recurrence, the settings of each kind and the end-date row. It shows a
// RecurrenceSettings value and keeps it up to date with every choice the
// user makes; choices that propose new settings go through the functions of
// recurrence_settings.h, and the controls are then shown again from the
// value. Its controls are children of the dialog, placed from the dialog's
// table.
class RecurrenceFrame : public QObject
{
    Q_OBJECT

public:
    // `eventDate` is the editor's StoreEventDate, read whenever a proposal
    // is made.
    RecurrenceFrame(QWidget *dialog, PopupDatePicker &picker, std::span<const Placement> table,
                    const QDate &eventDate);

    const RecurrenceSettings &settings() const { return m_settings; }
    // Shows `settings` as they are (no handler runs, nothing counts as an
    // edit).
    void load(const RecurrenceSettings &settings);

    // The selection steps of a recurrence option: the same as the user's
    // click on an option not chosen yet.
    void choose(::Recurrence recurrence);
    // After a pick of the event date.
    void eventDatePicked();
    // A pick of the end date (the end-date box's picker does this itself).
    void endDatePicked(QDate picked);

    // --- Controls --------------------------------------------------------------
    QWidget *Picture1 = nullptr; // the recurrence bar
    QLabel *LabelRecurrence = nullptr;
    QRadioButton *RadioRepeatNone = nullptr, *RadioRepeatDaily = nullptr, *RadioRepeatMonthly = nullptr,
                 *RadioRepeatYearly = nullptr;
    QStackedWidget *Picture2 = nullptr; // the settings area: the frame in front is its current one
    QWidget *FrameNone = nullptr, *FrameDaily = nullptr, *FrameMonthly = nullptr, *FrameYearly = nullptr;
    QCheckBox *CheckBoxMonday = nullptr, *CheckBoxTuesday = nullptr, *CheckBoxWednesday = nullptr,
              *CheckBoxThursday = nullptr, *CheckBoxFriday = nullptr, *CheckBoxSaturday = nullptr,
              *CheckBoxSunday = nullptr;
    QRadioButton *RadioMonthlyThisDate = nullptr, *RadioMonthlyUser = nullptr;
    QComboBox *ComboMonthlyNumber = nullptr, *ComboMonthlyDay = nullptr;
    QLabel *LabelRepeat = nullptr;
    QRadioButton *RadioYearlyThisDate = nullptr, *RadioYearlyUser = nullptr;
    QComboBox *ComboYearlyNumber = nullptr, *ComboYearlyDay = nullptr;
    QLabel *LabelRepeatMonth = nullptr;
    QLabel *LabelEndDate = nullptr;
    QCheckBox *CheckboxEndDate = nullptr;
    DateBox *TextboxEndDate = nullptr;
    DrawingSurface *picButtonEndDate = nullptr;
    QWidget *FrameEndDate = nullptr; // never shown: the editor selects these two itself
    QRadioButton *RadioEndOn = nullptr, *RadioEndNone = nullptr;

    // Monday first.
    std::array<QCheckBox *, 7> weekdayBoxes() const;

Q_SIGNALS:
    // A recurrence was chosen, the end box ticked or unticked, or a date
    // picked: an edit that Cancel asks about.
    void edited();
    // The chosen recurrence changed (the event date's caption follows it).
    void recurrenceChanged(::Recurrence recurrence);

private:
    void createControls(QWidget *dialog, PopupDatePicker &picker, std::span<const Placement> table);
    void connectControls();
    // Shows m_settings in every control.
    void render();
    void markEdited();

    RecurrenceSettings m_settings;
    const QDate &m_eventDate;
    bool m_rendering = false; // the controls are being set from m_settings
};
