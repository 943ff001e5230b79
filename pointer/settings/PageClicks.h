// The mouse-click page: activation, ring radius, the two click colours,
// the expanding animation and its duration, and the click sound.
#pragma once

#include "pointer/settings/SettingsPage.h"

class CDlgDrawClicks : public CSettingsPage
{
public:
    CDlgDrawClicks();
    void LoadOptions() override;

protected:
    void InitPage() override;
    int EffectIndex() const override;
    int* ActivationOption() override;
    void ApplyEffectOptions() override;
    BOOL OnPageCommand(UINT id, UINT code) override;

private:
    void OnDurationChanged();
    void OnBrowse();
};
