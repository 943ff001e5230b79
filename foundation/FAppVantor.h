// Application-services base of both programs: owns the dated diagnostic log.
// Each program derives one singleton that names its log and reads its logging
// settings; every guarded method writes through the process-wide object.
#pragma once

#include "framework/String.h"

// Kinds of log line; the type mask selects which are written.
enum LogType : DWORD
{
    LogFuncEntry   = 0x1,
    LogFuncReturn  = 0x2,
    LogVarChanged  = 0x4,
    LogReceiveMsg  = 0x100,
    LogSendMsg     = 0x200,
    LogPrompt      = 0x400,
    LogCallFail    = 0x10000,
    LogException   = 0x20000,
    LogFatal       = 0x40000,
    LogOtherError  = 0x80000,
};

class CFAppVantor
{
public:
    CFAppVantor();
    virtual ~CFAppVantor();

    // Start-up: TRUE when the subclass's settings could be read. Overrides
    // call this first, then do the program's own start-up.
    virtual BOOL bInitialize();
    // Exit hook; overrides call this first, then save their state.
    virtual BOOL bUninitialize();
    // The program's log name, which begins every log file name.
    virtual LPCWSTR GetAppName() = 0;
    // Fills the run flag, type mask, message-box flag and enabled flag.
    virtual BOOL bGetAllConfigs() = 0;

    // Writes one line when logging is enabled and the type is in the mask.
    // Every text is optional (null); line is -1 for none. Returns 0 only when
    // the log folder could not be created, else 1.
    int Log(DWORD type, LPCWSTR value, LPCWSTR className, LPCWSTR methodName,
            LPCWSTR fileName = nullptr, int line = -1, LPCWSTR extra = nullptr);
    // Appends the time and the text as one line to today's file.
    int WriteLogLine(LPCWSTR text);

    CString m_strBaseFolder;   // the log lives in m_strBaseFolder + "\Log"
    int m_nRunMode;            // kept for the subclass
    DWORD m_dwLogMask;         // LogType bits that are written
    int m_nPopupMsgbox;        // kept for the subclass
    int m_nLogEnabled;         // nothing is written while 0
};

// The process-wide log object: the last one constructed, null when none
// lives. Callers test it before use.
extern CFAppVantor* g_pAppVantor;
