// The expanded area of the assignment editor: Done, grade and weight, and the
// study sessions with their count, total and time left.

#include "frm_assignment.h"

#include "access/accessible_controls.h"
#include "access/accessible_surface.h"
#include "calendar_box.h"
#include "date_box.h"
#include "look/color_literal.h"
#include "look/fixed_colors.h"
#include "named_colors.h"
#include "popup_date_picker.h"
#include "values/date_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {


// The session date's picker opens above its box, its bottom edge 15 twips
// over the box's top.
constexpr int kPickerOverlap = 15;

void info(const QString &text) { showMessage(kProgramTitle, text, MessageIcon::Information); }

} // namespace

void frmAssignment::createSessionArea()
{
    const std::span<const Placement> table = placements();
    auto label = [this](const char *name, const QString &caption) {
        QLabel *l = makeLabel(name, caption);
        m_sessionArea << l;
        return l;
    };
    auto list = [this](const char *name) {
        QComboBox *box = makeList(name);
        m_sessionArea << box;
        return box;
    };
    auto button = [this](const char *name, const QString &caption) {
        QPushButton *b = makeButton(name, caption);
        m_sessionArea << b;
        return b;
    };
    auto time = [this, table](const char *name) {
        QLineEdit *box = placed(new QLineEdit(this), table, name);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        m_sessionArea << box;
        return box;
    };

    Line1 = placed(new QFrame(this), table, "Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    m_sessionArea << Line1;
    Label13 = label("Label13", QStringLiteral("Study Sessions"));
    LabelDoneBG = label("LabelDoneBG", QString());
    CheckBoxDone = placed(new QCheckBox(QStringLiteral("Done"), this), table, "CheckBoxDone");
    m_sessionArea << CheckBoxDone;
    Label8 = label("Label8", QStringLiteral("Grade"));
    ComboGrade = list("ComboGrade");
    Label9 = label("Label9", QStringLiteral("Percent"));
    ComboWeight = list("ComboWeight");
    Label6 = label("Label6", QStringLiteral("Total Study Time:"));
    TextBoxTotalTime = time("TextBoxTotalTime");
    Label7 = label("Label7", QStringLiteral("Time Left:"));
    TextBoxTimeLeft = time("TextBoxTimeLeft");
    LabelStudySessions = label("LabelStudySessions", QStringLiteral("Study Sessions: 00"));
    ListBoxStudySessions = placed(new QListWidget(this), table, "ListBoxStudySessions");
    sayWhenEmpty(ListBoxStudySessions);
    chooseCurrentOnKeyFocus(ListBoxStudySessions);
    m_sessionArea << ListBoxStudySessions;
    Label11 = label("Label11", QStringLiteral("Study Time"));
    ComboSessionLength = list("ComboSessionLength");
    Label12 = label("Label12", QStringLiteral("Study Date"));
    TextboxSessionDate = placed(new DateBox(*datePicker, this), table, "TextboxSessionDate");
    TextboxSessionDate->setNames(QStringLiteral("TextboxSessionDate"), QStringLiteral("picButtonSessionDate"));
    const Placement &sessionBox = *findPlacement(table, "TextboxSessionDate");
    TextboxSessionDate->setDropPosition(
        QPoint(sessionBox.left, sessionBox.top + kPickerOverlap - kCalendarBoxHeight));
    picButtonSessionDate = TextboxSessionDate->button();
    m_sessionArea << TextboxSessionDate;
    ButtonSessionAdd = button("ButtonSessionAdd", QStringLiteral("Add"));
    // It says what it wrote, and what Delete did.
    tellsResults(ButtonSessionAdd);
    ButtonSessionDelete = button("ButtonSessionDelete", QStringLiteral("Delete"));

    connect(CheckBoxDone, &QCheckBox::toggled, this, [this] { CheckBoxDone_Click(); });
    for (QComboBox *box : {ComboGrade, ComboWeight})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { markChanged(); });
    connect(ComboSessionLength, &QComboBox::currentIndexChanged, this, [this] { ComboSessionLength_Click(); });
    // A click on any row, the current one too, and a move by the keys.
    connect(ListBoxStudySessions, &QListWidget::currentRowChanged, this, [this] { ListBoxStudySessions_Click(); });
    connect(ListBoxStudySessions, &QListWidget::itemPressed, this, [this] { ListBoxStudySessions_Click(); });
    connect(TextboxSessionDate, &DateBox::datePicked, this, &frmAssignment::SessionDatePicked);
    connect(ButtonSessionAdd, &QPushButton::clicked, this, [this] { ButtonSessionAdd_Click(); });
    connect(ButtonSessionDelete, &QPushButton::clicked, this, [this] { ButtonSessionDelete_Click(); });
}

