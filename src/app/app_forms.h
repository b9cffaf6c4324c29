#pragma once

#include <QPointer>
#include <QString>

class QWidget;
class frmAbout;
class frmTip;

// The tip of the day's parameter block as the main window passes it in and
// reads it back.
struct TipParams
{
    int tempCurrentTip = 0;
    QString tempShowTipsAtStartup;
};

// How the main window shows the tip of the day and the about box. The real
// one loads each window on its first use, keeps it, and shows it modally;
// tests install one that answers without a window.
class AppForms
{
public:
    virtual ~AppForms() = default;
    // frmTip, modal with `owner`; returns the block as the window left it.
    virtual TipParams showTip(QWidget *owner, const TipParams &in, const QString &contactPageAddress) = 0;
    // frmAbout, modal with `owner`.
    virtual void showAbout(QWidget *owner, const QString &webSiteAddress) = 0;
};

class ModalAppForms : public AppForms
{
public:
    TipParams showTip(QWidget *owner, const TipParams &in, const QString &contactPageAddress) override;
    void showAbout(QWidget *owner, const QString &webSiteAddress) override;

private:
    QPointer<frmTip> m_tip;
    QPointer<frmAbout> m_about;
};
