// The real Quorvin's screen capture: the picture lands on a new board page
// through the page's undoable add, so Undo takes it off again; read back
// from the profile the program saves.
#include "QuorvinProcess.h"
#include "StartedQuorvin.h"

#include "engine/shapes/FOImageShape.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const UINT kWhiteboard = 34069;
const UINT kCaptureScreen = 34075;
const UINT kUndo = 57643;

// Picture shapes on every page of a saved profile; -1 when it does not open.
int PicturesInProfile(const CString& profile)
{
    CSkelvinDoc doc;
    if (!doc.OnOpenDocument(profile))
        return -1;
    int pictures = 0;
    for (int id = 1000; id < 1100; ++id) {
        CFOMultiPageModel* page = doc.GetManager()->FindPageById(id);
        for (POSITION pos = page ? page->GetShapes().GetHeadPosition() : nullptr; pos;)
            if (dynamic_cast<CFOImageShape*>(page->GetShapes().GetNext(pos)))
                ++pictures;
    }
    return pictures;
}

// Page ids and shape counts, for a failure's message.
std::string Pages(const CString& profile)
{
    CSkelvinDoc doc;
    if (!doc.OnOpenDocument(profile))
        return "does not open";
    std::string text;
    for (int id = 1000; id < 1100; ++id)
        if (CFOMultiPageModel* page = doc.GetManager()->FindPageById(id))
            text += std::to_string(id) + ":" + std::to_string(page->GetShapes().GetCount()) + " ";
    return text;
}

} // namespace

using QuorvinCapture = StartedQuorvin;

TEST_F(QuorvinCapture, AScreenCaptureIsAddedToANewPageAsAStepThatUndoTakesBack)
{
    const CString profile = Profile();

    // The capture lands on a new page after the one on show: a board page.
    ::PostMessageW(frame, WM_COMMAND, kWhiteboard, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(frame) != FALSE; })) << "no whiteboard";
    // The capture hides the tool bars and lets the screen settle first, so a
    // save asked for at once may come before it: save until it shows.
    ::PostMessageW(frame, WM_COMMAND, kCaptureScreen, 0);
    EXPECT_TRUE(WaitUntil(
        [&] { return QuorvinProcess::SaveProfile(frame, profile) && PicturesInProfile(profile) == 1; }, 20000))
        << "the capture is not on a page: " << Pages(profile);

    ::PostMessageW(frame, WM_COMMAND, kUndo, 0);
    EXPECT_TRUE(WaitUntil(
        [&] { return QuorvinProcess::SaveProfile(frame, profile) && PicturesInProfile(profile) == 0; }, 20000))
        << "Undo left the capture: " << Pages(profile);
}
