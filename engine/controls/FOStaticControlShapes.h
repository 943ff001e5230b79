// The control pictures that only draw themselves: the static rectangle
// (type 1), the edit box (3), the group frame (4), the separator (18), the
// marquee (20) and the edit field with a browse button (21). They store
// nothing beyond a shape with ports, and react to the mouse only as every
// shape of the family does (cursor, and the click action on a release over
// them).
#pragma once

#include "engine/controls/FOControlShapeSupport.h"

// What the six have in common beyond their drawing: the outline, the
// release over the shape, and the file operations. Not a stored class.
template<class TShape>
class CFOStaticControlBase : public CFODrawPortsShape
{
public:
    BOOL SaveToFile(LPCTSTR lpszPathName) override
    {
        return FOSaveControlFile<CFODrawPortsShape>(*this, lpszPathName);
    }
    BOOL LoadFromFile(LPCTSTR lpszPathName) override
    {
        return FOLoadControlFile<CFODrawPortsShape>(*this, lpszPathName);
    }
    void Create(const RECT& rcPos, CString strCaption) override
    {
        FOCreateControlOutline(*this, rcPos, strCaption);
    }
    CFODrawShape* Copy() const override { return new TShape(static_cast<const TShape&>(*this)); }
    void OnLButtonUp(UINT, CPoint point) override { FOReleaseOverControl(*this, point); }

protected:
    CFOStaticControlBase() { FOUseRecordDefaults(*this); }
    CFOStaticControlBase(const CFOStaticControlBase& source) : CFODrawPortsShape()
    {
        CFODrawPortsShape::operator=(source);
    }
    // The type code, the fill colour and the line and text flags.
    void SetControlDefaults(int nType, COLORREF crFill, BOOL bLine, BOOL bText)
    {
        if (CFOCompProperties* pRecord = GetDefaultProperty())
        {
            pRecord->SetType(nType);
            pRecord->SetFillColor(crFill);
        }
        m_bLine = bLine;
        m_bText = bText;
    }
    COLORREF FillColor() const
    {
        const CFOCompProperties* pRecord = ReadDefaultProperty();
        return pRecord ? pRecord->GetFillColor() : FO_CTRL_WHITE;
    }
    CString Caption() const
    {
        const CFOCompProperties* pRecord = ReadDefaultProperty();
        return pRecord ? pRecord->GetCaption() : CString();
    }
};

// A filled rectangle in a black one-unit frame, in both styles.
class CFOStaticRectShape : public CFOStaticControlBase<CFOStaticRectShape>
{
    DECLARE_SERIAL(CFOStaticRectShape)
public:
    CFOStaticRectShape();
    CFOStaticRectShape(const CFOStaticRectShape& source) = default;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
};

// A filled edit field: black frame (flat) or sunken edge; never a caption.
class CFOEditBoxShape : public CFOStaticControlBase<CFOEditBoxShape>
{
    DECLARE_SERIAL(CFOEditBoxShape)
public:
    CFOEditBoxShape();
    CFOEditBoxShape(const CFOEditBoxShape& source) = default;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
};

// An etched group frame 10 units below the top, broken by the caption.
class CFOFrameShape : public CFOStaticControlBase<CFOFrameShape>
{
    DECLARE_SERIAL(CFOFrameShape)
public:
    CFOFrameShape();
    CFOFrameShape(const CFOFrameShape& source) = default;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
};

// An etched line: vertical through the middle of a shape taller than wide,
// else horizontal through the middle after the caption.
class CFOSeparatorShape : public CFOStaticControlBase<CFOSeparatorShape>
{
    DECLARE_SERIAL(CFOSeparatorShape)
public:
    CFOSeparatorShape();
    CFOSeparatorShape(const CFOSeparatorShape& source) = default;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
};

// A still picture of a scrolling text: red caption on a black sunken field.
class CFOMarqueeShape : public CFOStaticControlBase<CFOMarqueeShape>
{
    DECLARE_SERIAL(CFOMarqueeShape)
public:
    CFOMarqueeShape();
    CFOMarqueeShape(const CFOMarqueeShape& source) = default;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
};

// An edit field with a 22-unit "..." button at the right; never a caption.
class CFOEditWithButtonShape : public CFOStaticControlBase<CFOEditWithButtonShape>
{
    DECLARE_SERIAL(CFOEditWithButtonShape)
public:
    CFOEditWithButtonShape();
    CFOEditWithButtonShape(const CFOEditWithButtonShape& source) = default;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
};
