// The version texts the update check compares, and the rule of which found
// version is offered to the user.
#pragma once

#include "foundation/AutoUpdate.h"
#include "framework/String.h"

// "V1.2.3" from the first three numbers of a product version text
// ("1, 2, 3, 4"); zeros for numbers the text lacks.
CString VersionTextOf(const CString& productVersion);
// The same for the running program's own product version.
CString RunningVersionText();

// Whether a version that a check found is offered to the user: only a newer
// one; a check the user asked for always, an automatic one only when the
// file asks to notify and the user did not skip that version.
BOOL ShouldOfferUpgrade(const CAutoUpdate& checker, BOOL manual, const CString& skippedVersion);
