#pragma once

// For tests that link the calendar library: whether a date box shows its
// whole text.

#include "date_box.h"
#include "look/drawing_surface.h"

#include <QFontMetricsF>
#include <QString>
#include <QtGlobal>

// Measured as the user sees it: the box is painted with its cursor at the
// start and at the end of the text. A text that fits does not scroll, so the
// cursor moves by the text's width, and it ends left of the calendar button.
// Returns an empty string when the whole text shows, else what is wrong.
inline QString dateBoxCutsItsText(DateBox *box)
{
    const QString text = box->text();
    box->setCursorPosition(0);
    box->grab();
    const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(int(text.size()));
    box->grab();
    const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(0);
    box->grab();
    const int width = qRound(QFontMetricsF(box->font()).horizontalAdvance(text));
    if (qAbs(end - start - width) > 1)
        return QStringLiteral("%1: \"%2\" (%3 px) scrolls in %4 px")
            .arg(box->objectName(), text)
            .arg(width)
            .arg(end - start);
    if (end >= box->button()->x())
        return QStringLiteral("%1: \"%2\" ends under the button").arg(box->objectName(), text);
    return {};
}
