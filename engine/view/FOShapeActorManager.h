// The outlines the view drags instead of the shapes themselves. While a
// drag lasts the real shapes stay as they are; every shape being tracked
// gets an actor whose track points follow the pointer, and the outlines are
// drawn with an inverting pen, so drawing the same outline twice takes it
// off the screen again. The pending list is what is on the screen now.
#pragma once

#include "engine/base/FOCompList.h"
#include "framework/Array.h"
#include "framework/Geometry.h"
#include "framework/Object.h"

class CDC;
class CFODrawShape;
class CFOShapeActor;

class CFOShapeActorManager : public CObject
{
    DECLARE_DYNCREATE(CFOShapeActorManager)
public:
    CFOShapeActorManager();
    ~CFOShapeActorManager() override;
    CFOShapeActorManager(const CFOShapeActorManager&) = delete;
    CFOShapeActorManager& operator=(const CFOShapeActorManager&) = delete;

    // Tracking outlines are never stored.
    void Serialize(CArchive& ar) override { (void)ar; }

    // One actor per shape of the list (null entries skipped); the bounds
    // become the union of the shapes' normalised rectangles.
    virtual void SetShapes(const CFOCompList& shapes);
    // The point of the bounds named by the reference handle (0-7 clockwise
    // from the top-left, anything else the centre); one port: its centre.
    virtual void GetReferencePoint(CPoint& pt);
    virtual void Clear();

    virtual void Offset(CDC* pDC, int dx, int dy, int ex, int ey);
    virtual void Scale(CDC* pDC, int dx, int dy, double sx, double sy, int nHandle);
    virtual void Rotate(CDC* pDC, int nAngle, int dx, int dy);
    virtual void ResizeByHandle(CDC* pDC, int x, int y, int nHandle, int dx, int dy);
    virtual void MovePoint(CDC* pDC, int ox, int oy, int nIndex, int dx, int dy, int f1, int f2);
    virtual void MoveAnchor(CDC* pDC, int ox, int oy, int dx, int dy, int f1, int f2);
    virtual void MoveExtAnchor(CDC* pDC, int ox, int oy, int dx, int dy, int f1, int f2);
    virtual void MoveThirdAnchor(CDC* pDC, int ox, int oy, int dx, int dy, int f1, int f2);
    virtual void MoveFourAnchor(CDC* pDC, int ox, int oy, int dx, int dy, int f1, int f2);
    virtual void MoveFiveAnchor(CDC* pDC, int ox, int oy, int dx, int dy, int f1, int f2);
    virtual void MoveLinkPoint(CDC* pDC, int ox, int oy, int nIndex, int dx, int dy, int f1, int f2);

    virtual void DrawPendingAll(CDC* pDC, int ox, int oy, int f1, int f2);
    virtual void DrawPendingOffset(CDC* pDC, int ox, int oy, int f1, int f2);
    virtual void DrawPendingLinkOffset(CDC* pDC, int ox, int oy, int f1, int f2);
    virtual void DrawPending(CDC* pDC);
    virtual void DrawPendingFrames(CDC* pDC);
    // Draws what is on the screen once more (which erases it) and forgets it.
    virtual void DrawAndForget(CDC* pDC);
    virtual void DrawFramesAndForget(CDC* pDC);
    virtual void SetSecondShapes(const CFOCompList& shapes);

    void ResetActors();
    BOOL AllActorsArePorts() const;
    // The actors' track bounds, united and normalised; empty without actors.
    CRect GetTrackBounds() const;
    // Every actor's outline as it stands, drawn and made pending (the start
    // of a drag shows the shapes' own outlines).
    void DrawAllUnchanged(CDC* pDC);

    int GetActorCount() const { return m_nActorCount; }
    int GetSecondActorCount() const { return m_nSecondCount; }
    CFOShapeActor* GetActor(int i) const { return i >= 0 && i < m_nActorCount ? m_actors[i] : nullptr; }
    int GetPendingCount() const { return static_cast<int>(m_pending.GetSize()); }
    const CRect& GetBounds() const { return m_rcBounds; }
    int GetReferenceHandle() const { return m_nRefHandle; }
    void SetReferenceHandle(int n) { m_nRefHandle = n; }

protected:
    void DeleteActors(CArray<CFOShapeActor*>& actors);
    void BuildActors(CArray<CFOShapeActor*>& actors, const CFOCompList& shapes);
    void AddPending(CFOShapeActor* pActor);
    typedef BOOL (*AnchorFn)(CFODrawShape* pShape, int dx, int dy);
    void MoveAnchorBy(CDC* pDC, AnchorFn fn, int dx, int dy);

    CArray<CFOShapeActor*> m_actors;
    int m_nSecondCount;
    int m_nActorCount;
    CArray<CFOShapeActor*> m_second;
    CRect m_rcBounds;
    int m_nRefHandle;
    CArray<CFOShapeActor*> m_pending;
};
