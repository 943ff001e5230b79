// The program's main window with a recording stand-in for every effect, the
// live zoom's last: what the main window and settings page tests drive.
#pragma once

#include "RecordingEffect.h"
#include "pointer/app/TessalyMain.h"

#include <memory>
#include <vector>

// Fills effects with the stand-ins (they stay the caller's, as does the
// window) and answers a main window that uses them, not yet created.
inline CTessalyMain* NewRecordingMain(std::vector<std::unique_ptr<RecordingEffect>>& effects,
                                      std::vector<EffectCall>* log)
{
    for (int i = 0; i < EffectCount; ++i)
        effects.emplace_back(new RecordingEffect(i, log));
    CTessalyMain* main = new CTessalyMain;
    for (int i = 0; i < EffectLiveZoom; ++i)
        main->SetEffect(i, effects[i].get());
    main->SetLiveZoomEffect(effects[EffectLiveZoom].get());
    return main;
}
