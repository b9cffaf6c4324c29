#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPoint>

class DrawingSurface;
class PopupDatePicker;

// A date box of an editor dialog: a read-only box showing its date in the
// locale's "Long Date" format, with a small calendar button at its right end.
// A mouse press on the box or the button opens the dialog's popup picker on
// the box's date; a pick there sets the date and emits datePicked.
class DateBox : public QLineEdit
{
    Q_OBJECT

public:
    DateBox(PopupDatePicker &picker, QWidget *parent);

    // The box's and the button's object names (TextboxTermStart,
    // picButtonStart, ...).
    void setNames(const QString &boxName, const QString &buttonName);

    // Shows `date` (an invalid date shows nothing). Emits nothing.
    void setDate(QDate date);
    QDate date() const { return m_date; }

    // Where the picker's top-left corner drops when opened from this box, in
    // twips within the dialog.
    void setDropPosition(QPoint twips) { m_drop = twips; }
    QPoint dropPosition() const { return m_drop; }

    // The calendar button.
    DrawingSurface *button() const { return m_button; }

Q_SIGNALS:
    // The user picked `date` in the picker: the box shows it already, and the
    // picker closes once the handlers have run.
    void datePicked(QDate date);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButton();

    PopupDatePicker &m_picker;
    DrawingSurface *m_button = nullptr;
    QDate m_date;
    QPoint m_drop;
};
