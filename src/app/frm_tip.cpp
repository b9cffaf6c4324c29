/*
 * Builds a fixed-size dialog once from a table of positions in twips, and works on public fields
 * that the caller sets before a showing and reads after it. Each showing the program asks for goes
 * through Form_Activate, which resets the controls and shows the first tip. ShowNextTip displays
 * the tip at the current index and then advances the index, so when the dialog is hidden the field
 * already points past the last tip shown.
 */
#include "frm_tip.h"

#include "access/accessible_surface.h"
#include "dialogs/dialog_support.h"
#include "dialogs/form_placement.h"
#include "look/drawing_surface.h"
#include "look/fixed_colors.h"
#include "values/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QShowEvent>

namespace {

// Twips within the window's client area.
constexpr Placement kTipPlacements[] = {
    {"LabelBackground", 120, 120, 4740, 2880},
    {"LabelLeft", 120, 120, 900, 2880},
    {"picTip", 285, 300, 570, 570},
    {"LabelTitle", 1200, 240, 3540, 390},
    {"LabelTip", 1200, 780, 3540, 1560},
    {"LabelVideo", 1200, 2400, 3540, 480},
    {"CheckBoxShowTips", 180, 3150, 2880, 300},
    {"ButtonNextTip", 5040, 120, 1320, 375},
    {"ButtonClose", 5040, 600, 1320, 375},
};
// The client area leaves 120 twips beyond the outermost controls: the buttons end at 5040 + 1320 =
// 6360 and the check box at 3150 + 300 = 3450.
constexpr int kTipClientWidth = 6480;
constexpr int kClientHeight = 3570;

// The light bulb at the top of the strip on the left.
QImage bulbPicture(QSize size)
{
    // The background stays transparent so that the grey strip shows around the bulb.
    QImage image = newPicture(size, Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    const QRectF glass(w * 0.18, h * 0.04, w * 0.64, h * 0.64);
    // The centre of the gradient is shifted up and to the left, which puts the highlight off the
    // middle of the glass.
    QRadialGradient shine(glass.center() - QPointF(w * 0.1, h * 0.1), w * 0.4);
    shine.setColorAt(0, QColor(255, 255, 225));
    shine.setColorAt(1, QColor(250, 205, 40));
    p.setPen(QPen(QColor(150, 110, 0), 1));
    p.setBrush(shine);
    p.drawEllipse(glass);
    p.setBrush(QColor(160, 160, 160));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    // The base starts at 0.66 of the height while the glass ends at 0.68; drawn second, it covers
    // the overlap and leaves no gap.
    p.drawRect(QRectF(w * 0.36, h * 0.66, w * 0.28, h * 0.2));
    p.drawLine(QPointF(w * 0.36, h * 0.73), QPointF(w * 0.64, h * 0.73));
    p.drawLine(QPointF(w * 0.36, h * 0.8), QPointF(w * 0.64, h * 0.8));
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(w * 0.42, h * 0.86, w * 0.16, h * 0.08));
    return image;
}

} // namespace

frmTip::frmTip(QWidget *parent) : QDialog(parent)
{
    // Form_Load: the first showing of a run.
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Brindlecove Tip of the Day"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(twips::toPixels(kTipClientWidth), twips::toPixels(kClientHeight));

    // Sibling widgets stack in the order they are made, so the panel and the strip come before the
    // labels that lie on them.
    LabelBackground = placed(new QLabel(this), kTipPlacements, "LabelBackground");
    setFixedColors(LabelBackground, Qt::white, Qt::black);
    LabelBackground->setFrameShape(QFrame::Panel);
    LabelBackground->setFrameShadow(QFrame::Sunken);
    LabelLeft = placed(new QLabel(this), kTipPlacements, "LabelLeft");
    setFixedColors(LabelLeft, QColor(128, 128, 128), Qt::white);

    picTip = placed(new QLabel(this), kTipPlacements, "picTip");
    // The bulb is drawn at the label's own size, so the label has to be placed first.
    picTip->setPixmap(QPixmap::fromImage(bulbPicture(picTip->size())));

    LabelTitle = placed(new QLabel(QStringLiteral("Did you know..."), this), kTipPlacements, "LabelTitle");
    LabelTitle->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    LabelTip = placed(new QLabel(this), kTipPlacements, "LabelTip");
    LabelTip->setFont(designFont(QStringLiteral("Verdana"), 9));
    LabelTip->setWordWrap(true);
    LabelTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelVideo = placed(new QLabel(this), kTipPlacements, "LabelVideo");
    LabelVideo->setWordWrap(true);
    LabelVideo->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // The texts lie on the white panel.
    for (QLabel *text : {LabelTitle, LabelTip})
        setFixedColors(text, Qt::white, Qt::black, BackRole::Window, BackFill::Behind);
    setFixedColors(LabelVideo, Qt::white, QColor(0, 0, 128), BackRole::Window, BackFill::Behind);

    CheckBoxShowTips = placed(new QCheckBox(QStringLiteral("Show Tips at Startup"), this), kTipPlacements,
                              "CheckBoxShowTips");
    ButtonNextTip = placed(new QPushButton(QStringLiteral("Next Tip"), this), kTipPlacements, "ButtonNextTip");
    ButtonClose = placed(new QPushButton(QStringLiteral("Close"), this), kTipPlacements, "ButtonClose");
    // Return presses Close unless another push button has the focus; with the focus on Next Tip it
    // brings the next tip.
    ButtonClose->setDefault(true);
    picTip->raise();
    // The label holds only a picture, so this name gives a screen reader something to say.
    picTip->setAccessibleName(QStringLiteral("Tip"));
    // Tab order: as the window reads, the buttons at the top right first.
    setTabChain({ButtonNextTip, ButtonClose, CheckBoxShowTips});

    connect(ButtonNextTip, &QPushButton::clicked, this, [this] { ShowNextTip(); });
    connect(CheckBoxShowTips, &QCheckBox::toggled, this, [this] { CheckBoxShowTips_Click(); });
    // Close hides the window, which ends the modal showing.
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
}

// A spontaneous show event comes from the window system, as when a minimised window is restored.
// Acting on it would skip a tip and tick the box again in the middle of a showing.
void frmTip::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Form_Activate();
}

void frmTip::Form_Activate()
{
    LabelVideo->setText(QStringLiteral("Don't miss the Video Tutorials in the Help Menu!"));
    CheckBoxShowTips->setChecked(true);
    // Set here as well as in the toggled handler, because setChecked(true) sends no signal when
    // the box is already ticked, as it can be at a second showing.
    tempShowTipsAtStartup = kYes;
    TotalTips = kTotalTips;
    ButtonClose->setFocus();
    // Comes last because advancing the index uses the TotalTips set above.
    ShowNextTip();
}

void frmTip::ShowNextTip()
{
    LabelTip->setText(tipText(tempCurrentTip, ContactPageAddress));
    // The button that brings the next tip says the tip shown: a reader says
    // a press on it as the new tip.
    tellResult(ButtonNextTip, LabelTip->text());
    // Advanced only after the text is set: starting at 3, tip 3 is shown and the field then holds
    // nextTipIndex(3, TotalTips), which is where the next press or the next showing begins.
    tempCurrentTip = nextTipIndex(tempCurrentTip, TotalTips);
}

// Stores the answer at each toggle, so the caller finds it in the field however the dialog is
// closed.
void frmTip::CheckBoxShowTips_Click() { tempShowTipsAtStartup = CheckBoxShowTips->isChecked() ? kYes : kNo; }
