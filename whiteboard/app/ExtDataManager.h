// The document's page list: the engine's page manager making whiteboard
// pages (white, sized to the working monitor) and copying a page into a new
// whiteboard page.
#pragma once

#include "engine/model/FOMultiPageModelManager.h"
#include "whiteboard/app/ExtDataModel.h"

struct IInkOverlay;

class CExtDataManager : public CFOMultiPageModelManager
{
    DECLARE_SERIAL(CExtDataManager)
public:
    CExtDataManager() = default;

    // The engine's switch, then the new page's ink goes to the ink layer
    // (which keeps collecting if it was).
    void SetCurrentModel(CFOMultiPageModel* pPage) override;
    // The page view's ink layer while it has one; not counted.
    void SetInkOverlay(IInkOverlay* pOverlay) { m_pInkOverlay = pOverlay; }
    IInkOverlay* GetInkOverlay() const { return m_pInkOverlay; }

    // The page count and every page as an archived whiteboard page; a list
    // that fails to read throws and leaves the list as it was.
    void Serialize(CArchive& ar) override;
    CFOMultiPageModel* CreatePageModel() override;
    // A white page of the working monitor's size without margin lines, not
    // yet in the list.
    virtual CExtDataModel* NewPage();
    // A copy of the source (its shapes, background mode and path, ink) as a
    // new white page at the end of the list, with a new identifier and the
    // caption (a numbered default one when empty).
    virtual CExtDataModel* AddBoardPage(CExtDataModel* pSource, const CString& strCaption);
    // A default caption ("Page" and a number) counts as the frame's page box
    // does, the screen page being 0: a page appended to the list is named by
    // the number the box shows for it (or the next one free).
    CString MakeUniqueCaption(const CString& strBase, BOOL bForceNumber) override;

private:
    static void MakeWhiteboard(CExtDataModel* pPage);

    IInkOverlay* m_pInkOverlay = nullptr;
};
