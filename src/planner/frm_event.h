#pragma once

#include "dialogs/editor_dialog.h"
#include "dialogs/form_placement.h"
#include "event_edit.h"
#include "recurrence_frame.h"

#include <optional>
#include <span>

class DateBox;
class DrawingSurface;
class PopupDatePicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The event editor: date, type, time, name, advance notice and notes of one
// event and, when expanded, its recurrence and the end of the series. It is
// filled from its parameter block when constructed and gives its result
// after OK or a confirmed Delete; it never touches the record store.
class FrmEvent : public ResultEditorDialog<FrmEvent, EventResult>
{
    Q_OBJECT

public:
    explicit FrmEvent(const EventParams &params, QWidget *parent = nullptr);
    ~FrmEvent() override;

    // What OK would give now: the controls and the two dates.
    EventResult shownEvent() const;

    // The design positions of the controls (twips), and the client size
    // compact (the recurrence hidden) and expanded.
    static std::span<const Placement> placements();
    static QSize compactSize();
    static QSize expandedSize();

    // --- Parameter block and flags -------------------------------------------
    DialogMode EditMode = DialogMode::New;
    // Asked for before showing: true opens compact. While the dialog is
    // open: true when it is expanded.
    bool FormSmall = true;
    QDate StoreEventDate; // the date shown in TextboxEventDate
    bool DeleteFlag = false;
    // The recurrence now chosen, the end date shown and whether the next
    // weekly default re-ticks the weekday (held by the lower part).
    ::Recurrence Recurrence() const { return recurrence->settings().Recurrence; }
    QDate StoreEndDate() const { return recurrence->settings().StoreEndDate; }
    bool ResetDays() const { return recurrence->settings().ResetDays; }

    // --- Controls --------------------------------------------------------------
    QLabel *LabelDate = nullptr;
    DateBox *TextboxEventDate = nullptr;
    DrawingSurface *picButtonEventDate = nullptr;
    QLabel *LabelType = nullptr, *LabelTime = nullptr, *LabelDescription = nullptr, *LabelRemind = nullptr,
           *LabelNotes = nullptr;
    QComboBox *ComboType = nullptr, *ComboTime = nullptr, *ComboRemindMe = nullptr;
    QLineEdit *TextBoxEvent = nullptr;
    QPlainTextEdit *TextBoxNotes = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr, *ButtonDelete = nullptr, *ButtonShare = nullptr;
    QLabel *LabelViewRecurring = nullptr;
    DrawingSurface *picHelp = nullptr;
    QLabel *Label1 = nullptr; // the line above the recurrence area
    PopupDatePicker *datePicker = nullptr;
    RecurrenceFrame *recurrence = nullptr; // the lower part and its controls

    // --- Handlers ---------------------------------------------------------------
    void ButtonOK_Click();
    void ButtonDelete_Click();
    void LabelViewRecurring_Click();
    void picHelp_Click();
    // What a pick of the event date does here: the picked day becomes the
    // event date and the recurrence proposals follow it.
    void EventDatePicked(QDate picked);

    // Fills the editor as reading an event share file does, in this order:
    // the name, the event date, type and time (outside their lists: "None"),
    // the recurrence with its settings, the end and the notes. The two date
    // boxes show their dates in the short form. The reminder and the compact
    // or expanded layout stay as they are.
    void fillShared(const EventFields &fields);

protected:
    QString cancelQuestion() const override;
    // Every closing path leaves the dialog compact.
    void hideStep() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectControls();
    void Form_Load();
    void Form_Activate(const EventParams &params);
    void showEventDate(QDate date);
    // Compact when FormSmall is true (FormSmall then false), expanded
    // otherwise (FormSmall then true).
    void applyLayoutRule();
    void showLayout(bool expanded);
};
