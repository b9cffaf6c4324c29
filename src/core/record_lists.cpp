/*
 * Checks typed text against the deleted mark, and resizes the study session work lists together so
 * that their positions keep matching.
 */
#include "record_lists.h"

bool readsAsDeletedMark(const QString &typed)
{
    // The mark with two blanks after it shrinks n from 16 to 14 and matches; leading blanks still
    // count.
    qsizetype n = typed.size();
    while (n > 0 && typed.at(n - 1) == QLatin1Char(' '))
        --n;
    return QStringView(typed).left(n) == kDeletedRecordMark;
}

namespace {

// No record layout covers the work set: a list missing here would be skipped by clear and
// truncate.
constexpr FieldList StudySessionWorkSet::*kStudySessionWorkFields[] = {
    &StudySessionWorkSet::StudySessionWorkRecordNo, &StudySessionWorkSet::StudySessionWorkLinkID,
    &StudySessionWorkSet::StudySessionWorkLength, &StudySessionWorkSet::StudySessionWorkDate};

template<typename Op>
void forEachWorkList(StudySessionWorkSet &work, Op op)
{
    for (FieldList StudySessionWorkSet::*list : kStudySessionWorkFields)
        op(work.*list);
}

} // namespace

void StudySessionWorkSet::clear() { forEachWorkList(*this, [](FieldList &l) { l.clear(); }); }
void StudySessionWorkSet::reserve(int n) { forEachWorkList(*this, [n](FieldList &l) { l.reserve(n); }); }
void StudySessionWorkSet::truncate(int n) { forEachWorkList(*this, [n](FieldList &l) { l.truncate(n); }); }
