// The keystroke page: activation, fade-out time, font size and face,
// opacity and colour, and the filter dialog.
#pragma once

#include "pointer/settings/SettingsPage.h"

class CDlgKeystrokes : public CSettingsPage
{
public:
    CDlgKeystrokes();
    void LoadOptions() override;

protected:
    void InitPage() override;
    int EffectIndex() const override;
    int* ActivationOption() override;
    void ApplyEffectOptions() override;
    BOOL OnPageCommand(UINT id, UINT code) override;
};
