// What a saved profile holds: the pen strokes on one of its pages.
#pragma once

#include "engine/lines/FOFreeLineShape.h"
#include "whiteboard/app/SkelvinDoc.h"

// Free lines on the page, 0 for a page the profile lacks, -1 for a profile
// that does not open.
inline int StrokesOnPage(const CString& profile, int pageId = 1001)
{
    CSkelvinDoc doc;
    if (!doc.OnOpenDocument(profile))
        return -1;
    CFOMultiPageModel* page = doc.GetManager()->FindPageById(pageId);
    int strokes = 0;
    for (POSITION pos = page ? page->GetShapes().GetHeadPosition() : nullptr; pos;)
        if (dynamic_cast<CFOFreeLineShape*>(page->GetShapes().GetNext(pos)))
            ++strokes;
    return strokes;
}
