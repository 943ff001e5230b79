// The live-draw page: activation, toggle and clear hot keys, pen size,
// opacity and colour, and the tips line naming the keys that pick the
// drawing mode; and the dialog that assigns those keys.
#pragma once

#include "framework/Dialog.h"
#include "pointer/settings/SettingsPage.h"

class CDlgScreenDraw : public CSettingsPage
{
public:
    CDlgScreenDraw();
    void LoadOptions() override;
    void UpdateTips();

    // "Ctrl + Shift": the first two keys of the set, in the order Ctrl,
    // Shift, Alt, Windows; empty for an empty set.
    static CString ModifierComboName(int modifiers);

protected:
    void InitPage() override;
    void AfterInit() override;
    int EffectIndex() const override;
    int* ActivationOption() override;
    void ApplyEffectOptions() override;
    BOOL OnPageCommand(UINT id, UINT code) override;
};

class CDlgAdvLiveDraw : public CDialog
{
public:
    CDlgAdvLiveDraw();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
