// The hot-key record of the automation interface, to and from the
// foundation's hot key, field by field.
#pragma once

#include "TessalyIdl.h"

class CHotKey;

// The first eight fields; m_bValidKey stays as it was.
void HotkeyToRecord(const CHotKey& key, tHotkey& record);
// The same eight fields back.
void RecordToHotkey(const tHotkey& record, CHotKey& key);
