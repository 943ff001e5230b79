// A drawing tool-bar part that makes no bars, for the program's main frame
// made outside the program: the page view's tests and benchmarks measure the
// frame and its view, not the bars that float beside them.
#pragma once

#include "whiteboard/app/AppLinks.h"

class NoFloatingBars : public IDrawToolBarLink
{
public:
    HWND GetHwnd() const override { return nullptr; }
    BOOL CreateShapesBar(CWnd*, const CString&, const RECT&) override { return TRUE; }
    HWND GetShapesBarHwnd() const override { return nullptr; }
    void LoadGalleryFolders() override {}
};
