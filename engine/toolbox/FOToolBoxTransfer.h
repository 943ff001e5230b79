// How tool-box items leave and enter the tool box: the clipboard carries an
// item's file record, a drag carries its drag record, both under the one
// format "Velbrix ToolBox Item"; other programs' text, shapes and metafiles
// paste as new items. Also the drop source of an item drag and the data
// object that carries it.
#pragma once

#include "engine/base/FOCompList.h"
#include "framework/Types.h"

#include <ole2.h>
#include <vector>

class CFOToolBoxItem;

CLIPFORMAT FOGetToolBoxItemClipFormat();

// The item's records as bytes (an archive over memory); FALSE when the item
// cannot be stored.
BOOL FOStoreToolBoxItem(CFOToolBoxItem* pItem, BOOL bDragRecord, std::vector<BYTE>& bytes);
// The records read into the item; FALSE (the exception caught and logged)
// when the bytes do not hold a whole record.
BOOL FOLoadToolBoxItem(CFOToolBoxItem* pItem, BOOL bDragRecord, const BYTE* pData, size_t nSize);
// A dropped item's drag record; FALSE when the data holds none or it cannot
// be read.
BOOL FOLoadToolBoxItemFromData(CFOToolBoxItem* pItem, IDataObject* pData);

// Puts the item's file record on the clipboard for hWndOwner; FALSE (and
// nothing placed, no memory left behind) when the clipboard cannot be
// opened or written.
BOOL FOCopyToolBoxItem(HWND hWndOwner, CFOToolBoxItem* pItem);
// Whether the clipboard holds something Paste takes.
BOOL FOCanPasteToolBoxItem();
// What Paste finds on the clipboard: a whole item (pItem filled, TRUE) or
// shapes for a new item's template (added to shapes, TRUE); FALSE when there
// is nothing usable.
BOOL FOReadClipboardForToolBox(HWND hWndOwner, CFOToolBoxItem* pItem, BOOL& bItem, CFOCompList& shapes);

// A data object offering one block of bytes under one clipboard format.
class CFOToolBoxDataSource : public IDataObject
{
public:
    CFOToolBoxDataSource(CLIPFORMAT cf, std::vector<BYTE> bytes);
    virtual ~CFOToolBoxDataSource() = default;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetData(FORMATETC* pfe, STGMEDIUM* psm) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* pfe) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override;
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override;
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    LONG m_nRef;
    CLIPFORMAT m_cf;
    std::vector<BYTE> m_bytes;
};

// The drop source of an item drag: the drag cursor while the target copies
// or moves, the system's cursors otherwise.
class CFODropSource : public IDropSource
{
public:
    CFODropSource();
    virtual ~CFODropSource();

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    STDMETHODIMP GiveFeedback(DWORD dwEffect) override;

    // Loads the cursors that are not loaded yet.
    virtual void OnBeginDrag();

private:
    LONG m_nRef;
    HCURSOR m_hCopy;
    HCURSOR m_hMove;
    HCURSOR m_hSpare;
};
