// The program's five effects, as the main window owns them.
#pragma once

#include "pointer/effects/KeystrokeDisplay.h"
#include "pointer/effects/LiveDraw.h"
#include "pointer/effects/LiveZoom.h"
#include "pointer/effects/MouseClickEffect.h"
#include "pointer/effects/PointerHighlight.h"

class CTessalyEffects
{
public:
    CPointerImplement m_pointer;
    CDrawClicksImplement m_clicks;
    CKeystrokesImplement m_keystrokes;
    CScreenDrawImplement m_liveDraw;
    CLiveZoomImplement m_liveZoom;
};
