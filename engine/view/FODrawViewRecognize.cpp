// The recognition pen's button-up: the stroke becomes the clean shape the
// recogniser names.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"

#include <algorithm>

void CFODrawView::RecognizeStroke()
{
    FORecognition result;
    m_tools.m_recognizer.Recognize(m_tools.m_points, result);
    if (m_tools.m_recognizer.GetSignificantPoints().GetSize() > 0)
    {
        // The stroke's band is repainted away.
        CRect rc(m_tools.m_recognizer.GetSignificantPoints()[0], m_tools.m_recognizer.GetSignificantPoints()[0]);
        for (INT_PTR i = 1; i < m_tools.m_recognizer.GetSignificantPoints().GetSize(); ++i)
        {
            const CPoint& p = m_tools.m_recognizer.GetSignificantPoints()[i];
            rc.left = std::min(rc.left, p.x);
            rc.top = std::min(rc.top, p.y);
            rc.right = std::max(rc.right, p.x);
            rc.bottom = std::max(rc.bottom, p.y);
        }
        const int nGrow = m_selection.m_sizeHandle.cx / 2 + 2;
        rc.InflateRect(nGrow, nGrow);
        InvalidateLogicalRect(rc);
    }
    if (CreateRecognizedResult(result) || result.nKind == FO_RECOGNIZED_BEZIER)
        return;
    // A shape the page refuses to make (a program's own page model may):
    // the stroke is kept as a curve rather than lost.
    FORecognition curve;
    curve.points.Copy(m_tools.m_points);
    CreateRecognizedResult(curve);
}

BOOL CFODrawView::CreateRecognizedResult(const FORecognition& result)
{
    if (!m_pModel)
        return FALSE;
    const int nBefore = m_pModel->GetShapeCount();
    const BOOL bArrow = m_tools.m_recognizer.m_settings.bArrow;
    switch (result.nKind)
    {
    case FO_RECOGNIZED_LINE:
        m_pModel->CreateLine(result.nType, result.points.GetData(), 2, bArrow);
        break;
    case FO_RECOGNIZED_TRIANGLE:
        m_pModel->CreatePolygon(result.nType, result.points);
        break;
    case FO_RECOGNIZED_POLYLINE:
        m_pModel->CreatePolyline(result.nType, result.points, FALSE);
        break;
    case FO_RECOGNIZED_ROUND_RECT:
    case FO_RECOGNIZED_DIAMOND:
    case FO_RECOGNIZED_ELLIPSE:
        m_pModel->CreateShape(result.nType, result.rcBox, CString());
        break;
    default:
        m_pModel->CreateBezierLine(result.nType, result.points, bArrow);
        break;
    }
    return m_pModel->GetShapeCount() > nBefore;
}
