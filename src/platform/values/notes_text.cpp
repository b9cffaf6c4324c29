/*
 * Converts notes and one-line fields between the form boxes show and the form records store.
 * Towards a box, line breaks become LF and runs of unwanted control characters become one blank;
 * towards a record, each LF becomes CR LF. The length functions work on the box's form and count
 * what a line break will take.
 */
#include "values/notes_text.h"

#include "values/codec1252.h"

#include <algorithm>

namespace {

// Every line break (CR LF, a lone CR) as LF.
QString lineBreaksAsLf(const QString &text)
{
    QString out = text;
    // The pairs go first; otherwise the CR of each CR LF would become an LF of its own and double
    // the break.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

// `text` with each run of the characters `matches` picks as one blank.
template<typename Pred>
QString blankRuns(const QString &text, Pred matches)
{
    if (std::ranges::none_of(text, [&](QChar c) { return matches(c.unicode()); }))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!matches(text.at(i).unicode())) {
            out += text.at(i);
            continue;
        }
        out += QLatin1Char(' ');
        // Skips the rest of the run, so "a\r\n\tb" gives "a b" in oneLineText; a plain blank
        // beside a run is kept.
        while (i + 1 < text.size() && matches(text.at(i + 1).unicode()))
            ++i;
    }
    return out;
}

} // namespace

QString oneLineText(const QString &text)
{
    return blankRuns(text, [](char16_t c) {
        return codec1252::isControl(c) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

QString insertableNotes(const QString &text)
{
    // notesAsTyped must run first: a CR still in the text would count as a control character and
    // turn into a blank.
    return blankRuns(notesAsTyped(text), [](char16_t c) { return codec1252::isControl(c) && c != u'\n' && c != u'\t'; });
}

QString lineForBox(const QString &stored) { return oneLineText(stored); }

QStringList linesForBox(const QStringList &stored)
{
    QStringList shown;
    shown.reserve(stored.size());
    for (const QString &line : stored)
        shown.append(lineForBox(line));
    return shown;
}

QString notesForBox(const QString &stored) { return insertableNotes(stored); }

QString notesAsTyped(const QString &text)
{
    QString typed = text;
    for (QChar &c : typed) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // a frame's start and end marks
        case 0xfdd1:
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return lineBreaksAsLf(typed);
}

QString notesForRecord(const QString &shown)
{
    // Brings all breaks to LF first, so that a CR LF already present does not end up as CR CR LF.
    QString stored = lineBreaksAsLf(shown);
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

qsizetype storedNotesLength(const QString &shown)
{
    return shown.size() + shown.count(QLatin1Char('\n'));
}

QString fittingStart(const QString &text, qsizetype room, int lineBreakLength)
{
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // With "ab\ncd", room 4 and a line break of 2, the start is "ab\n"; with room 3 it is
        // "ab", as a break is taken whole or not at all.
        const qsizetype cost = text.at(end) == QLatin1Char('\n') ? lineBreakLength : 1;
        if (used + cost > room)
            break;
        used += cost;
        ++end;
    }
    // When the cut falls inside a surrogate pair, its first half is dropped as well.
    if (end > 0 && end < text.size() && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return text.left(end);
}
