#include "engine/controls/FOWndControlShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Wnd.h"

IMPLEMENT_SERIAL(CFOWndControlShape, CFODrawShape, VERSIONABLE_SCHEMA | 3)

namespace {
void DestroyHosted(CWnd*& pWnd)
{
    if (!pWnd)
        return;
    if (pWnd->GetSafeHwnd())
        pWnd->DestroyWindow();
    delete pWnd;
    pWnd = nullptr;
}
}

CFOWndControlShape::CFOWndControlShape(int nValue) : m_pWnd(nullptr), m_nValue(nValue), m_rcControl{0, 0, 0, 0}
{
}

CFOWndControlShape::CFOWndControlShape(const CFOWndControlShape& source)
    : CFODrawShape(source), m_pWnd(nullptr), m_nValue(source.m_nValue), m_rcControl(source.m_rcControl)
{
    // The drawing shape's copy leaves the place to the points; a shape
    // loaded without points keeps its place only here.
    m_rcPosition = source.m_rcPosition;
}

CFOWndControlShape::~CFOWndControlShape()
{
    DestroyHosted(m_pWnd);
}

void CFOWndControlShape::Serialize(CArchive& ar)
{
    CFODrawShape::Serialize(ar);
    if (ar.IsStoring())
    {
        RECT rc = m_rcControl;
        ar.Write(&rc, sizeof(rc));
        ar << m_nValue;
        return;
    }
    RECT rc;
    // A short rectangle ends the load with end-of-file.
    ar.EnsureRead(&rc, sizeof(rc));
    int nValue = 0;
    ar >> nValue;
    m_rcControl = rc;
    m_nValue = nValue;
}

BOOL CFOWndControlShape::SaveToFile(LPCTSTR lpszPathName)
{
    return CFODrawShape::SaveToFile(lpszPathName);
}

BOOL CFOWndControlShape::LoadFromFile(LPCTSTR lpszPathName)
{
    return CFODrawShape::LoadFromFile(lpszPathName);
}

// The four corners as points, so that the shape moves, sizes and is hit
// like every box on the page; the rest is the drawing shape's.
void CFOWndControlShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(4);
    SetCornerPoints(rcPos);
    CFODrawShape::Create(rcPos, strCaption);
}

CFODrawShape* CFOWndControlShape::Copy() const
{
    return new CFOWndControlShape(*this);
}

void CFOWndControlShape::DrawShadow(CDC* pDC)
{
    (void)pDC;
}

void CFOWndControlShape::DrawFlat(CDC* pDC)
{
    DrawControl(pDC);
}

void CFOWndControlShape::DrawBody(CDC* pDC)
{
    DrawControl(pDC);
}

void CFOWndControlShape::DrawControl(CDC* pDC)
{
    const CRect rc = GetRect();
    HWND hWnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hWnd)
    {
        ::Rectangle(pDC->m_hDC, rc.left, rc.top, rc.right, rc.bottom);
        return;
    }
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    const BOOL bVisible = pRecord && pRecord->IsVisible();
    // Hidden while it moves, so that it never shows at its old place.
    if (bVisible)
        ::ShowWindow(hWnd, SW_HIDE);
    POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    ::LPtoDP(pDC->m_hDC, corners, 2);
    ::MoveWindow(hWnd, corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y, FALSE);
    if (bVisible)
        ::ShowWindow(hWnd, SW_SHOW);
}

int CFOWndControlShape::AttachWindow(CWnd* pView)
{
    (void)pView;
    return 0;
}

int CFOWndControlShape::DetachWindow()
{
    DestroyHosted(m_pWnd);
    return 1;
}

void CFOWndControlShape::EnableControlWindow(BOOL bEnable)
{
    if (m_pWnd && m_pWnd->GetSafeHwnd())
        ::EnableWindow(m_pWnd->GetSafeHwnd(), bEnable);
}

void CFOWndControlShape::SetWindow(CWnd* pWnd)
{
    if (pWnd == m_pWnd)
        return;
    DestroyHosted(m_pWnd);
    m_pWnd = pWnd;
}
