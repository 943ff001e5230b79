/*
 * Copies a hot key to and from the automation record by plain assignment. Neither direction
 * registers or unregisters anything with Windows, so a caller that changes a key in use does that
 * itself.
 */
#include "pointer/app/HotkeyRecord.h"

#include "foundation/HotKey.h"

void HotkeyToRecord(const CHotKey& key, tHotkey& record)
{
    // The flags narrow to one byte: 1 arrives as 1, while 256 would arrive as 0.
    record.m_bIsActive = static_cast<char>(key.m_nEnabled);
    record.m_bControl = static_cast<char>(key.m_nCtrl);
    record.m_bShift = static_cast<char>(key.m_nShift);
    record.m_bAlt = static_cast<char>(key.m_nAlt);
    record.m_bWin = static_cast<char>(key.m_nWin);
    record.m_nVirtualCode = static_cast<unsigned long>(key.m_nVirtualKey);
    record.m_bIsExtendedKey = static_cast<char>(key.m_nExtended);
    record.m_bRegisterSuc = static_cast<char>(key.m_nRegistered);
}

void RecordToHotkey(const tHotkey& record, CHotKey& key)
{
    key.m_nEnabled = record.m_bIsActive;
    key.m_nCtrl = record.m_bControl;
    key.m_nShift = record.m_bShift;
    key.m_nAlt = record.m_bAlt;
    key.m_nWin = record.m_bWin;
    key.m_nVirtualKey = static_cast<int>(record.m_nVirtualCode);
    key.m_nExtended = record.m_bIsExtendedKey;
    key.m_nRegistered = record.m_bRegisterSuc;
}