void frmAssignment::fillSessionList()
{
    ListBoxStudySessions->clear();
    for (int i = 0; i < tempStudySessions.count(); ++i)
        ListBoxStudySessions->addItem(studySessionRow(tempStudySessions.tempStudySessionLengthArray.at(i),
                                                      tempStudySessions.tempStudySessionDateArray.at(i)));
}

void frmAssignment::ButtonSessionAdd_Click()
{
    if (CheckBoxDone->isChecked()) {
        info(assignmentmsg::kUncheckDone);
        return;
    }
    const int before = ListBoxStudySessions->count();
    AddStudySession();
    UpdateStudyTimes();
    // What the press wrote, and the count it makes.
    if (ListBoxStudySessions->count() > before)
        tellMomentResult(ButtonSessionAdd, QStringLiteral("Study session added: %1; %2")
                                         .arg(ListBoxStudySessions->item(0)->text().simplified(),
                                              LabelStudySessions->text()));
}

void frmAssignment::AddStudySession()
{
    if (tempStudySessions.count() >= kMaxStudySessions) {
        info(assignmentmsg::kSessionLimit);
        return;
    }
    const QString length = ComboSessionLength->currentText();
    const QString date = datetext::format(tempStudySessionDate);
    tempStudySessions.prepend(0, 0, length, date);
    ListBoxStudySessions->insertItem(0, studySessionRow(length, date));
}

void frmAssignment::ButtonSessionDelete_Click()
{
    if (CheckBoxDone->isChecked()) {
        info(assignmentmsg::kUncheckDone);
        return;
    }
    const int row = ListBoxStudySessions->currentRow();
    if (ListBoxStudySessions->count() == 0 || row < 0)
        return;
    askYesNo(kProgramTitle, assignmentmsg::kConfirmDeleteSession, [this, row] {
        tempStudySessions.removeAt(row);
        delete ListBoxStudySessions->takeItem(row);
        ButtonSessionDelete->setEnabled(false);
        // The count first: the window, back from the question, says it as
        // the focus comes to the button the result is said with.
        UpdateStudyTimes();
        tellMomentResult(ButtonSessionAdd,
                         QStringLiteral("Study session deleted; %1").arg(LabelStudySessions->text()));
        ButtonSessionAdd->setFocus(Qt::OtherFocusReason);
    });
}

void frmAssignment::ListBoxStudySessions_Click()
{
    ButtonSessionDelete->setEnabled(ListBoxStudySessions->count() > 0 && ListBoxStudySessions->currentRow() >= 0);
}

void frmAssignment::UpdateStudyTimes()
{
    markChanged();
    const StudyTimes t = computeStudyTimes(tempStudySessions.tempStudySessionLengthArray,
                                           ComboEstTime->currentText(), CheckBoxDone->isChecked());
    LabelStudySessions->setText(t.LabelStudySessions);
    // The count is the list's caption, so no reader finds it as loose text
    // of the window: a reader that reads the window by itself, as it comes
    // back from a question, may still hold the text from before. The list's
    // name follows it.
    nameByLabel(ListBoxStudySessions, LabelStudySessions);
    UpdateEstimateFlag = t.UpdateEstimateFlag;
    setFixedColors(TextBoxTimeLeft, colorFromValue(NamedColorTable::backColorValue(t.TimeLeftBackColor)), Qt::black);
    TextBoxTimeLeft->setText(t.TextBoxTimeLeft);
    TextBoxTotalTime->setText(t.TextBoxTotalTime);
}

void frmAssignment::ComboEstTime_Click() { UpdateStudyTimes(); }

void frmAssignment::ComboSessionLength_Click()
{
    markChanged();
    UpdateStudyTimes();
}

void frmAssignment::SessionDatePicked(QDate picked)
{
    markChanged();
    tempStudySessionDate = picked;
}

void frmAssignment::showDone(const QString &colorName)
{
    const QColor back = colorFromValue(NamedColorTable::backColorValue(colorName));
    // A check box fills its back with the button colour.
    for (QWidget *w : {static_cast<QWidget *>(CheckBoxDone), static_cast<QWidget *>(LabelDoneBG)})
        setFixedColors(w, back, Qt::white, BackRoles(BackRole::Window) | BackRole::Button);
}

void frmAssignment::doneRule()
{
    showDone(CheckBoxDone->isChecked() ? QStringLiteral("Green") : QStringLiteral("Sienna"));
    UpdateStudyTimes();
}

void frmAssignment::CheckBoxDone_Click()
{
    if (CheckBoxDone->isChecked() && tempStudySessions.tempStudySessionLengthArray.isEmpty()) {
        {
            const QSignalBlocker hold(CheckBoxDone);
            CheckBoxDone->setChecked(false);
        }
        doneRule(); // as the handler run by the untick
        info(assignmentmsg::kSessionBeforeDone);
        return;
    }
    doneRule();
}
