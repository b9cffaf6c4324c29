#pragma once

// A file and print dialog service for tests: answers from a queue (a
// cancel when the queue is empty) and records what it was asked. Its printer
// writes a PDF file.

#include "export_dialogs.h"

#include <QFile>
#include <QList>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

class FakeExportDialogs : public ExportDialogs
{
public:
    FakeExportDialogs() { ExportDialogs::install(this); }
    ~FakeExportDialogs() override
    {
        if (&ExportDialogs::instance() == this)
            ExportDialogs::install(nullptr);
    }

    FileDialogOutcome fileDialog(const FileDialogRequest &request) override
    {
        fileRequests << request;
        return fileAnswers.isEmpty() ? FileDialogOutcome{} : fileAnswers.takeFirst();
    }

    PrintDialogOutcome printDialog(QWidget *, const PrintSettings &preset) override
    {
        printRequests << preset;
        if (printAnswers.isEmpty())
            return {};
        const QueuedPrint queued = printAnswers.takeFirst();
        if (queued.answer.accepted) {
            printer().setCopyCount(queued.answer.chosen.copies);
            if (!queued.outputFile.isEmpty())
                printer().setOutputFileName(queued.outputFile);
        }
        return queued.answer;
    }

    QPrinter &printer() override
    {
        if (!m_printer) {
            m_printer = std::make_unique<QPrinter>();
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setOutputFileName(pdfPath());
        }
        return *m_printer;
    }
    bool openFile(const QString &path) override
    {
        opened << path;
        return openSucceeds;
    }

    QString pdfPath() const { return m_dir.filePath(QStringLiteral("printed.pdf")); }
    // The pages of the PDF file printed; -1 when there is none.
    int printedPages() const
    {
        QFile f(pdfPath());
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QString text = QString::fromLatin1(f.readAll());
        return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }

    // Queues: the user picks `path`; the user cancels.
    void choose(const QString &path) { fileAnswers << FileDialogOutcome{true, path, 0, 0}; }
    void cancel() { fileAnswers << FileDialogOutcome{}; }
    void fail(int code) { fileAnswers << FileDialogOutcome{false, {}, 0, code}; }
    // The user confirms the print dialog; with `outputFile`, printing to that
    // file, as chosen in the dialog.
    void printCopies(int copies, const QString &outputFile = {})
    {
        PrintDialogOutcome answer;
        answer.accepted = true;
        answer.chosen.copies = copies;
        answer.chosen.deviceName = QStringLiteral("pdf");
        printAnswers << QueuedPrint{answer, outputFile};
    }

    QList<FileDialogRequest> fileRequests;
    QList<PrintSettings> printRequests;
    QList<FileDialogOutcome> fileAnswers;
    struct QueuedPrint
    {
        PrintDialogOutcome answer;
        QString outputFile;
    };
    QList<QueuedPrint> printAnswers;
    QStringList opened; // files handed to the desktop
    bool openSucceeds = true;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QPrinter> m_printer;
};
