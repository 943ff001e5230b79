// The pointer program's application-services object: the program and data
// folders, the help file, the option record and its file's life, and the
// process-wide log, which it keeps in the data folder's "Log" folder.
#pragma once

#include "foundation/FAppVantor.h"
#include "pointer/app/TessalyOption.h"

class CCoreVantor : public CFAppVantor
{
public:
    CCoreVantor();
    ~CCoreVantor() override;
    CCoreVantor(const CCoreVantor&) = delete;
    CCoreVantor& operator=(const CCoreVantor&) = delete;

    // The one object, built on the first call.
    static CCoreVantor& GetInstance();

    // Folders from the program's path and the user's application-data
    // folder, then the options. FALSE only when the log settings fail.
    BOOL bInitialize() override;
    // The same with given folders; an empty appDataFolder stands for a user
    // without one, whose data then lives in the program folder.
    BOOL InitializeWith(const CString& programFolder, const CString& appDataFolder);
    // Saves the options after a completed start-up. Always TRUE.
    BOOL bUninitialize() override;
    LPCWSTR GetAppName() override;
    // Every kind of line is written; always TRUE.
    BOOL bGetAllConfigs() override;

    // The modal About box.
    void ShowAboutBox();

    CTessalyOption& GetOption() { return m_option; }
    const CString& GetHelpFile() const { return m_strHelpFile; }
    const CString& GetProgramFolder() const { return m_strProgramFolder; }
    const CString& GetDataFolder() const { return m_strDataFolder; }
    BOOL IsInitialized() const { return m_bInitialized; }

    CTessalyOption m_option;
    CString m_strHelpFile;
    CString m_strProgramFolder; // ends with a backslash
    CString m_strDataFolder;    // "pointeroption.data", "Config.ini" and "Log"
    BOOL m_bInitialized;
};
