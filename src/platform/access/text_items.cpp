/*
 * Finds the character, word, sentence, line or whole text at, before or after an offset, as
 * direction is zero, negative or positive. textAround() builds a TextItems for one question and
 * around() picks the way: lines and paragraphs are cut at line feeds, characters, words and
 * sentences from a sorted list of bounds in which two neighbours enclose one item. The range goes
 * out through start and end, which stay -1 where there is no answer to look for. Nothing is kept
 * between calls.
 */
#include "access/text_items.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace {

// The items of one kind in a text, where a finder places their bounds.
class TextItems
{
public:
    TextItems(const QString &text, QAccessible::TextBoundaryType type) : m_text(text), m_type(type) {}

    QString around(int offset, int direction, int *start, int *end) const
    {
        *start = *end = -1;
        const int length = int(m_text.size());
        if (m_text.isEmpty() || offset < 0 || offset > length)
            return {};
        if ((direction < 0 && offset == 0) || (direction > 0 && offset == length))
            return {};
        switch (m_type) {
        case QAccessible::NoBoundary:
            if (direction == 0)
                return span(0, length, start, end);
            return {};
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
            return line(offset, direction, start, end);
        case QAccessible::CharBoundary:
            // Nothing stands at the end of the text.
            if (direction == 0 && offset == length)
                return {};
            break;
        default:
            break;
        }
        // For words, "one two" gives 0, 4, 7: offset 5 lies in 4 to 7, the item before it is 0 to
        // 4, and the one after offset 1 is 4 to 7.
        const QList<int> b = bounds();
        // The start of the item at the offset; at the very end, the start of
        // the last item, as Qt's text edits answer.
        const int at = direction == 0 && offset == length ? lastBefore(b, length) : lastAtOrBefore(b, offset);
        if (direction == 0)
            return span(at, firstAfter(b, at), start, end);
        if (direction < 0)
            return span(lastBefore(b, at), at, start, end);
        const int from = firstAfter(b, offset);
        const int to = firstAfter(b, from);
        // From the last item both are the length, where firstAfter() stops: with 0, 4, 7 and
        // offset 5 both are 7, and nothing follows.
        if (from >= to)
            return {};
        return span(from, to, start, end);
    }

private:
    QString span(int from, int to, int *start, int *end) const
    {
        *start = from;
        *end = to;
        return m_text.mid(from, to - from);
    }

    // Lines end after a line feed.
    QString line(int offset, int direction, int *start, int *end) const
    {
        const int length = int(m_text.size());
        const auto lineAt = [&](int pos) {
            // lastIndexOf() takes -1 as the last character, so position 0 must not reach it.
            const int from = pos > 0 ? int(m_text.lastIndexOf(QLatin1Char('\n'), pos - 1)) + 1 : 0;
            // At the end of the text the search starts on the last character: in "a\nb\n" position
            // 4 finds the feed at 3 and gives the empty range 4 to 4, while in "a\nb" position 3
            // finds none and gives 2 to 3.
            const int feed = int(m_text.indexOf(QLatin1Char('\n'), qMin(pos, length - 1)));
            return span(from, feed < 0 ? length : feed + 1, start, end);
        };
        if (direction == 0)
            return lineAt(offset);
        if (direction < 0) {
            // The feed found closes the line before, so lineAt() on it gives that line: in "a\nb"
            // offset 2 finds 1 and gives 0 to 2.
            const int feed = int(m_text.lastIndexOf(QLatin1Char('\n'), qMax(offset - 1, 0)));
            if (feed < 0)
                return {};
            return lineAt(feed);
        }
        const int feed = int(m_text.indexOf(QLatin1Char('\n'), offset));
        // A feed that ends the text has no line after it here, though direction 0 at the length
        // answers with an empty one.
        if (feed < 0 || feed + 1 >= length)
            return {};
        return lineAt(feed + 1);
    }

    // Where items of the kind start or end, in order: 0, every such place,
    // and the length. Each step of the finder moves on, or the walk stops.
    // Words have starts only (text_items.h).
    QList<int> bounds() const
    {
        const int length = int(m_text.size());
        const QTextBoundaryFinder::BoundaryType kind =
            m_type == QAccessible::WordBoundary       ? QTextBoundaryFinder::Word
            : m_type == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                      : QTextBoundaryFinder::Grapheme;
        const QTextBoundaryFinder::BoundaryReasons ends =
            kind == QTextBoundaryFinder::Word
                ? QTextBoundaryFinder::BoundaryReasons(QTextBoundaryFinder::StartOfItem)
                : QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        QTextBoundaryFinder finder(kind, m_text);
        QList<int> b{0};
        // The finder answers -1 once it is past the end, which fails the first test; the length is
        // left to the check below, so it goes in once.
        for (qsizetype p = finder.toNextBoundary(); p > b.last() && p < length; p = finder.toNextBoundary()) {
            if (kind == QTextBoundaryFinder::Grapheme || (finder.boundaryReasons() & ends))
                b.append(int(p));
        }
        if (b.last() != length)
            b.append(length);
        return b;
    }

    static int lastAtOrBefore(const QList<int> &b, int pos)
    {
        int found = 0;
        for (int x : b) {
            if (x > pos)
                break;
            found = x;
        }
        return found;
    }
    static int lastBefore(const QList<int> &b, int pos) { return pos > 0 ? lastAtOrBefore(b, pos - 1) : 0; }
    static int firstAfter(const QList<int> &b, int pos)
    {
        for (int x : b) {
            if (x > pos)
                return x;
        }
        return b.last();
    }

    QString m_text;
    QAccessible::TextBoundaryType m_type;
};

} // namespace

QString textAround(const QString &text, QAccessible::TextBoundaryType type, int offset, int direction, int *start,
                   int *end)
{
    return TextItems(text, type).around(offset, direction, start, end);
}
