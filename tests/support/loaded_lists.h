#pragma once

// Field lists holding their texts as a loader leaves them, for tests of the
// readers that work on the loaded bytes.

#include "field_list.h"
#include "record_store.h"

#include <QByteArray>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// A list holding the same texts as a loader leaves them: field bytes padded
// with blanks, not decoded yet; or, with `decoded`, all read once.
inline FieldList asLoaded(const FieldList &texts, FieldList::Decoding decoding, bool decoded)
{
    QByteArray bytes;
    std::vector<quint32> offsets;
    std::vector<quint16> widths;
    for (int i = 1; i <= texts.count(); ++i) {
        const QByteArray field = texts.at(i).toLatin1() + "   ";
        offsets.push_back(quint32(bytes.size()));
        widths.push_back(quint16(field.size()));
        bytes += field;
    }
    FieldList out;
    out.appendLoaded({std::make_shared<const QByteArray>(bytes), offsets.data(), widths.data(),
                      int(offsets.size()), 0, 0, decoding});
    for (int i = 1; decoded && i <= out.count(); ++i)
        out.at(i);
    return out;
}

// The named lists of `from` put into `to` as loaded lists (asLoaded).
template<class Lists>
void copyAsLoaded(Lists &to, const Lists &from,
                  std::initializer_list<std::pair<FieldList Lists::*, FieldList::Decoding>> fields, bool decoded)
{
    for (const auto &[field, decoding] : fields)
        to.*field = asLoaded(from.*field, decoding, decoded);
}

// The assignment lists as a loader leaves them.
inline AssignmentLists assignmentsAsLoaded(const AssignmentLists &from, bool decoded)
{
    using A = AssignmentLists;
    using D = FieldList::Decoding;
    AssignmentLists to;
    copyAsLoaded(to, from,
                 {{&A::AssignmentRecordNo, D::Text}, {&A::AssignmentID, D::Text}, {&A::AssignmentClassLink, D::Text},
                  {&A::AssignmentDate, D::Date}, {&A::AssignmentType, D::Text}, {&A::AssignmentDifficulty, D::Text},
                  {&A::AssignmentEstTime, D::Text}, {&A::AssignmentDescription, D::Text},
                  {&A::AssignmentDone, D::Text}, {&A::AssignmentGrade, D::Text}, {&A::AssignmentWeight, D::Text},
                  {&A::AssignmentReminder, D::Text}},
                 decoded);
    return to;
}
