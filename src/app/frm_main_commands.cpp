// The main window's commands that start something outside its own views: the
// Help menu with its videos, the online homework-help page, What's This
// help, the tip of the day and the about box. The New commands:
// frm_main_new_commands.cpp.

#include "frm_main.h"

#include "context_help.h"
#include "help_commands.h"
#include "input/input_modality.h"
#include "input/presses.h"
#include "look/drawing_surface.h"

#include <QAction>
#include <QApplication>
#include <QDir>

// Ties the Help menu, the web button and the help button to short handlers that pass the window's
// settings and paths on to free functions. connectCommands reads those settings first and connects
// to existing menu items and buttons, so it has to run after they are created. The tip window and
// the about box go through m_forms instead, which lets another implementation stand in for the
// modal windows.
void frmMain::connectCommands()
{
    // Without a device path nothing is read and settings keeps the values it already has.
    if (!env.deviceExecPath.isEmpty())
        settings = ReadProgramSettings(QDir(env.deviceExecPath).filePath(kProgramSettingsFileName));

    const struct
    {
        QAction *item;
        void (frmMain::*handler)();
    } helpMenu[] = {
        {MenuHelpDB, &frmMain::MenuHelpDB_Click},       {MenuVideo1, &frmMain::MenuVideo1_Click},
        {MenuVideo2, &frmMain::MenuVideo2_Click},       {MenuVideo3, &frmMain::MenuVideo3_Click},
        {MenuHomeworkHelp, &frmMain::OpenHomeworkHelpPage}, {MenuShowTips, &frmMain::MenuShowTips_Click},
        {MenuAbout, &frmMain::MenuAbout_Click},
    };
    for (const auto &entry : helpMenu)
        connectCommand(entry.item, this, entry.handler);

    // A press can arrive on either signal, so the handler is connected to both.
    connect(PictureBarWeb, &DrawingSurface::clicked, this, &frmMain::OpenHomeworkHelpPage);
    connect(PictureBarWeb, &DrawingSurface::activated, this, &frmMain::OpenHomeworkHelpPage);
    connect(picHelp, &DrawingSurface::clicked, this, &frmMain::picHelp_Click);
    connect(picHelp, &DrawingSurface::activated, this, &frmMain::picHelp_Click);
    picHelp->setToolTip(QStringLiteral(" Help "));

    // What's This help of this window and of the dialogs it owns.
    qApp->installEventFilter(new ContextHelp([this](int topic) { OpenHelpTopic(topic); }, this));
}

void frmMain::MenuHelpDB_Click() { ::OpenHelpFile(settings, paths.helpFile, env.hostExecPath); }

// The leading :: picks the free function; without it the name would find this member, which takes
// one argument.
void frmMain::OpenHelpTopic(int topic) { ::OpenHelpTopic(settings, paths.helpFile, env.hostExecPath, topic); }

void frmMain::MenuVideo1_Click() { PlayVideo(settings, env.hostExecPath, kVideoClassSchedule); }
void frmMain::MenuVideo2_Click() { PlayVideo(settings, env.hostExecPath, kVideoAddAssignment); }
void frmMain::MenuVideo3_Click() { PlayVideo(settings, env.hostExecPath, kVideoFinishAssignment); }

void frmMain::OpenHomeworkHelpPage() { ::OpenHomeworkHelpPage(settings); }

void frmMain::picHelp_Click() { askWhatsThis(picHelp); }

void frmMain::MenuShowTips_Click()
{
    // Set first, because ShowTipOfTheDay returns at once for any other value.
    ShowTipsAtStartup = kYes;
    ShowTipOfTheDay();
}

void frmMain::ShowTipOfTheDay()
{
    if (ShowTipsAtStartup != kYes)
        return;
    const TipParams shown = m_forms->showTip(this, {CurrentTip, ShowTipsAtStartup}, settings.ContactPageAddress);
    // Both results are kept, so a value other than kYes makes the next call return early.
    ShowTipsAtStartup = shown.tempShowTipsAtStartup;
    CurrentTip = shown.tempCurrentTip;
}

void frmMain::MenuAbout_Click() { m_forms->showAbout(this, settings.WebSiteAddress); }
