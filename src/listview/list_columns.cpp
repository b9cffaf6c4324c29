#include "list_columns.h"

#include "view_modes.h"

namespace {

ListColumn col(const char *caption, double width) { return {QString::fromLatin1(caption), width}; }

std::array<ListColumnTable, kViewModeCount> buildTables()
{
    const ListColumn hidden;
    const ListColumn number = col("#", 28);
    std::array<ListColumnTable, kViewModeCount> t{};
    t[size_t(ViewMode::Homework)] = {ViewMode::Homework,
                                     {number, col("Class", 0.35), col("Type", 80), col("Description", 0.65),
                                      col("Difficulty", 70), col("Time", 45), col("Due", 70), col("Done", 45),
                                      col("Grade", 50)},
                                     9,
                                     8};
    t[size_t(ViewMode::StudySessions)] = {ViewMode::StudySessions,
                                          {number, col("Class", 0.35), col("Type", 85), col("Description", 0.65),
                                           col("Difficulty", 75), col("Time", 50), col("Done On", 70),
                                           col("Due", 75), hidden},
                                          8,
                                          7};
    // Tasks and Events place header 6 too, so a line closes their last column.
    t[size_t(ViewMode::Tasks)] = {ViewMode::Tasks,
                                  {number, col("Name", 0.995), col("Type", 75), col("Priority", 70),
                                   col("Date", 70), col("Done", 45), hidden, hidden, hidden},
                                  6,
                                  6};
    t[size_t(ViewMode::Events)] = {ViewMode::Events,
                                   {number, col("Name", 0.995), col("Type", 75), col("Date", 75), col("Time", 70),
                                    col("Recurrence", 90), hidden, hidden, hidden},
                                   6,
                                   6};
    t[size_t(ViewMode::Reminders)] = {ViewMode::Reminders,
                                      {number, col("For", 75), col("Class", 0.3), col("Type", 80),
                                       col("Description", 0.695), col("When", 90), col("Date", 70), hidden,
                                       hidden},
                                      7,
                                      6};
    return t;
}

} // namespace

const ListColumnTable &listColumns(ViewMode mode)
{
    static const std::array<ListColumnTable, kViewModeCount> tables = buildTables();
    return tables[size_t(mode)];
}

const ModeTable &ListColumnTable::modeTable() const { return ::modeTable(mode); }
int ListColumnTable::defaultSortColumn() const { return modeTable().defaultSortColumn; }
