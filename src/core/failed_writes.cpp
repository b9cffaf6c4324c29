/*
 * Collects the failed writes of a run and turns them into message texts, each failure told once.
 * Failures come in through add and addCopy, and both end in keep, which drops repeats and whatever
 * a message already shown covers. The start and exit texts draw on that one list through take,
 * which marks entries as named but leaves them in place, so that a later repeat is still
 * recognised. The helpers above the members only word what was taken: they group files by reason
 * and join names into sentences. An empty text means there was nothing to tell.
 */
#include "failed_writes.h"

#include "preferences.h"

#include <QDir>
#include <QStringList>

#include <cerrno>

namespace {

const QString kParagraph = QStringLiteral("\r\n\r\n");

// "Terms.txt", "Terms.txt and Events.txt", "Terms.txt, Classes.txt and Events.txt".
QString listed(const QStringList &names)
{
    // One name joins to itself and an empty list to an empty string, so last() below is never
    // reached without a name.
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

// One sentence for each reason, naming the files it kept from being
// written, in the order they failed: `sentence` gets the files ("Terms.txt
// and Events.txt"), whether there is more than one, and the reason.
template<typename Sentence>
QStringList byReason(const std::vector<FailedWrites::Failure> &failures, Sentence sentence)
{
    // These two lists run in parallel: files[i] holds the names kept from being written by
    // reasons[i]. Add to both or to neither.
    QStringList reasons;
    std::vector<QStringList> files;
    for (const auto &failure : failures) {
        // Grouping goes by the worded reason, not by the error number, so two errors that read the
        // same share one sentence.
        const QString reason = errorReason(failure.call, failure.error, QStringLiteral("it"));
        const qsizetype i = reasons.indexOf(reason);
        if (i >= 0) {
            files[size_t(i)] << failure.name;
        } else {
            reasons << reason;
            files.push_back({failure.name});
        }
    }
    QStringList sentences;
    for (qsizetype i = 0; i < reasons.size(); ++i)
        sentences << sentence(listed(files[size_t(i)]), files[size_t(i)].size() > 1, reasons.at(i));
    return sentences;
}

// The Backup folder's failure, by what the planner did with it, then what it
// means (`meaning`).
QString backupFolderText(const FailedWrites::Failure &failure, const QString &data, const QString &backup,
                         const QString &meaning)
{
    QString text;
    // Making the folder is a change to the data folder around it, so that reason is worded about
    // the data folder; for opening and writing, "it" is the Backup folder itself.
    switch (failure.call) {
    case FolderCall::Make:
        text = QStringLiteral("Could not make the folder %1: %2.")
                   .arg(shownPath(backup), errorReason(FolderCall::Make, failure.error, shownPath(data)));
        break;
    case FolderCall::Open:
        text = QStringLiteral("Could not open the folder %1: %2.")
                   .arg(shownPath(backup), errorReason(FolderCall::Open, failure.error, QStringLiteral("it")));
        break;
    case FolderCall::Write:
        text = QStringLiteral("The folder %1 can be read but not written: %2.")
                   .arg(shownPath(backup), errorReason(FolderCall::Write, failure.error, QStringLiteral("it")));
        break;
    }
    return text + QLatin1Char(' ') + meaning;
}

// What became of the earlier copies of the files whose backup copies could
// not be made, as the Backup folder holds them: kept as they were, or none.
QString earlierCopiesText(const std::vector<FailedWrites::Failure> &failedCopies)
{
    QStringList kept;
    QStringList none;
    for (const auto &failure : failedCopies)
        (failure.earlierCopies ? kept : none) << failure.name;
    // With no file lacking copies the names can be left out. Otherwise both groups are named: if
    // Tasks.txt has copies and Terms.txt has none, the text keeps the copies of Tasks.txt and says
    // there is no backup copy of Terms.txt. Each piece starts with a space because it follows a
    // finished sentence.
    if (none.isEmpty())
        return QStringLiteral(" The earlier copies are kept as they were.");
    const QString keptText =
        kept.isEmpty() ? QString() : QStringLiteral(" The earlier copies of %1 are kept as they were.").arg(listed(kept));
    return keptText
           + (none.size() > 1 ? QStringLiteral(" There are no backup copies of %1.")
                              : QStringLiteral(" There is no backup copy of %1."))
                 .arg(listed(none));
}

} // namespace

void FailedWrites::add(What what, const QString &name, int error, FolderCall call)
{
    // An error of 0 is kept as EIO, so that the message never gives success as the reason for a
    // failure.
    keep(Failure{what, name, error ? error : EIO, call});
}

void FailedWrites::addCopy(const QString &name, int error, bool earlierCopies)
{
    Failure failure{What::BackupCopy, name, error ? error : EIO, FolderCall::Write};
    failure.earlierCopies = earlierCopies;
    keep(failure);
}

void FailedWrites::keep(const Failure &failure)
{
    // Once the data folder itself has been named, new failures are dropped here and reach neither
    // text.
    if (m_dataFolderNamed)
        return;
    // The first failure of a file stands, and a later one with another error is dropped. Entries
    // already named count too, so a Backup folder told at start also silences the failed copies at
    // exit. It works one way only: a folder failure that comes after a failed copy is still added.
    for (const Failure &kept : m_failures) {
        // A copy that fails in a Backup folder kept as one that cannot be
        // used is that same failure.
        if ((kept.what == failure.what && kept.name == failure.name)
            || (failure.what == What::BackupCopy && kept.what == What::BackupFolder))
            return;
    }
    m_failures.push_back(failure);
}

std::vector<FailedWrites::Failure> FailedWrites::take(What what)
{
    std::vector<Failure> taken;
    // The loop needs a reference, since the mark must land on the stored entry; what is returned
    // are copies, in the order the failures were added.
    for (Failure &failure : m_failures) {
        if (failure.what == what && !failure.named) {
            failure.named = true;
            taken.push_back(failure);
        }
    }
    return taken;
}

QString FailedWrites::takeStartText(const QString &data, const QString &backup)
{
    const std::vector<Failure> files = take(What::RecordFile);
    const std::vector<Failure> folder = take(What::BackupFolder);
    QStringList paragraphs;
    if (!files.empty()) {
        paragraphs << QStringLiteral("Brindlecove could not make all of its files");
        const QStringList sentences = byReason(files, [&](const QString &names, bool many, const QString &reason) {
            return QStringLiteral("Could not make the %1 %2 in the folder %3: %4.")
                .arg(many ? QStringLiteral("files") : QStringLiteral("file"), names, shownPath(data), reason);
        });
        // The consequence follows once, after the sentences for all reasons, so "them" or "it"
        // goes by the total of files: two files with two reasons give two lines and one "them".
        // The arg() applies to this last literal alone and leaves a percent sign in a path or
        // reason untouched.
        paragraphs << sentences.join(QStringLiteral("\r\n"))
                          + QStringLiteral(" Brindlecove opens without %1, and what you add may fail to save "
                                           "until Brindlecove can write in the folder.")
                                .arg(files.size() > 1 ? QStringLiteral("them") : QStringLiteral("it"));
    } else if (!folder.empty()) {
        // The heading for the folder alone; when files failed as well, theirs stands and the
        // folder only adds its paragraph.
        paragraphs << QStringLiteral("Brindlecove cannot keep backup copies of your records");
    }
    for (const Failure &failure : folder)
        paragraphs << backupFolderText(failure, data, backup,
                                       QStringLiteral("Your records are opened and saved as usual, but no backup "
                                                      "copies of them are kept until Brindlecove can use the "
                                                      "folder."));
    return paragraphs.join(kParagraph);
}

QString FailedWrites::takeExitText(const QString &data, const QString &backup)
{
    QStringList paragraphs;
    for (const Failure &failure : take(What::Preferences))
        paragraphs << QStringLiteral("Could not save the file %1: %2. The window's place and size and the other "
                                     "settings of this run are not kept for the next start.")
                          .arg(shownPath(QDir(data).filePath(kPreferencesFileName)),
                               errorReason(failure.call, failure.error, QStringLiteral("it")));
    // A folder failure named at start is marked already and does not come back here.
    for (const Failure &failure : take(What::BackupFolder))
        paragraphs << backupFolderText(failure, data, backup,
                                       QStringLiteral("No backup copies of your records were made as Brindlecove "
                                                      "closed."));
    const std::vector<Failure> failedCopies = take(What::BackupCopy);
    const QStringList copies =
        byReason(failedCopies, [&](const QString &names, bool many, const QString &reason) {
            return QStringLiteral("Could not make the backup %1 of %2 in the folder %3: %4.")
                .arg(many ? QStringLiteral("copies") : QStringLiteral("copy"), names, shownPath(backup), reason);
        });
    if (!copies.isEmpty())
        paragraphs << copies.join(QStringLiteral("\r\n")) + earlierCopiesText(failedCopies);
    if (paragraphs.isEmpty())
        return {};
    // The heading goes in last, so that the check for an empty list above sees only real failures.
    paragraphs.prepend(QStringLiteral("Brindlecove could not save everything as it closed"));
    return paragraphs.join(kParagraph);
}
