/*
 * Turns an OLE drag over the page into shapes that follow the pointer and, on release, into add
 * actions on the page's model. Enter reads the data into the view's drag list and sets the entered
 * state; Over changes that to tracking once the pointer moves; Drop shifts the listed shapes by
 * the drag offset and adds them. Leave, a finished Drop and Revoke go through EndDrag, which
 * empties the list and returns the view to idle. The drag list, drag points and offset live in the
 * view's m_transfer, and the state in m_input, so these calls depend on running in that order.
 */
#include "engine/view/FOViewDrop.h"

#include "engine/base/FOPastedText.h"
#include "engine/model/FOClipFormats.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOImageShape.h"
#include "engine/shapes/FOMetaFileBits.h"
#include "engine/ui/FOFileDialog.h"
#include "engine/view/FODrawView.h"

#include <commdlg.h>

#include <memory>
#include <vector>

namespace {
// Only S_OK counts as an offer, and a missing data object offers nothing, so callers need no null
// test of their own.
BOOL Offers(IDataObject* pData, CLIPFORMAT cf, DWORD dwTymed = TYMED_HGLOBAL)
{
    if (!pData)
        return FALSE;
    FORMATETC fe = {cf, nullptr, DVASPECT_CONTENT, -1, dwTymed};
    return pData->QueryGetData(&fe) == S_OK;
}

// Metafiles travel as handles; some sources hand over their bytes instead.
const DWORD kMetaFileTymed = TYMED_ENHMF | TYMED_HGLOBAL;

// The metafile's bytes, from whichever medium the source gave.
BOOL GetMetaFileBytes(IDataObject* pData, std::vector<BYTE>& bytes)
{
    FORMATETC fe = {CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, kMetaFileTymed};
    STGMEDIUM sm = {};
    if (!pData || pData->GetData(&fe, &sm) != S_OK)
        return FALSE;
    // Once GetData has succeeded, failures below only leave this FALSE and fall through, so the
    // medium is released on each path.
    BOOL bDone = FALSE;
    if (sm.tymed == TYMED_ENHMF && sm.hEnhMetaFile)
    {
        // The first call with a null buffer only reports the size. The limit is tested before the
        // resize, so an oversized metafile costs no allocation, and the second call must deliver
        // exactly that size to count as done.
        const UINT nSize = ::GetEnhMetaFileBits(sm.hEnhMetaFile, 0, nullptr);
        if (nSize > 0 && nSize <= FO_MAX_METAFILE_BYTES)
        {
            bytes.resize(nSize);
            bDone = ::GetEnhMetaFileBits(sm.hEnhMetaFile, nSize, bytes.data()) == nSize;
        }
    }
    else if (sm.tymed == TYMED_HGLOBAL && sm.hGlobal)
    {
        const SIZE_T nSize = ::GlobalSize(sm.hGlobal);
        if (nSize <= FO_MAX_METAFILE_BYTES)
            if (const BYTE* p = static_cast<const BYTE*>(::GlobalLock(sm.hGlobal)))
            {
                bytes.assign(p, p + nSize);
                ::GlobalUnlock(sm.hGlobal);
                bDone = TRUE;
            }
    }
    ::ReleaseStgMedium(&sm);
    return bDone;
}

// The bytes of one format, bounded by the block the data object hands out.
BOOL GetBytes(IDataObject* pData, CLIPFORMAT cf, std::vector<BYTE>& bytes)
{
    FORMATETC fe = {cf, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM sm = {};
    if (!pData || pData->GetData(&fe, &sm) != S_OK)
        return FALSE;
    BOOL bDone = FALSE;
    if (sm.tymed == TYMED_HGLOBAL && sm.hGlobal)
        if (const BYTE* p = static_cast<const BYTE*>(::GlobalLock(sm.hGlobal)))
        {
            // The bytes must be copied out here, because the pointer is valid only until the
            // unlock and the block may go with the medium.
            bytes.assign(p, p + ::GlobalSize(sm.hGlobal));
            ::GlobalUnlock(sm.hGlobal);
            bDone = TRUE;
        }
    ::ReleaseStgMedium(&sm);
    return bDone;
}

}

BOOL CFOViewDrop::OffersKnownFormat(IDataObject* pData) const
{
    return Offers(pData, CF_UNICODETEXT) || Offers(pData, foToolBoxItemClipFormat) ||
           Offers(pData, foShapeClipFormat) || Offers(pData, CF_ENHMETAFILE, kMetaFileTymed) ||
           m_view.CanAcceptOtherData(pData);
}

void CFOViewDrop::EndDrag()
{
    m_view.m_transfer.dragList.RemoveAll();
    m_view.m_tools.m_bConstrainAlways = FALSE;
    m_view.m_tools.m_nCreateType = 0;
    m_view.m_input.m_nState = FO_STATE_IDLE;
    m_view.EndCapture();
    m_view.SetSystemCursor(IDC_ARROW);
}

// The first offered format in the order tool-box item, shapes, text, metafile decides, and the
// view's hook gets the rest. A source offering both text and a metafile therefore drops as text.
// If the chosen format cannot be read, no other is tried; the list stays empty and the drag is
// refused.
DWORD CFOViewDrop::Enter(IDataObject* pData, CPoint point)
{
    if (!m_view.m_pModel || !m_view.IsDesignMode())
        return DROPEFFECT_NONE;
    CPoint ptLogical(point);
    m_view.DeviceToLogicalPoint(ptLogical);
    // This comes before any shape is made, since the placement below reads the logical enter point
    // and Over compares against the device one.
    m_view.m_transfer.BeginDrag(point, ptLogical);
    std::vector<BYTE> bytes;
    if (Offers(pData, foToolBoxItemClipFormat))
    {
        CFODrawShape* pShape = m_view.PlaceToolBoxItem(pData);
        if (!pShape)
            return DROPEFFECT_NONE;
        // The list keeps its own reference, so the one received with the new shape is given up
        // right after.
        m_view.m_transfer.dragList.AddTail(pShape);
        pShape->Release();
    }
    else if (Offers(pData, foShapeClipFormat))
    {
        if (GetBytes(pData, foShapeClipFormat, bytes))
            m_view.m_clipboard.ReadShapes(bytes.data(), static_cast<UINT>(bytes.size()), m_view.m_transfer.dragList);
    }
    else if (Offers(pData, CF_UNICODETEXT))
    {
        if (GetBytes(pData, CF_UNICODETEXT, bytes) && bytes.size() >= sizeof(wchar_t))
        {
            // The length is passed in whole characters, not taken from a terminator: with two-byte
            // characters, 7 bytes give 3 and the odd byte is ignored.
            const CString strText = FOTabsToTwoSpaces(reinterpret_cast<const wchar_t*>(bytes.data()),
                                                             bytes.size() / sizeof(wchar_t));
            if (!strText.IsEmpty())
            {
                // Only the size of this rectangle matters; the loop below moves the shape to the
                // pointer.
                CFODrawShape* pShape = m_view.m_clipboard.NewTextShape(CRect(0, 0, 150, 23), strText, FALSE);
                m_view.m_transfer.dragList.AddTail(pShape);
                pShape->Release();
            }
        }
    }
    else if (Offers(pData, CF_ENHMETAFILE, kMetaFileTymed))
    {
        if (GetMetaFileBytes(pData, bytes))
            if (CFODrawShape* pShape =
                    m_view.m_clipboard.NewMetaFileShape(CRect(0, 0, 150, 23), bytes.data(), bytes.size()))
            {
                m_view.m_transfer.dragList.AddTail(pShape);
                pShape->Release();
            }
    }
    else
        m_view.OnDragOtherData(pData, point.x, point.y);
    if (m_view.m_transfer.dragList.IsEmpty())
        return DROPEFFECT_NONE;
    // A shape's top-left corner is put 10 units left of and above the enter point. Entering at
    // (200, 120) gives the corner (190, 110), so a shape at (40, 30) is offset by (150, 80).
    const CPoint ptCorner(m_view.m_transfer.ptDragEnterLogical.x - 10, m_view.m_transfer.ptDragEnterLogical.y - 10);
    for (POSITION pos = m_view.m_transfer.dragList.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(m_view.m_transfer.dragList.GetNext(pos));
        CRect rc = pShape->GetRect();
        // A rectangle may be stored with its edges swapped; left and top must be the smaller ones
        // for the offset to be right.
        rc.NormalizeRect();
        pShape->Offset(ptCorner.x - rc.left, ptCorner.y - rc.top);
        pShape->UpdateComp();
    }
    m_view.m_transfer.sizeDragOffset = CSize(0, 0);
    m_view.m_input.m_nState = FO_STATE_DRAG_ENTERED;
    return DROPEFFECT_MOVE;
}

DWORD CFOViewDrop::Over(IDataObject* pData, CPoint point)
{
    if (!m_view.m_pModel || !m_view.IsDesignMode() || !OffersKnownFormat(pData))
        return DROPEFFECT_NONE;
    m_view.m_input.m_ptLastMouse = point;
    // The state stays at entered while the pointer rests on the enter point. The test uses device
    // points, so the zoom plays no part in it.
    if (m_view.m_input.m_nState == FO_STATE_DRAG_ENTERED && point != m_view.m_transfer.ptDragEnter)
        m_view.m_input.m_nState = FO_STATE_DRAG_TRACKING;
    if (m_view.m_input.m_nState != FO_STATE_DRAG_TRACKING)
        return m_view.m_input.m_nState == FO_STATE_DRAG_ENTERED ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    CPoint pt(point);
    m_view.DeviceToLogicalPoint(pt);
    m_view.m_transfer.DragTo(pt);
    return DROPEFFECT_MOVE;
}

void CFOViewDrop::Leave()
{
    if (!m_view.m_pModel || !m_view.IsDesignMode())
        return;
    EndDrag();
    m_view.RedrawBackBuffer();
}

BOOL CFOViewDrop::Drop(IDataObject* pData, CPoint point)
{
    if (!m_view.m_pModel || !m_view.IsDesignMode())
        return FALSE;
    if (m_view.m_input.m_nState == FO_STATE_DRAG_ENTERED || m_view.m_input.m_nState == FO_STATE_DRAG_TRACKING)
    {
        if (!OffersKnownFormat(pData))
        {
            m_view.m_transfer.dragList.RemoveAll();
            return FALSE;
        }
        CPoint pt(point);
        m_view.DeviceToLogicalPoint(pt);
        // The offset is brought up to the release point, which may differ from the last Over,
        // before the loop applies it to the shapes.
        m_view.m_transfer.DragTo(pt);
        // The hook runs before the loop takes its first position, so shapes it adds to or removes
        // from the list are respected.
        m_view.OnBeforeDrop(m_view.m_transfer.dragList, pData);
        for (POSITION pos = m_view.m_transfer.dragList.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(m_view.m_transfer.dragList.GetNext(pos));
            pShape->Offset(m_view.m_transfer.sizeDragOffset.cx, m_view.m_transfer.sizeDragOffset.cy);
            pShape->UpdateComp();
            // A picture without an image stands for a file the user picks.
            CFOImageShape* pPicture = dynamic_cast<CFOImageShape*>(pShape);
            if (pPicture && (!pPicture->GetPicture() || !pPicture->GetPicture()->GetImage().HasBits()))
            {
                AddDroppedPictureFile(pShape->GetRect());
                // The empty placeholder is never attached to the model; it goes when EndDrag
                // clears the list.
                continue;
            }
            m_view.m_pModel->AttachShape(pShape);
            m_view.m_pModel->Do(std::make_unique<CFOAddCompAction>(m_view.m_pModel, pShape));
        }
        m_view.m_pModel->SetModifiedFlag();
    }
    EndDrag();
    m_view.OnAutoScrollEnd();
    m_view.RedrawBackBuffer();
    return TRUE;
}

BOOL CFOViewDrop::AskPictureFile(CString& strPath)
{
    CString strFilter;
    if (!strFilter.LoadString(28167))
        strFilter = L"Bitmap Files (.bmp;.ico;.wmf;.emf)|*.bmp;*.ico;*.wmf;*.emf|Windows Metafiles (.wmf)|*.wmf|"
                    L"Enhanced Metafiles (.emf)|*.emf|Windows Icon file (.ico)|*.ico|All Files|*.*||";
    return FOFileDialog(m_view.m_hWnd, strFilter, FALSE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                        strPath);
}

void CFOViewDrop::AddDroppedPictureFile(const CRect& rc)
{
    CString strPath;
    if (!m_view.AskPictureFile(strPath) || strPath.IsEmpty())
        return;
    // The armed create type takes part in the choice, so this has to run before EndDrag resets it
    // to 0.
    const int nType =
        CFOShapeTransfer::PictureTypeOf(CFOImageShape::GetFileExtension(strPath), m_view.m_tools.m_nCreateType);
    // A file that cannot be read makes no shape and changes nothing.
    CFODrawShape* pShape = m_view.m_pModel->DoCreateShapeByType(nType, rc, strPath);
    if (!pShape)
        return;
    m_view.m_pModel->AttachShape(pShape);
    m_view.m_pModel->Do(std::make_unique<CFOAddCompAction>(m_view.m_pModel, pShape));
    pShape->Release();
}

void CFOViewDrop::Revoke()
{
    // The target is withdrawn first, then any drag in progress is dropped without a repaint, as
    // the window is going.
    m_view.m_transfer.dropTarget.Revoke();
    EndDrag();
}
