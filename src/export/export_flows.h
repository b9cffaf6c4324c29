#pragma once

#include "calendar_export.h"
#include "html_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class RecordStore;

// An export from the save dialog to the browser: the dialog, the template
// read whole from the device exec folder, the page written whole, the page
// opened. A cancelled dialog ends quietly; a missing template, a failed write
// or a page that cannot be opened is reported, and nothing is opened after a
// failure.
struct ExportContext
{
    QWidget *owner = nullptr;
    QString baseDataPath;   // where the dialog opens and proposes the name
    QString deviceExecPath; // where the templates are
};

// `rows` gives the list's rows; it is asked only once a file was chosen, and
// each row's cells are made as the row is written.
bool ExportListPage(ListExport kind, const ExportContext &context,
                    const std::function<ListExportRows()> &rows);
// The same, for rows whose cell values are already made.
bool ExportListPage(ListExport kind, const ExportContext &context,
                    const std::function<QList<QStringList>()> &rows);

bool ExportCalendarPage(CalendarExport kind, const ExportContext &context, const CalendarExportInput &input,
                        const RecordStore &store);
