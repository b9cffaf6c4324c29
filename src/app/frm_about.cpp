/*
 * Builds the about box once, in the constructor, from a table of positions in twips, and opens the
 * web site from its description text. The version comes from compile-time macros and the address
 * from the caller. Mouse clicks reach the description through an event filter and key presses
 * through KeyClick; both end in lblDescription_Click, which hands the address to ProgramLauncher.
 */
#include "frm_about.h"

#include "access/accessible_controls.h"
#include "dialogs/dialog_support.h"
#include "dialogs/form_placement.h"
#include "look/drawing_surface.h"
#include "look/fixed_colors.h"
#include "services/program_launcher.h"
#include "stash_images.h"
#include "values/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Twips within the window's client area.
constexpr Placement kAboutPlacements[] = {
    {"LabelBackground", 0, 0, 6000, 3000},
    {"LabelLeft", 0, 0, 1200, 3000},
    {"picIcon", 240, 300, 720, 615},
    {"lblTitle", 1440, 240, 4320, 420},
    {"lblVersion", 1440, 720, 4320, 285},
    {"lblDescription", 1440, 1140, 4320, 1740},
    {"cmdOK", 4560, 3135, 1200, 375},
};
constexpr int kAboutClientWidth = 6000;
// The panels end at 3000; the OK button below them ends at 3135 + 375 = 3510, which leaves a
// margin of 135.
constexpr int kClientHeight = 3645;

} // namespace

ProgramVersion programVersion()
{
    return {BRINDLECOVE_VERSION_MAJOR, BRINDLECOVE_VERSION_MINOR, BRINDLECOVE_VERSION_REVISION};
}

QString versionText(const ProgramVersion &version)
{
    // Each arg() fills the lowest marker left, so the order counts: 3, 1 and 4 give "Version
    // 3.1.4".
    return QStringLiteral("Version %1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision);
}

QString aboutDescription(const QString &webSiteAddress)
{
    return QStringLiteral("Brindlecove is the essential homework management tool. It combines the best features of a "
                          "student planner and homework organizer  into one, easy to use program.\n\n"
                          "For questions, orders and upgrades, visit the website at ") +
           webSiteAddress;
}

frmAbout::frmAbout(const QString &webSiteAddress, QWidget *parent) : QDialog(parent), WebSiteAddress(webSiteAddress)
{
    // Form_Load: the first showing of a run.
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Brindlecove"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The controls have fixed places and no layout moves them, so the window must not be resized.
    setFixedSize(twips::toPixels(kAboutClientWidth), twips::toPixels(kClientHeight));

    // Later siblings lie above earlier ones: the white panel comes first, then the coloured strip
    // over its left 1200 twips, then the icon and texts.
    LabelBackground = placed(new QLabel(this), kAboutPlacements, "LabelBackground");
    setFixedColors(LabelBackground, Qt::white, Qt::black);
    LabelLeft = placed(new QLabel(this), kAboutPlacements, "LabelLeft");
    setFixedColors(LabelLeft, QColor(62, 96, 170), Qt::white);
    picIcon = placed(new QLabel(this), kAboutPlacements, "picIcon");
    // The image is drawn at the label's size, so the label has to be placed first.
    picIcon->setPixmap(QPixmap::fromImage(stash::barButton(stash::Glyph::Homework, false, picIcon->size())));

    lblTitle = placed(new QLabel(QStringLiteral("Brindlecove for u3"), this), kAboutPlacements, "lblTitle");
    lblTitle->setFont(designFont(QStringLiteral("Verdana"), 14, true));
    lblVersion = placed(new QLabel(versionText(programVersion()), this), kAboutPlacements, "lblVersion");
    lblDescription = placed(new QLabel(aboutDescription(WebSiteAddress), this), kAboutPlacements, "lblDescription");
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setCursor(Qt::PointingHandCursor);
    lblDescription->setToolTip(WebSiteAddress);
    // QLabel has no clicked signal; eventFilter() watches for the mouse release instead.
    lblDescription->installEventFilter(this);
    // The web address in it opens by Space or Return too.
    setAccessibleRole(lblDescription, QAccessible::Link);
    KeyClick::attach(lblDescription, [this] { lblDescription_Click(); });
    picIcon->setAccessibleName(QStringLiteral("Brindlecove"));

    // The texts lie on the white panel.
    for (QLabel *text : {lblTitle, lblVersion, lblDescription})
        setFixedColors(text, Qt::white, Qt::black, BackRole::Window, BackFill::Behind);

    cmdOK = placed(new QPushButton(QStringLiteral("OK"), this), kAboutPlacements, "cmdOK");
    cmdOK->setDefault(true);
    picIcon->raise();
    // accept() hides the dialog and ends its modal loop without deleting it, so the same window
    // can be shown again.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // The label still gets the release when the pointer was dragged off it, so the position is
    // checked: letting go outside opens nothing. The type test comes before the casts, which hold
    // only for a mouse event.
    if (watched == lblDescription && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        lblDescription->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        lblDescription_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Reads the member at the time of the click; the text and tooltip keep the address given to the
// constructor.
void frmAbout::lblDescription_Click() { ProgramLauncher::instance().openWebAddress(WebSiteAddress); }
