// frmMain's mode switch: the mode commands, and what a switch shows (menus,
// mode bar, tile and side panel, List and Range choices, summary rows,
// status text, the calendar's lock); and the List and Range boxes' clicks.

#include "frm_main.h"

#include "access/accessible_controls.h"
#include "calendar_box.h"
#include "look/color_literal.h"
#include "look/drawing_surface.h"
#include "main_window_geometry.h"
#include "stash_images.h"
#include "tile_button.h"
#include "values/twips.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void frmMain::showModeChecks()
{
    for (ViewMode m : kViewModes)
        modeMenu(m)->setChecked(m_modes.isChecked(m));
}

void frmMain::modeCommand(ViewMode target)
{
    if (!m_loaded)
        return;
    // A checkable menu item has ticked or unticked itself already: the marks
    // follow the mode shown until the switch sets them.
    showModeChecks();
    if (const std::optional<ModeSwitchPlan> plan =
            m_modes.chooseMode(target, ComboList->currentText(), ComboDateRange->currentText()))
        applyModeSwitch(*plan);
}

void frmMain::setMode(ViewMode target)
{
    applyModeSwitch(m_modes.beginSwitch(target, ComboList->currentText(), ComboDateRange->currentText()));
}

void frmMain::applyTint(const QString &literal)
{
    if (const std::optional<QColor> color = colorFromLiteral(literal))
        PictureBoxViewMenus->setBackColor(*color);
}

void frmMain::applyModeSwitch(const ModeSwitchPlan &plan)
{
    const ModeTable &table = *plan.table;
    showModeMenus(table);
    showModeBar(plan.to);
    showModeTile(table);
    showModeChoices(table, plan);
    showModeSummaryRows(table);

    // Status bar.
    StatusTexts[1] = table.statusText;
    DrawStatusBar();

    m_modes.finishSwitch();
    RefreshView(RefreshReason::ModeChange);
    lockCalendar(table.picLockShown);
}

// Menus: check marks, Edit items, export captions.
void frmMain::showModeMenus(const ModeTable &table)
{
    showModeChecks();
    MenuClassSchedule->setEnabled(table.editMenu.MenuClassSchedule);
    enableNewCommands(table.editMenu);
    MenuExportCalendar->setText(table.exportCalendarCaption);
    MenuExportList->setText(table.exportListCaption);
}

// Mode bar faces: the mode's button down, the others up.
void frmMain::showModeBar(ViewMode shown)
{
    for (ViewMode m : kViewModes) {
        const ModeBarButton &bar = modeTable(m).modeBar;
        modeBarButton(m)->setPicture(stashImage(m == shown ? bar.stashDown : bar.stashUp));
        modeBarButton(m)->setChecked(m == shown);
    }
}

// Tile and side panel.
void frmMain::showModeTile(const ModeTable &table)
{
    const std::array<QWidget *, kTileControlCount> tile = {ButtonNewAssignment, ButtonNewTask, ButtonNewEvent,
                                                           PictureBoxStudySessions, PictureBoxReminders};
    for (int i = 0; i < kTileControlCount; ++i)
        tile[size_t(i)]->setVisible(table.tileShown[size_t(i)]);
    tile[size_t(table.frontTile)]->raise();
    tile[size_t(table.frontTile)]->show();
    // A New button left shown behind the mode's picture takes no focus.
    for (QWidget *button : {static_cast<QWidget *>(ButtonNewAssignment), static_cast<QWidget *>(ButtonNewTask),
                            static_cast<QWidget *>(ButtonNewEvent)})
        button->setFocusPolicy(button == tile[size_t(table.frontTile)] ? Qt::TabFocus : Qt::NoFocus);
    PictureBoxTerm->move(twips::toPixels(kSidePanelLeft), twips::toPixels(kSidePanelTop));
    PictureBoxTerm->setVisible(table.sidePanel == SidePanel::PictureBoxTerm);
    PictureBoxStudyTime->setVisible(table.sidePanel == SidePanel::PictureBoxStudyTime);
    if (table.showsViewMenus)
        PictureBoxViewMenus->show();
}

// List and Range items, then the choices remembered for the mode.
void frmMain::showModeChoices(const ModeTable &table, const ModeSwitchPlan &plan)
{
    ComboList->clear();
    ComboList->addItems(table.listItems);
    ComboDateRange->clear();
    ComboDateRange->addItems(table.rangeItems);
    ComboList->setCurrentIndex(ComboList->findText(plan.restored.list));
    ComboDateRange->setCurrentIndex(ComboDateRange->findText(plan.restored.range));
    if (plan.tint)
        applyTint(*plan.tint);
}

// Summary labels and boxes.
void frmMain::showModeSummaryRows(const ModeTable &table)
{
    for (const SummaryRow &row : table.summaryRows) {
        QLabel *label = summaryLabel(row.label);
        label->setGeometry(twips::toPixels(kSummaryLabelLeft), twips::toPixels(row.labelTop),
                           twips::toPixels(kSummaryLabelWidth), twips::toPixels(kSummaryLabelHeight));
        label->setText(row.caption);
        fitCaption(label, designFont(QStringLiteral("MS Sans Serif"), 8.25).pixelSize(),
                   twips::toPixels(kSummaryBoxLeft - kSummaryLabelLeft));
        label->show();
        QLineEdit *box = summaryBox(row.box);
        box->move(twips::toPixels(kSummaryBoxLeft), twips::toPixels(row.boxTop));
        nameByLabel(box, label);
    }
    if (table.hidesFinishedLabel())
        LabelFinishedAssignments->hide();
    for (int b = 0; b < kSummaryBoxCount; ++b)
        m_summaryBoxes[size_t(b)]->setVisible(table.showsBox(SummaryBox(b)));
}

// The lock over the calendar; the locked calendar, drawn greyed, takes no
// key: no tab stop, as a greyed control.
void frmMain::lockCalendar(bool locked)
{
    picLock->setVisible(locked);
    for (QWidget *part : std::initializer_list<QWidget *>{picCalMonthDown, picCalMonthUp, picCalendar, picToday,
                                                          picTomorrow, picCalDayDown, picCalDayUp})
        part->setFocusPolicy(locked ? Qt::NoFocus : Qt::TabFocus);
}

void frmMain::ComboList_Click()
{
    const ComboClickOutcome outcome = m_modes.ComboList_Click(ComboList->currentText(), m_refresh.reason());
    if (outcome.tint)
        applyTint(*outcome.tint);
    if (outcome.refresh)
        RefreshView(RefreshReason::ViewChange);
}

void frmMain::ComboDateRange_Click()
{
    const ComboClickOutcome outcome = m_modes.ComboDateRange_Click(m_refresh.reason());
    if (outcome.refresh)
        RefreshView(RefreshReason::ViewChange);
}
