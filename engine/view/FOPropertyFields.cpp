/*
 * Backs a property dialog with a list of rows, each tying a field in memory to the value it starts
 * from. Typed calls such as Int and String wrap that value in an FO_VALUE and add a row; Load then
 * copies the values out to the fields, the dialog edits them, and Collect reads the fields back as
 * changes. The rows hold plain pointers, so the fields have to stay in place until Collect is
 * done.
 */
#include "engine/view/FOPropertyFields.h"

namespace {
// T has to be the type whose address the typed adder stored; the row keeps void pointers, so nKind
// alone picks the right cast here and in RowChanged.
template<class T> void LoadRow(void* pField, void* pInit, const T& value)
{
    *static_cast<T*>(pField) = value;
    if (pInit)
        *static_cast<T*>(pInit) = value;
}

// A row without an initial copy counts as changed, so with FO_WRITE_CHANGED it is written whatever
// it holds.
template<class T> BOOL RowChanged(const void* pField, const void* pInit)
{
    return !pInit || !(*static_cast<const T*>(pField) == *static_cast<const T*>(pInit));
}
} // namespace

void CFOPropertyFields::Add(int nPropId, FO_FIELD_KIND nKind, FO_FIELD_WRITE nWrite, void* pField, void* pInit,
                            const FO_VALUE& value)
{
    m_rows.push_back(Row{nPropId, nKind, nWrite, pField, pInit, value});
}

void CFOPropertyFields::Int(int nPropId, int& nField, int* pInit, int nValue, FO_FIELD_WRITE nWrite)
{
    FO_VALUE v;
    FOSetIntValue(v, nValue);
    Add(nPropId, FO_FIELD_INT, nWrite, &nField, pInit, v);
}

void CFOPropertyFields::Bool(int nPropId, BOOL& bField, BOOL* pInit, BOOL bValue, FO_FIELD_WRITE nWrite)
{
    FO_VALUE v;
    FOSetBoolValue(v, bValue);
    Add(nPropId, FO_FIELD_BOOL, nWrite, &bField, pInit, v);
}

void CFOPropertyFields::Color(int nPropId, COLORREF& crField, COLORREF* pInit, COLORREF crValue,
                              FO_FIELD_WRITE nWrite)
{
    FO_VALUE v;
    FOSetColorValue(v, crValue);
    Add(nPropId, FO_FIELD_COLOR, nWrite, &crField, pInit, v);
}

void CFOPropertyFields::String(int nPropId, CString& strField, CString* pInit, const CString& strValue,
                               FO_FIELD_WRITE nWrite)
{
    FO_VALUE v;
    FOSetStringValue(v, strValue);
    Add(nPropId, FO_FIELD_STRING, nWrite, &strField, pInit, v);
}

void CFOPropertyFields::Load() const
{
    for (const Row& row : m_rows)
    {
        switch (row.nKind)
        {
        case FO_FIELD_INT: LoadRow<int>(row.pField, row.pInit, row.value.m_nValue); break;
        case FO_FIELD_BOOL: LoadRow<BOOL>(row.pField, row.pInit, row.value.m_bValue); break;
        case FO_FIELD_COLOR: LoadRow<COLORREF>(row.pField, row.pInit, row.value.m_crValue); break;
        case FO_FIELD_STRING: LoadRow<CString>(row.pField, row.pInit, row.value.m_strValue); break;
        }
    }
}

CFOPropertyFields::Changes CFOPropertyFields::Collect() const
{
    Changes changes;
    for (const Row& row : m_rows)
    {
        if (row.nWrite == FO_WRITE_NEVER)
            continue;
        // The change is built from the field as the dialog left it, not from row.value, which
        // still holds the starting value: 3 loaded and 5 typed gives 5.
        FO_VALUE v;
        BOOL bChanged = FALSE;
        switch (row.nKind)
        {
        case FO_FIELD_INT:
            bChanged = RowChanged<int>(row.pField, row.pInit);
            FOSetIntValue(v, *static_cast<const int*>(row.pField));
            break;
        case FO_FIELD_BOOL:
            bChanged = RowChanged<BOOL>(row.pField, row.pInit);
            FOSetBoolValue(v, *static_cast<const BOOL*>(row.pField));
            break;
        case FO_FIELD_COLOR:
            bChanged = RowChanged<COLORREF>(row.pField, row.pInit);
            FOSetColorValue(v, *static_cast<const COLORREF*>(row.pField));
            break;
        case FO_FIELD_STRING:
            bChanged = RowChanged<CString>(row.pField, row.pInit);
            FOSetStringValue(v, *static_cast<const CString*>(row.pField));
            break;
        }
        if (row.nWrite == FO_WRITE_ALWAYS || bChanged)
            changes.emplace_back(row.nPropId, v);
    }
    return changes;
}
