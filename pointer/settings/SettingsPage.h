// What every settings page of the pointer program shares: it is a child of
// the main window's page area; each control writes its option at once and
// asks the main window to hand the effect its options; sliders paired with
// number edits, colour wells, the Activate button, the activation-mode
// radio buttons and hot-key capture in edits work the same on every page.
#pragma once

#include "foundation/DlgItemResizer.h"
#include "foundation/HotKey.h"
#include "foundation/SkinDialog.h"
#include "pointer/settings/ColorSwatch.h"
#include "pointer/settings/SettingsPageLink.h"

#include <functional>
#include <memory>
#include <vector>

class CTessalyOption;

class CSettingsPage : public CSkinDialog, public ISettingsPageLink
{
public:
    CSettingsPage(UINT templateId, DWORD helpContext);

    // A child of parent over area (parent's client coordinates), hidden.
    BOOL CreatePage(CWnd* parent, const CRect& area);

    HWND GetPageWindow() override { return m_hWnd; }
    void UpdateActivateButtons() override;

    BOOL IsInitialized() const { return m_bInitialized; }

    // Builds a key from the modifiers held now and the key message, as the
    // hot-key edits capture it: enabled unless it is Delete, Backspace,
    // Space or Esc without a modifier. FALSE for a modifier key alone.
    static BOOL CaptureKey(UINT vk, LPARAM keyData, CHotKey& key);
    // Makes edit capture keys: each captured key goes to onKey, and the
    // edit never types the characters of its keys.
    typedef std::function<void(HWND edit, const CHotKey& key)> KeyCapturedFn;
    static void CaptureKeysIn(HWND edit, KeyCapturedFn onKey);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override {}
    void OnCancel() override {}

    // The page's own steps between the skin looks and LoadOptions.
    virtual void InitPage() {}
    // After the initialised flag is set.
    virtual void AfterInit() { UpdateEnableStates(); }
    // The effect the page's Activate button and activation mode are about;
    // -1 for none.
    virtual int EffectIndex() const { return -1; }
    // The option that says whether the effect runs on its own (null: the
    // page has no activation mode).
    virtual int* ActivationOption() { return nullptr; }
    virtual void ApplyEffectOptions() {}
    virtual void UpdateEnableStates();
    // A command of the page's own; TRUE when handled.
    virtual BOOL OnPageCommand(UINT id, UINT code) { (void)id; (void)code; return FALSE; }
    // A slider of the page's own was released.
    virtual void OnPageSlider(UINT id) { (void)id; }
    // A captured key in a hot-key edit: by default it takes effect at once.
    virtual void OnHotKeyCaptured(int editId, int hotKeyId, const CHotKey& key);

    // Registration of the shared controls, in InitPage.
    void AddHotKeyEdit(int editId, int hotKeyId);
    void AddSlider(int sliderId, int editId, int* option, int minimum, int maximum);
    void AddColourWell(int id, int* colour);
    void AddCheck(int id, int* option);

    // LoadOptions' shared part: hot-key texts, sliders, edits, checks,
    // wells and the activation radio buttons.
    void LoadSharedControls();

    // Toggles the page's effect through the main window.
    void ToggleEffect();
    BOOL IsEffectOn() const;
    void SetActivateText(int id, BOOL on);

    static CTessalyOption& Option();

    BOOL m_bInitialized;
    BOOL m_bFilling;
    DWORD m_nHelpContext;
    CDlgItemResizer m_resizer;

private:
    struct Slider
    {
        int sliderId;
        int editId;
        int* option;
    };
    struct Well
    {
        int id;
        int* colour;
        std::unique_ptr<CPictureCtrl> swatch;
    };
    struct Check
    {
        int id;
        int* option;
    };
    struct HotKeyEdit
    {
        int editId;
        int hotKeyId;
    };

    static LRESULT CALLBACK CaptureEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR data);
    void OnSliderReleased(int sliderId);
    void OnPairedEditChanged(const Slider& slider);
    void OnWellClicked(const Well& well);
    void OnActivationChosen();
    void OpenHelp();

    std::vector<Slider> m_sliders;
    std::vector<Well> m_wells;
    std::vector<Check> m_checks;
    std::vector<HotKeyEdit> m_hotKeyEdits;
};

// Creates the five pages as children of the main window's page area and
// registers them with it; the main window deletes nothing of them, they
// live until the program ends.
void CreateSettingsPages(class CTessalyMain* main, HWND pageFrame);
void DestroySettingsPages();
