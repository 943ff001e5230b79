// A shape assembled from members that act as one drawing: an outline with
// text labels, its own ports and the links among its members. It behaves as
// a group does, but is no group (ungrouping leaves it alone): it knows its
// labels, takes port members into its own port list, and can read its
// members from a file or a "CompsRes" resource (every tool-box item keeps
// its template shapes this way).
#pragma once

#include "engine/shapes/FOContainerShape.h"

class CFOCompositeShape : public CFOContainerShape
{
    DECLARE_SERIAL(CFOCompositeShape)
public:
    CFOCompositeShape();
    CFOCompositeShape(const CFOCompositeShape& source);

    // The ports-shape record, the member count and every member; loading
    // replaces the members.
    void Serialize(CArchive& ar) override;
    void UpdateArea(CFOArea* pArea) override;
    CFODrawShape* Copy() const override;
    CRect GetPointsBoundRect() const override;

    // A label at rc relative to the composite's top-left corner, locked,
    // owned by the member list.
    virtual CFOStaticShape* AddLabel(const CString& strName, const CString& strCaption, const RECT& rc);
    // The label when there is exactly one.
    virtual CFOStaticShape* GetLabel();
    virtual BOOL HasSingleLabel() const;
    virtual BOOL HasLabel() const;
    // TRUE with no members.
    virtual BOOL IsAllLabels() const;
    // Moves port members into the port list.
    virtual void SeparatePorts();
    // The member part of the record alone; reading appends.
    virtual void SerializeChildren(CArchive& ar);
    virtual CRect GetChildrenBoundRect() const;
    void AddChild(CFODrawShape* pShape) override;
    void AddChildren(const CFOCompList& shapes) override;
    virtual void AddChildAtHead(CFODrawShape* pShape);
    virtual void AddChildrenAtHead(const CFOCompList& shapes);

    // Members from the resource of that id and type ("CompsRes"), then the
    // port members into the port list. FALSE when the resource is missing.
    BOOL ImportChildrenFromResource(UINT nId, LPCTSTR lpszType, BOOL bAppend);
    // Members from a file, then the port members into the port list. An
    // empty file reads nothing and succeeds.
    BOOL ImportChildrenFromFile(LPCTSTR lpszPathName, BOOL bAppend);
    // The same, the ports left among the members.
    BOOL ReadChildrenFromFile(LPCTSTR lpszPathName, BOOL bAppend);

protected:
    void ReadMembers(CArchive& ar);
    BOOL ReadFromFile(LPCTSTR lpszPathName, BOOL bAppend, BOOL bSeparate);
};
