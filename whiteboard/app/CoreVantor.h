// The whiteboard program's application-services object: its log name and
// logging settings from the registry, the options, the program and data
// folders, the Tablet PC flag and the one balloon tip shown at a time.
#pragma once

#include "foundation/FAppVantor.h"
#include "whiteboard/app/SkelvinOption.h"

// Balloon kinds.
enum BalloonKind
{
    BalloonDeskBarHidden = 0,
    BalloonScreenDrawingKeys = 4,
};

class CCoreVantor : public CFAppVantor
{
public:
    CCoreVantor();
    ~CCoreVantor() override;
    CCoreVantor(const CCoreVantor&) = delete;
    CCoreVantor& operator=(const CCoreVantor&) = delete;

    // The program's one object, made on the first call.
    static CCoreVantor& GetInstance();

    // The log settings, the folders (from the executable's), the Tablet PC
    // flag and the options. FALSE only when the log settings fail.
    BOOL bInitialize() override;
    // The same with a given program folder (trailing backslash).
    BOOL InitializeIn(const CString& programFolder);
    // Updates the usage counter and saves the options.
    BOOL ExitStep();
    LPCWSTR GetAppName() override;
    // Log everything unless the machine's settings say otherwise; always TRUE.
    BOOL bGetAllConfigs() override;

    // A balloon of a kind at a screen point; forced skips the once-a-run
    // test. Replaces any balloon on show.
    void ShowBalloon(int kind, int x, int y, BOOL forced, HWND parent, UINT timeout);
    // The icon resource (0: the system's information icon), title and text.
    void GetBalloonContent(int kind, UINT& icon, CString& title, CString& text);
    // The About box, modal.
    void ShowAboutBox();
    // The maker's addresses from the machine's settings: the string values
    // "UpdateAddress" (the update information file) and "WebPage" (the
    // product's web page, also the download page) of HKLM\SOFTWARE\Quorvin.
    // Only web addresses are taken; anything else keeps the built-in one.
    void ReadWebSettings();

    CSkelvinOption m_option;
    CString m_strHelpFile;
    CString m_strProgramFolder; // with a trailing backslash
    CString m_strDataFolder;    // "AppOption.data" and "Default.qvx" live here
    CString m_strUpdateAddress;
    CString m_strWebPage;
    int m_nTabletPC;

private:
    CRITICAL_SECTION m_balloonLock;
};

// 1 when the process runs under WOW64.
int IsWow64();
