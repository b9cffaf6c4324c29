// frmMain's status bar: the mode's text and the clock, painted, and the same
// texts for a screen reader.

#include "frm_main.h"

#include "look/drawing_surface.h"
#include "values/clock.h"
#include "values/date_text.h"

void frmMain::DrawStatusBar()
{
    DrawingSurface *bar = picStatusBar;
    bar->setBackColor(kButtonFace);
    const int w = bar->scaleWidth();
    const int h = bar->scaleHeight();
    bar->line(0, 45, w, 45, QColor(160, 160, 160));
    bar->line(0, h - 15, w, h - 15, QColor(255, 255, 255));
    bar->line(0, 45, 0, h, QColor(160, 160, 160));
    bar->line(w - 15, 45, w - 15, h, QColor(255, 255, 255));
    bar->setTextColor(Qt::black);
    bar->setDrawFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    bar->text(150, 90, StatusTexts.value(1));
    const QDateTime now = Clock::instance().now();
    const QString clock = QString(datetext::longDate(now.date()) + QStringLiteral("      ") +
                                  datetext::mediumTime(now.time()));
    bar->text(w - bar->textWidth(clock) - 150, 90, clock);
    // The same texts for a screen reader.
    QStringList texts;
    for (const QString &text : {StatusTexts.value(1), clock})
        if (!text.trimmed().isEmpty())
            texts << text.simplified();
    const QString name = texts.join(QStringLiteral(", "));
    if (bar->accessibleName() != name)
        bar->setAccessibleName(name);
}
