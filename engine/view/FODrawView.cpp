#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/shapes/FOTextEdit.h"
#include "framework/DC.h"

IMPLEMENT_DYNCREATE(CFODrawView, CView)

BEGIN_MESSAGE_MAP(CFODrawView, CView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_NOTIFY(FO_EN_END_EDIT, FO_TEXT_EDIT_ID, &CFODrawView::OnEditEnd)
    ON_EN_CHANGE(FO_TEXT_EDIT_ID, &CFODrawView::OnEditChange)
END_MESSAGE_MAP()

namespace {
// The zoom is carried by the extents; this is their scale at 100 %.
const int kExtentUnit = 1000;
}

CFODrawView::CFODrawView() : m_pModel(nullptr), m_dZoomScale(1.0), m_pEditShape(nullptr)
{
}

CFODrawView::~CFODrawView()
{
    if (m_pEditShape)
    {
        m_pEditShape->EndEdit();
        m_pEditShape->Release();
        m_pEditShape = nullptr;
    }
    if (m_pModel)
        m_pModel->RemoveObserver(this);
}

BOOL CFODrawView::Create(CWnd* pParent, const RECT& rect, UINT nID)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, nID);
}

void CFODrawView::SetModel(CFODataModel* pModel)
{
    if (pModel == m_pModel)
        return;
    if (m_pModel)
        m_pModel->RemoveObserver(this);
    m_pModel = pModel;
    if (m_pModel)
        m_pModel->AddObserver(this);
    if (m_hWnd)
        Invalidate();
}

void CFODrawView::SetZoomScale(double dScale)
{
    if (dScale <= 0)
        return;
    m_dZoomScale = dScale;
    if (m_pEditShape)
        m_pEditShape->UpdateEditFont(this, m_dZoomScale);
    if (m_hWnd)
        Invalidate();
}

void CFODrawView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    (void)pInfo;
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(kExtentUnit, kExtentUnit);
    const int nScaled = static_cast<int>(kExtentUnit * m_dZoomScale + 0.5);
    pDC->SetViewportExt(nScaled, nScaled);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
}

CRect CFODrawView::ToDevice(const CRect& rc)
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CRect r(rc);
    dc.LPtoDP(&r);
    r.NormalizeRect();
    return r;
}

void CFODrawView::InvalidateShape(CFOStaticShape* pShape)
{
    if (!pShape || !m_hWnd)
        return;
    CRect rc = pShape->GetRect();
    const int n = pShape->GetExtraMargin() + 2;
    rc.InflateRect(n, n);
    InvalidateRect(ToDevice(rc));
}

BOOL CFODrawView::StartTextEdit(CFOStaticShape* pShape)
{
    if (!pShape || !m_hWnd)
        return FALSE;
    EndTextEdit();
    if (!pShape->BeginEdit(this, m_dZoomScale))
        return FALSE;
    pShape->AddRef();
    m_pEditShape = pShape;
    // The editor is placed by the next paint of the shape.
    InvalidateShape(pShape);
    return TRUE;
}

void CFODrawView::EndTextEdit()
{
    CFOStaticShape* pShape = m_pEditShape;
    if (!pShape)
        return;
    CRect rcOld = pShape->GetRect();
    rcOld.InflateRect(pShape->GetExtraMargin() + 2, pShape->GetExtraMargin() + 2);

    CString strText;
    if (CFOTextEdit* pEdit = pShape->GetEditWnd())
        pEdit->GetWindowText(strText);
    const CFOCompProperties* pRecord = pShape->GetDefaultProperty();
    if (m_pModel && pRecord && strText != pRecord->GetCaption())
    {
        CFOCompList shapes;
        shapes.AddTail(pShape);
        m_pModel->ChangeShapesStringProperty(shapes, strText, P_ID_CAPTION);
    }
    {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        pShape->AutoSize(&dc);
    }
    pShape->EndEdit();
    m_pEditShape = nullptr;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    CRect rcNew = pShape->GetRect();
    rcNew.InflateRect(pShape->GetExtraMargin() + 2, pShape->GetExtraMargin() + 2);
    pShape->Release();
    CRect rcBoth;
    rcBoth.UnionRect(rcOld, rcNew);
    if (m_hWnd)
        InvalidateRect(ToDevice(rcBoth));
}

void CFODrawView::OnEditEnd(NMHDR* pNMHDR, LRESULT* pResult)
{
    (void)pNMHDR;
    EndTextEdit();
    // The selection marks would be shown again here; this view keeps none.
    if (pResult)
        *pResult = 0;
}

void CFODrawView::OnEditChange()
{
    if (!m_pEditShape)
        return;
    InvalidateShape(m_pEditShape);
    {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        m_pEditShape->AutoSize(&dc);
    }
    InvalidateShape(m_pEditShape);
}

HBRUSH CFODrawView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (m_pEditShape && m_pEditShape->GetEditWnd() && pWnd &&
        pWnd->GetSafeHwnd() == m_pEditShape->GetEditWnd()->GetSafeHwnd())
        if (HBRUSH hBrush = m_pEditShape->OnCtlColor(pDC))
            return hBrush;
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CFODrawView::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return TRUE;
}

void CFODrawView::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, ::GetSysColor(COLOR_APPWORKSPACE));
    if (!m_pModel)
        return;
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CFODrawView::OnDraw(CDC* pDC)
{
    if (!m_pModel)
        return;
    CRect rcUpdate;
    pDC->GetClipBox(&rcUpdate);
    m_pModel->DrawBackground(pDC, rcUpdate);
    m_pModel->DrawShapes(pDC, rcUpdate);
}

void CFODrawView::OnUpdate(CObject* pSender, int nHint, CObject* pParam)
{
    (void)pSender;
    (void)pParam;
    if (nHint == FO_HINT_PAGE_DESTROYED)
    {
        m_pModel = nullptr;
        return;
    }
    if (m_hWnd)
        Invalidate();
}
