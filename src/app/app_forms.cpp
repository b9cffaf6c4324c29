/*
 * Runs the tip and about windows modally, copying the tip's values in before and out after.
 */
#include "app_forms.h"

#include "dialogs/focus_return.h"
#include "frm_about.h"
#include "frm_tip.h"

TipParams ModalAppForms::showTip(QWidget *owner, const TipParams &in, const QString &contactPageAddress)
{
    // Null again once the window is destroyed, as with its owner.
    if (!m_tip)
        m_tip = new frmTip(owner);
    m_tip->tempCurrentTip = in.tempCurrentTip;
    m_tip->tempShowTipsAtStartup = in.tempShowTipsAtStartup;
    m_tip->ContactPageAddress = contactPageAddress;
    execModal(*m_tip);
    return {m_tip->tempCurrentTip, m_tip->tempShowTipsAtStartup};
}

void ModalAppForms::showAbout(QWidget *owner, const QString &webSiteAddress)
{
    // While the window exists, a later call's address is ignored.
    if (!m_about)
        m_about = new frmAbout(webSiteAddress, owner);
    execModal(*m_about);
}
