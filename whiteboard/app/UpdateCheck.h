// The whiteboard's update check: the one checker object, the version text it
// compares, and what the frame offers when a newer version exists.
//
// Nothing is ever downloaded and run: the information file may name a new
// version's file, but the program only opens the maker's download page in the
// browser, over HTTPS (the file's own page when it is an HTTPS address, else
// the download page of the settings).
#pragma once

#include "foundation/AutoUpdate.h"
#include "framework/String.h"

// The edition's name: the information file's section for this program, and
// the product the dialog names.
const wchar_t kUpdateEdition[] = L"Quorvin Pro";

// The program's one checker; its owner window is set when a check starts.
CAutoUpdate& TheUpdateChecker();

// "V1.2.3" from the first three numbers of the running program's product
// version ("1, 2, 3, 4"); zeros for numbers the resource lacks.
CString RunningVersionText();
// The same for a product version text.
CString VersionTextOf(const CString& productVersion);

// The page the "Update Now" button opens: upgradeLink when it is an https
// address, else downloadPage.
CString SecureDownloadPage(const CString& upgradeLink, const CString& downloadPage);

// Whether a version that a check found is offered to the user: only a newer
// one; a check the user asked for always, an automatic one only when the
// file asks to notify and the user did not skip that version.
BOOL ShouldOfferUpgrade(const CAutoUpdate& checker, BOOL manual, const CString& skippedVersion);
