/*
 * Ties the list structs to the layout tables: each operation passes its struct to the table of its
 * record type, which visits the lists its fields name, so a list that no field names would be left
 * untouched and fall out of step.
 */
#include "record_layout.h"

int recordLength(RecordFile file)
{
    // Each layout is its own template type, hence the generic lambda; for Terms the last field
    // ends at 85 + 15 = 100.
    return withRecordLayout(file, [](const auto &layout) { return layout.length(); });
}

// The operations on all lists of a record type run over its layout's fields.
void TermLists::clear() { kTermRecord.clear(*this); }
void TermLists::reserve(int n) { kTermRecord.reserve(*this, n); }
void TermLists::truncate(int n) { kTermRecord.truncate(*this, n); }

void ClassLists::clear() { kClassRecord.clear(*this); }
void ClassLists::reserve(int n) { kClassRecord.reserve(*this, n); }
void ClassLists::truncate(int n) { kClassRecord.truncate(*this, n); }

void AssignmentLists::clear() { kAssignmentRecord.clear(*this); }
void AssignmentLists::reserve(int n) { kAssignmentRecord.reserve(*this, n); }
void AssignmentLists::truncate(int n) { kAssignmentRecord.truncate(*this, n); }

void StudySessionLists::clear() { kStudySessionRecord.clear(*this); }
void StudySessionLists::reserve(int n) { kStudySessionRecord.reserve(*this, n); }
void StudySessionLists::truncate(int n) { kStudySessionRecord.truncate(*this, n); }

// The table's Text field names no list, so only the record number and link lists are visited.
void NoteLists::clear() { kNoteRecord.clear(*this); }
void NoteLists::reserve(int n) { kNoteRecord.reserve(*this, n); }
void NoteLists::truncate(int n) { kNoteRecord.truncate(*this, n); }

void TaskLists::clear() { kTaskRecord.clear(*this); }
void TaskLists::reserve(int n) { kTaskRecord.reserve(*this, n); }
void TaskLists::truncate(int n) { kTaskRecord.truncate(*this, n); }

void EventLists::clear() { kEventRecord.clear(*this); }
void EventLists::reserve(int n) { kEventRecord.reserve(*this, n); }
void EventLists::truncate(int n) { kEventRecord.truncate(*this, n); }
