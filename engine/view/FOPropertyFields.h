// The fields of a property dialog as one table: each row names a dialog
// field and its initial copy, the value both start from, the property the
// field edits and its kind. Loading fills every field and its copy; after
// the dialog, the rows whose field differs from its copy (and the rows
// written always, such as a font the dialog hands back whole) become the
// property changes, in the order of the rows. Window-free: the dialog that
// owns the fields runs elsewhere.
#pragma once

#include "engine/base/FOValue.h"

#include <utility>
#include <vector>

enum FO_FIELD_KIND
{
    FO_FIELD_INT,
    FO_FIELD_BOOL,
    FO_FIELD_COLOR,
    FO_FIELD_STRING,
};

// When a row becomes a change.
enum FO_FIELD_WRITE
{
    FO_WRITE_CHANGED, // when the field differs from its initial copy
    FO_WRITE_ALWAYS,  // whatever it holds (no initial copy)
    FO_WRITE_NEVER,   // loaded only: the caller decides what it writes
};

class CFOPropertyFields
{
public:
    using Changes = std::vector<std::pair<int, FO_VALUE>>;

    // A row of each kind; pInit may be null for a row written always or
    // never. The fields must outlive the table.
    void Int(int nPropId, int& nField, int* pInit, int nValue, FO_FIELD_WRITE nWrite = FO_WRITE_CHANGED);
    void Bool(int nPropId, BOOL& bField, BOOL* pInit, BOOL bValue, FO_FIELD_WRITE nWrite = FO_WRITE_CHANGED);
    void Color(int nPropId, COLORREF& crField, COLORREF* pInit, COLORREF crValue,
               FO_FIELD_WRITE nWrite = FO_WRITE_CHANGED);
    void String(int nPropId, CString& strField, CString* pInit, const CString& strValue,
                FO_FIELD_WRITE nWrite = FO_WRITE_CHANGED);

    // Every field and its initial copy set to the row's value.
    void Load() const;
    // The rows to write, as property changes tagged by kind.
    Changes Collect() const;
    int GetCount() const { return static_cast<int>(m_rows.size()); }

private:
    struct Row
    {
        int nPropId;
        FO_FIELD_KIND nKind;
        FO_FIELD_WRITE nWrite;
        void* pField;
        void* pInit;
        FO_VALUE value;
    };
    void Add(int nPropId, FO_FIELD_KIND nKind, FO_FIELD_WRITE nWrite, void* pField, void* pInit, const FO_VALUE& value);
    std::vector<Row> m_rows;
};
