#pragma once

#include "preferences.h"
#include "tip_of_the_day.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The tip of the day. The caller fills the parameter block, shows the window
// modally and reads the block back when it is hidden (by Close or by the
// close box alike).
class frmTip : public QDialog
{
    Q_OBJECT

public:
    explicit frmTip(QWidget *parent = nullptr);

    // --- Parameter block -----------------------------------------------------
    // In: the tip to show first; out: the tip to show next time.
    int tempCurrentTip = 0;
    // In: the caller's setting; out: "Yes" or "No" from the check box.
    QString tempShowTipsAtStartup = kYes;
    // The highest tip index; set again at every showing.
    int TotalTips = kTotalTips;
    // Shown in the text that stands in for a tip index out of range.
    QString ContactPageAddress;

    // --- Controls ------------------------------------------------------------
    QLabel *LabelBackground = nullptr, *LabelLeft = nullptr, *picTip = nullptr;
    QLabel *LabelTitle = nullptr, *LabelTip = nullptr, *LabelVideo = nullptr;
    QCheckBox *CheckBoxShowTips = nullptr;
    QPushButton *ButtonNextTip = nullptr, *ButtonClose = nullptr;

    // Shows tip tempCurrentTip (or the stand-in text) and moves the index on.
    void ShowNextTip();

protected:
    // Every showing (Form_Activate): ticks the box, starts from tempCurrentTip.
    void showEvent(QShowEvent *event) override;

private:
    void Form_Activate();
    void CheckBoxShowTips_Click();
};
