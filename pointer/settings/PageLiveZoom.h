// The live-zoom page: magnifier mode, toggle hot key, zoom level, colour
// inversion and live draw together with full-screen zoom. Every control
// but the labels is off where live zoom is not available.
#pragma once

#include "pointer/settings/SettingsPage.h"

class CDlgLiveZoom : public CSettingsPage
{
public:
    CDlgLiveZoom();
    void LoadOptions() override;
    void UpdateTips();

protected:
    void InitPage() override;
    void AfterInit() override;
    int EffectIndex() const override;
    void ApplyEffectOptions() override;
    void UpdateEnableStates() override;
    BOOL OnPageCommand(UINT id, UINT code) override;
    void OnPageSlider(UINT id) override;

private:
    BOOL IsAvailable() const;
    void ShowLevel(int level);
};
