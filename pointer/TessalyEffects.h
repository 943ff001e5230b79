// The program's five effects, as the main window owns them.
#pragma once

#include "pointer/KeystrokeDisplay.h"
#include "pointer/LiveDraw.h"
#include "pointer/LiveZoom.h"
#include "pointer/MouseClickEffect.h"
#include "pointer/PointerHighlight.h"

class CTessalyEffects
{
public:
    CPointerImplement m_pointer;
    CDrawClicksImplement m_clicks;
    CKeystrokesImplement m_keystrokes;
    CScreenDrawImplement m_liveDraw;
    CLiveZoomImplement m_liveZoom;
};
