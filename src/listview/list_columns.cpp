/*
 * Holds the fixed column tables of the list modes and answers lookups in them, from header to
 * column name and back. The tables are built together on the first call of listColumns and then
 * shared by reference. The helper functions set the export flag and heading to match, so a table
 * entry only chooses the right helper. Position in a table is the header index, so moving an entry
 * moves the column on screen and in the export.
 */
#include "list_columns.h"

namespace {

using C = ListColumnName;

// A column the export prints, under its caption or a heading of the page's
// own, and one it leaves out.
ListColumn col(C name, const char *caption, double width, const char *heading = nullptr)
{
    // Without a heading of its own, the column is headed by its caption on the page as well.
    return {name, QString::fromLatin1(caption), width, true,
            QString::fromLatin1(heading ? heading : caption)};
}
ListColumn unprinted(C name, const char *caption, double width)
{
    return {name, QString::fromLatin1(caption), width, false, QString()};
}
// A column of the page only, behind the headers the list shows.
ListColumn pageOnly(C name, const char *heading)
{
    // Width 0 gives it no room in the list. Reminders places it at header 7, just past the seven
    // shown ones (0 to 6).
    return {name, QString(), 0, true, QString::fromLatin1(heading)};
}

// Each table gives nine columns, then the number shown, the last header placed and the default
// sort. Shares divide what the fixed widths leave: Homework's fixed columns take 388 pixels, so a
// list 988 wide has 600 over, 210 for Class (0.35) and 390 for Description (0.65). A share must
// stay below 1, as a width of exactly 1 is neither fixed nor a share.
std::array<ListColumnTable, kViewModeCount> buildTables()
{
    // Fills the unused places up to kHeaderCount.
    const ListColumn hidden;
    const ListColumn number = unprinted(C::Number, "#", 28);
    std::array<ListColumnTable, kViewModeCount> t{};
    t[size_t(ViewMode::Homework)] = {ViewMode::Homework,
                                     {number, col(C::Class, "Class", 0.35), col(C::Type, "Type", 80),
                                      col(C::Description, "Description", 0.65),
                                      unprinted(C::Difficulty, "Difficulty", 70),
                                      col(C::Time, "Time", 45, "Time Left"), col(C::Due, "Due", 70),
                                      col(C::Done, "Done", 45), unprinted(C::Grade, "Grade", 50)},
                                     9,
                                     8,
                                     C::Done};
    t[size_t(ViewMode::StudySessions)] = {
        ViewMode::StudySessions,
        {number, col(C::Class, "Class", 0.35), col(C::Type, "Type", 85),
         col(C::Description, "Description", 0.65), unprinted(C::Difficulty, "Difficulty", 75),
         col(C::Time, "Time", 50, "Study Time"), col(C::DoneOn, "Done On", 70, "Studied On"),
         col(C::Due, "Due", 75), hidden},
        8,
        7,
        C::DoneOn};
    // Tasks and Events place header 6 too, so a line closes their last column.
    t[size_t(ViewMode::Tasks)] = {ViewMode::Tasks,
                                  {number, col(C::Name, "Name", 0.995, "Task"), col(C::Type, "Type", 75),
                                   col(C::Priority, "Priority", 70), col(C::Date, "Date", 70),
                                   col(C::Done, "Done", 45), hidden, hidden, hidden},
                                  6,
                                  6,
                                  C::Done};
    // Headers 0 to 5 are shown, and header 6, a hidden one, is the last placed.
    t[size_t(ViewMode::Events)] = {ViewMode::Events,
                                   {number, col(C::Name, "Name", 0.995, "Event"), col(C::Type, "Type", 75),
                                    col(C::Date, "Date", 75), col(C::Time, "Time", 70),
                                    col(C::Recurrence, "Recurrence", 90, "Repeats"), hidden, hidden, hidden},
                                   6,
                                   6,
                                   C::Date};
    // The page's "For" holds the class, or the kind of record where there is
    // none, and the page has a "Done" column the list does not show, always
    // blank (reminderCell).
    t[size_t(ViewMode::Reminders)] = {ViewMode::Reminders,
                                      {number, col(C::For, "For", 75), unprinted(C::Class, "Class", 0.3),
                                       col(C::Type, "Type", 80), col(C::Description, "Description", 0.695),
                                       col(C::When, "When", 90), unprinted(C::Date, "Date", 70),
                                       pageOnly(C::Done, "Done"), hidden},
                                      7,
                                      6,
                                      C::When};
    return t;
}

} // namespace

ListColumnName ListColumnTable::nameAt(int header) const
{
    // Any index outside 0 to 8 gives Hidden, so callers can pass a header without checking it
    // first.
    return header >= 0 && header < kHeaderCount ? columns[size_t(header)].name : ListColumnName::Hidden;
}

int ListColumnTable::headerOf(ListColumnName name) const
{
    for (int k = 0; k < kHeaderCount; ++k) {
        // Hidden can sit under several headers, so it has no single place and asking for it gives
        // -1.
        if (columns[size_t(k)].name == name && name != ListColumnName::Hidden)
            return k;
    }
    return -1;
}

const ListColumnTable &listColumns(ViewMode mode)
{
    // Built once and kept, so the references returned stay good between calls. The mode is the
    // index, which is why buildTables stores each table under its own mode.
    static const std::array<ListColumnTable, kViewModeCount> tables = buildTables();
    return tables[size_t(mode)];
}

std::array<int, kViewModeCount> defaultSortColumns()
{
    std::array<int, kViewModeCount> out{};
    for (ViewMode mode : kViewModes)
        out[size_t(mode)] = listColumns(mode).defaultSortColumn();
    return out;
}
