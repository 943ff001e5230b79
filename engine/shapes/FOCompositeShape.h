// A shape assembled from members that act as one drawing: an outline with
// text labels, its own ports and the links among its members. It behaves as
// a group does, but is no group (ungrouping leaves it alone): it knows its
// labels, takes port members into its own port list, and can read its
// members from a file or a "CompsRes" resource (every tool-box item keeps
// its template shapes this way).
#pragma once

#include "engine/shapes/FODrawPortsShape.h"

class CFOStaticShape;

class CFOCompositeShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFOCompositeShape)
public:
    CFOCompositeShape();
    CFOCompositeShape(const CFOCompositeShape& source);
    ~CFOCompositeShape() override;

    // The ports-shape record, the member count and every member.
    void Serialize(CArchive& ar) override;
    // Four corner points of the rectangle as given.
    void Create(const RECT& rcPos, CString strCaption) override;
    void UpdateArea(CFOArea* pArea) override;
    void UpdateComp() override;
    void SetOwnerWnd(CWnd* pWnd) override;
    void SetModel(CFODataModel* pModel) override;
    CFODrawShape* Copy() const override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void TrackScale(double sx, double sy, double cx, double cy) override;
    // Members that are not rotatable stay as they are.
    void Rotate(int nAngle, double cx, double cy) override;
    void TrackRotate(int nAngle, double cx, double cy) override;
    using CFODrawPortsShape::TrackOffset;
    void TrackOffset(POINT ptOffset) override;
    using CFODrawPortsShape::Offset;
    void Offset(POINT ptOffset) override;
    BOOL MovePoint(int nIndex, int dx, int dy) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void DoCustomProperty() override {}
    void DrawTrackPolygon(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;
    void DrawFocusOutline(CDC* pDC) override;
    void UpdateRectFromPoints() override;
    BOOL TrackMovePoint(int nIndex, int dx, int dy) override;
    void ResetTrackPoints() override;
    CRect GetTrackBoundRect() const override;
    CRect GetPointsBoundRect() const override;

    // A label at rc relative to the composite's top-left corner, locked,
    // owned by the member list.
    virtual CFOStaticShape* AddLabel(const CString& strName, const CString& strCaption, const RECT& rc);
    // The topmost label under the point (8 units of tolerance), its owner
    // set to this composite.
    virtual CFOStaticShape* HitTextChild(CPoint point);
    // The label when there is exactly one.
    virtual CFOStaticShape* GetLabel();
    virtual BOOL HasSingleLabel() const;
    virtual BOOL HasLabel() const;
    // TRUE with no members.
    virtual BOOL IsAllLabels() const;
    // Moves port members into the port list.
    virtual void SeparatePorts();
    // Sets the property on every member (containers pass it on), then on
    // the composite; the composite's answer.
    virtual BOOL SetGroupPropValue(const int& nPropId, const FO_VALUE& value, BOOL bAll = TRUE);
    virtual BOOL GetGroupPropValue(FO_VALUE& value, const int& nPropId, BOOL bAll = TRUE);
    virtual void CollectChildPorts(const CFOCompList& shapes, CFOCompList& ports);
    // The first port in the list whose key matches, ignoring case.
    virtual CFOPortShape* FindPortByKey(const CFOCompList& ports, const CString& strKey);
    virtual void RelinkByKeys(const CFOCompList& shapes);
    virtual void CollectAndClearPorts(const CFOCompList& shapes, CFOCompList& ports);
    virtual void RebindLinks(const CFOCompList& shapes);
    virtual void StorePortKeys(const CFOCompList& shapes);
    // The member part of the record alone; reading appends.
    virtual void SerializeChildren(CArchive& ar);
    virtual CRect GetChildrenBoundRect() const;
    virtual int GetChildCount() const { return m_children.GetCount(); }
    virtual void AddChild(CFODrawShape* pShape);
    virtual void AddChildren(const CFOCompList& shapes);
    virtual void AddChildAtHead(CFODrawShape* pShape);
    virtual void AddChildrenAtHead(const CFOCompList& shapes);
    virtual void RemoveChild(CFODrawShape* pShape);
    virtual void RemoveChildren(const CFOCompList& shapes);
    virtual void RemoveAllChildren();

    // Members from the resource of that id and type ("CompsRes"), then the
    // port members into the port list. FALSE when the resource is missing.
    BOOL ImportChildrenFromResource(UINT nId, LPCTSTR lpszType, BOOL bAppend);
    // Members from a file, then the port members into the port list. An
    // empty file reads nothing and succeeds.
    BOOL ImportChildrenFromFile(LPCTSTR lpszPathName, BOOL bAppend);
    // The same, the ports left among the members.
    BOOL ReadChildrenFromFile(LPCTSTR lpszPathName, BOOL bAppend);

    const CFOTypedShapeObList<CFODrawShape*>& GetChildren() const { return m_children; }

protected:
    void ReadMembers(CArchive& ar);
    BOOL ReadFromFile(LPCTSTR lpszPathName, BOOL bAppend, BOOL bSeparate);

    CFOTypedShapeObList<CFODrawShape*> m_children;
};
