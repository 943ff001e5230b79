// The whiteboard's one view: the engine's multi-page view over the document's
// pages, with the presentation tool's display modes and drawing tools.
#pragma once

#include "engine/view/FOMultiPageView.h"

class CSkelvinView : public CFOMultiPageView
{
    DECLARE_DYNCREATE(CSkelvinView)
public:
    CSkelvinView();
    ~CSkelvinView() override;
};
