// The page view's side of the page it shows: attaching a page, the first
// update and a resize of the view, and every notification of the page. An
// action's change becomes the view's new selection and the one area it
// repaints (CFOModelChange works that out without a window).
#pragma once

#include "framework/Geometry.h"

class CFOCompList;
class CFODataModel;
class CFODrawShape;
class CFODrawView;
class CObject;

class CFOModelChangeHandler
{
public:
    explicit CFOModelChangeHandler(CFODrawView& view);
    CFOModelChangeHandler(const CFOModelChangeHandler&) = delete;
    CFOModelChangeHandler& operator=(const CFOModelChangeHandler&) = delete;

    // Whether the page is in design mode: the form's setting, TRUE for a
    // page without form properties, FALSE without a page.
    static BOOL IsDesignPage(CFODataModel* pModel);

    // Observes the page and shows it; a null page is ignored.
    void SetModel(CFODataModel* pModel);
    // Stops observing the page and detaches its window controls.
    void Detach();
    void OnInitialUpdate();
    // The back buffer sized to the window (never below the last size) and
    // rendered, or held whole while repaints are held.
    void OnModelResized();
    int OnModelNotify(CObject* pSender, int nHint, CObject* pParam);
    void UpdateFromAction(CObject* pParam);
    // The primary shape of the selection, chosen as the first selected shape
    // when none is; the shape only when it was chosen now.
    CFODrawShape* EnsurePrimarySelection();
    CFODrawShape* GetPrimarySelection() const;
    CRect GetShapesBounds(const CFOCompList& shapes) const;
    // Page changes that repainted something, so an undo or redo whose
    // actions said nothing still repaints the view.
    int GetChangesShown() const { return m_nChangesShown; }

private:
    // The form's size handle shows only while nothing is selected.
    void InvalidateFormTail(BOOL bWasEmpty);

    CFODrawView& m_view;
    int m_nChangesShown = 0;
};
