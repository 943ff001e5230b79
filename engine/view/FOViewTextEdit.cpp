/*
 * Runs one in-place text edit at a time for the view. Start takes a reference on the shape and
 * opens its editor, OnEditChange refits the shape while the user types, and End writes the text
 * back and gives the reference up. ReleaseShape is the short way out, which drops the edit without
 * touching the model.
 */
#include "engine/view/FOViewTextEdit.h"

#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/shapes/FOTextEdit.h"

CRect CFOViewTextEdit::LabelRect(const CRect& rc)
{
    // A shape of 101 by 60 gives a strip from 0 to 100 across and 14 to 46 down; below a height of
    // 32 the strip sticks out above and below.
    const int w = rc.Width(), h = rc.Height();
    return CRect(0, h / 2 - 16, 2 * (w / 2), h / 2 + 16);
}

BOOL CFOViewTextEdit::Start(CFOStaticShape* pShape)
{
    if (!pShape || !m_view.m_hWnd)
        return FALSE;
    // Before BeginEdit, because m_pEditShape holds only one shape and an earlier edit still has to
    // write its text back.
    m_view.EndTextEdit();
    if (!pShape->BeginEdit(&m_view, m_view.GetZoomScale()))
        return FALSE;
    pShape->AddRef();
    m_pEditShape = pShape;
    m_view.HideSelectionMarks();
    // The editor is placed by the next paint of the shape.
    m_view.InvalidateShape(pShape);
    return TRUE;
}

void CFOViewTextEdit::ReleaseShape()
{
    if (!m_pEditShape)
        return;
    m_pEditShape->EndEdit();
    m_pEditShape->Release();
    m_pEditShape = nullptr;
}

void CFOViewTextEdit::End()
{
    CFOStaticShape* pShape = m_pEditShape;
    if (!pShape)
        return;
    // Taken before the text and size change, so the final repaint also covers the area the shape
    // leaves.
    CRect rcOld = pShape->GetRect();
    rcOld.InflateRect(pShape->GetExtraMargin() + 2, pShape->GetExtraMargin() + 2);

    CString strText;
    if (CFOTextEdit* pEdit = pShape->GetEditWnd())
        pEdit->GetWindowText(strText);
    CFODataModel* pModel = m_view.GetModel();
    const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
    // Unchanged text makes no model change, and so no empty undo step.
    if (pModel && pRecord && strText != pRecord->GetCaption())
    {
        CFOCompList shapes;
        shapes.AddTail(pShape);
        pModel->ChangeShapesStringProperty(shapes, strText, P_ID_CAPTION);
    }
    {
        CClientDC dc(&m_view);
        m_view.OnPrepareDC(&dc);
        pShape->AutoSize(&dc);
    }
    pShape->EndEdit();
    m_pEditShape = nullptr;
    m_view.m_tools.Disarm();
    m_view.m_input.m_nState = FO_STATE_IDLE;
    m_view.SetSystemCursor(IDC_ARROW);
    CRect rcNew = pShape->GetRect();
    rcNew.InflateRect(pShape->GetExtraMargin() + 2, pShape->GetExtraMargin() + 2);
    // Released only after its last use, since this may be the last reference.
    pShape->Release();
    CRect rcBoth;
    rcBoth.UnionRect(rcOld, rcNew);
    if (m_view.m_hWnd)
        m_view.InvalidateLogicalRect(rcBoth);
}

void CFOViewTextEdit::OnEditEnd(LRESULT* pResult)
{
    m_view.EndTextEdit();
    m_view.ShowSelectionMarks();
    if (pResult)
        *pResult = 0;
}

void CFOViewTextEdit::OnEditChange()
{
    CFOStaticShape* pShape = m_pEditShape;
    if (!pShape)
        return;
    // Repainted before and after the resize, so that both the old and the new area are redrawn.
    m_view.InvalidateShape(pShape);
    {
        CClientDC dc(&m_view);
        m_view.OnPrepareDC(&dc);
        pShape->AutoSize(&dc);
    }
    m_view.InvalidateShape(pShape);
}

HBRUSH CFOViewTextEdit::CtlColor(CDC* pDC, CWnd* pWnd)
{
    CFOStaticShape* pShape = m_pEditShape;
    if (pShape && pShape->GetEditWnd() && pWnd && pWnd->GetSafeHwnd() == pShape->GetEditWnd()->GetSafeHwnd())
        return pShape->OnCtlColor(pDC);
    return nullptr;
}
