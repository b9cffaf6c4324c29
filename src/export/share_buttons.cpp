#include "share_buttons.h"

#include "clock.h"
#include "frm_task.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

void selectEntry(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

} // namespace

void ShareTask(FrmTask &f, const ShareContext &context)
{
    if (f.EditMode == DialogMode::Edit) {
        TaskShare s;
        s.Description = f.TextBoxDescription->text();
        s.DateExists = f.CheckBoxDeadline->isChecked();
        s.Date = s.DateExists ? f.tempTaskDate : Clock::instance().today();
        s.Type = f.ComboType->currentText();
        s.Priority = f.ComboPriority->currentText();
        s.Notes = f.TextBoxNotes->toPlainText();
        WriteTaskShareFile(context, s);
        return;
    }
    const std::optional<TaskShare> s = ReadTaskShareFile(context);
    if (!s)
        return;
    f.TextBoxDescription->setText(s->Description);
    f.CheckBoxDeadline->setChecked(s->DateExists); // its click handler shows the label and the date's colour
    f.setTaskDate(s->Date);
    selectEntry(f.ComboType, s->Type);
    selectEntry(f.ComboPriority, s->Priority);
    f.TextBoxNotes->setPlainText(s->Notes);
}
