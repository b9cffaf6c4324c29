#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The program's version: major, minor and revision.
struct ProgramVersion
{
    int major = 0;
    int minor = 0;
    int revision = 0;
};
ProgramVersion programVersion();

// "Version 2.6.0" for version 2.6, revision 0.
QString versionText(const ProgramVersion &version);

// The description of the about box, ending with the web site's address.
QString aboutDescription(const QString &webSiteAddress);

// The about box: title, version, description and a link to the maker's web
// site (the whole description is the link). OK hides it.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(const QString &webSiteAddress, QWidget *parent = nullptr);

    QString WebSiteAddress;

    QLabel *LabelBackground = nullptr, *LabelLeft = nullptr, *picIcon = nullptr;
    QLabel *lblTitle = nullptr, *lblVersion = nullptr, *lblDescription = nullptr;
    QPushButton *cmdOK = nullptr;

    // Opens the web site in the browser.
    void lblDescription_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
