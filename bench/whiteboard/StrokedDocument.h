// A large board for the document benchmarks: a new document of many pages,
// each page holding many pen strokes of the same wavy shape, laid out in
// rows. Every benchmark that compares against another fills it alike.
#pragma once

#include "whiteboard/app/SkelvinDoc.h"

#include <windows.h>

#include <vector>

// Makes doc a new document of pages pages and calls
// addStroke(page, points, seed) strokesPerPage times on each, with the
// stroke's points and its number in the whole document; each page then
// forgets the undo steps the strokes left.
template <class AddStroke>
void FillWithStrokes(CSkelvinDoc& doc, int pages, int strokesPerPage, int pointsPerStroke, AddStroke addStroke)
{
    doc.OnNewDocument();
    CExtDataManager* manager = doc.GetManager();
    while (manager->GetPageCount() < pages)
        manager->AddNewPage(CString());
    int seed = 0;
    std::vector<POINT> pts(pointsPerStroke);
    for (POSITION pos = manager->GetPages().GetHeadPosition(); pos;) {
        CFOMultiPageModel* page = manager->GetPages().GetNext(pos);
        for (int i = 0; i < strokesPerPage; ++i, ++seed) {
            const int x = (i % 20) * 220, y = (i / 20) * 30;
            for (int k = 0; k < pointsPerStroke; ++k)
                pts[k] = {x + k * 4, y + ((k * 7 + seed) % 13) - 6};
            addStroke(page, pts, seed);
        }
        page->ClearUndoRedo();
    }
}
