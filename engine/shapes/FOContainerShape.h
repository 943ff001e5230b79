// The common base of the group and the composite: a shape that holds member
// shapes and acts for them. It passes geometry, drawing and input on to its
// members, spans them with its rectangle, and keeps the links among them
// connected by the keys of their ports. It has no record or run-time class of
// its own: each container stores the ports-shape record and its members.
#pragma once

#include "engine/shapes/FODrawPortsShape.h"

class CFOStaticShape;

class CFOContainerShape : public CFODrawPortsShape
{
public:
    ~CFOContainerShape() override;

    // The ports-shape record, the member count and every member. Loading
    // appends the members read.
    void Serialize(CArchive& ar) override;

    // Four corner points of the rectangle as given.
    void Create(const RECT& rcPos, CString strCaption) override;
    void UpdateComp() override;
    void SetOwnerWnd(CWnd* pWnd) override;
    void SetModel(CFOShapePage* pPage) override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void TrackScale(double sx, double sy, double cx, double cy) override;
    using CFODrawPortsShape::TrackOffset;
    void TrackOffset(POINT ptOffset) override;
    using CFODrawPortsShape::Offset;
    void Offset(POINT ptOffset) override;
    // Members that are not rotatable stay as they are.
    void Rotate(int nAngle, double cx, double cy) override;
    void TrackRotate(int nAngle, double cx, double cy) override;
    BOOL MovePoint(int nIndex, int dx, int dy) override;
    BOOL TrackMovePoint(int nIndex, int dx, int dy) override;
    void ResetTrackPoints() override;
    CRect GetTrackBoundRect() const override;
    void UpdateRectFromPoints() override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // Every member under the point gets the message; with none, the
    // container's own handling runs.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void DoCustomProperty() override {}
    void DrawTrackPolygon(CDC* pDC) override;
    // The members without their ports, then the container's own ports.
    void OnDraw(CDC* pDC) override;
    void DrawFocusOutline(CDC* pDC) override;

    // The topmost text member under the point (8 units of tolerance), its
    // owner set to this container; null when none.
    virtual CFOStaticShape* HitTextChild(CPoint point);
    // Sets the property on every member (groups, composites and grids pass
    // it on to theirs), then on the container; the container's answer.
    virtual BOOL SetGroupPropValue(const int& nPropId, const FO_VALUE& value, BOOL bAll = TRUE);
    virtual BOOL GetGroupPropValue(FO_VALUE& value, const int& nPropId, BOOL bAll = TRUE);
    virtual void CollectChildPorts(const CFOCompList& shapes, CFOCompList& ports);
    // The first port in the list whose key matches, ignoring case.
    virtual CFOPortShape* FindPortByKey(const CFOCompList& ports, const CString& strKey);
    // Connects the links of the list to the ports of the list by key.
    virtual void RelinkByKeys(const CFOCompList& shapes);
    virtual void CollectAndClearPorts(const CFOCompList& shapes, CFOCompList& ports);
    // As RelinkByKeys, but an unmatched key disconnects that end, keys are
    // rewritten and the links are clipped and rebuilt.
    virtual void RebindLinks(const CFOCompList& shapes);
    // Every link of the list records the keys of its current ports.
    virtual void StorePortKeys(const CFOCompList& shapes);
    virtual int GetChildCount() const { return m_children.GetCount(); }
    virtual void AddChild(CFODrawShape* pShape) = 0;
    virtual void AddChildren(const CFOCompList& shapes) = 0;
    virtual void RemoveChild(CFODrawShape* pShape);
    virtual void RemoveChildren(const CFOCompList& shapes);
    virtual void RemoveAllChildren();

    const CFOTypedShapeObList<CFODrawShape*>& GetChildren() const { return m_children; }

protected:
    // Not filled, outlined or shadowed itself; rotatable.
    CFOContainerShape();
    // For a copy constructor, from its body (so that the copy's own
    // AddChild runs): the source's record and a copy of every member, with
    // the links among the copies connected again.
    void CopyContainer(const CFOContainerShape& source);

    CFOTypedShapeObList<CFODrawShape*> m_children;
};
