#pragma once

#include <QDate>
#include <QFont>
#include <QLineEdit>
#include <QPoint>

class DateBox;
class DrawingSurface;
class QLocale;

// What opens a picker for a date box: the dialog's popup picker
// (PopupDatePicker).
class DatePickerOpener
{
public:
    // The open triggers of `target` (a press on the box or its button).
    virtual void openFor(DateBox *target) = 0;
    // The open keys of `target` (Alt+Down or F4 on the box, Space or Return
    // on its button).
    virtual void openByKey(DateBox *target) = 0;

protected:
    ~DatePickerOpener() = default;
};

// A date box of an editor dialog: a read-only box showing its date in the
// locale's "Long Date" format, in Arial 8.25, with a small calendar button at
// its right end. A mouse press on the box or the button opens the dialog's
// popup picker on the box's date; a pick there sets the date and emits
// datePicked. From the keyboard, Alt+Down or F4 on the box, or Space or
// Return on the button (a tab stop after the box), open the picker on the
// box's date with its focus ring on that day.
//
// The box holds the locale's widest long date in full, left of the button:
// where the box is too narrow for it in the design font (a locale with long
// month or weekday names), the font steps down a pixel at a time until it
// fits.
class DateBox : public QLineEdit
{
    Q_OBJECT

public:
    // How the box writes its date.
    enum class Form
    {
        Long, // "Long Date", as the editors show their dates
        Short // "Short Date"
    };

    DateBox(DatePickerOpener &picker, QWidget *parent);

    // The box's and the button's object names (TextboxTermStart,
    // picButtonStart, ...).
    void setNames(const QString &boxName, const QString &buttonName);

    // Shows `date` (an invalid date shows nothing) from its first character,
    // nothing selected. Emits nothing.
    void setDate(QDate date, Form form = Form::Long);
    QDate date() const { return m_date; }

    // Where the picker's top-left corner drops when opened from this box, in
    // twips within the dialog.
    void setDropPosition(QPoint twips) { m_drop = twips; }
    QPoint dropPosition() const { return m_drop; }

    // The calendar button.
    DrawingSurface *button() const { return m_button; }
    // What a screen reader says of a box after its date: the key that opens
    // the calendar. The box's accessible description.
    static QString keyHint();
    // What a screen reader calls the button: "Choose " and the box's own
    // name (its accessible name, else its buddy label's text), "Choose Date"
    // for a box without one.
    static QString buttonName(DateBox &box);

    // The width in pixels a text may take and still show whole, between the
    // box's left edge and its button.
    int textRoom() const;

    // The long date of `locale` that is widest in `font`: every month name
    // with every weekday name and every two-digit day.
    static QString widestLongDate(const QLocale &locale, const QFont &font);

Q_SIGNALS:
    // The user picked `date` in the picker: the box shows it already, and the
    // picker closes once the handlers have run.
    void datePicked(QDate date);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButton();
    // Takes the largest font, up to the design font, in which the locale's
    // widest long date fits the box.
    void fitFont();
    void showFromStart();

    DatePickerOpener &m_picker;
    DrawingSurface *m_button = nullptr;
    QFont m_designFont;
    QDate m_date;
    QPoint m_drop;
};
