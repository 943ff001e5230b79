// The whiteboard's update check: the checker, the version texts it compares
// and the safe opening of the download page live with the foundation's
// update check, which the pointer program shares; this adds the edition.
//
// Nothing is ever downloaded and run: the information file may name a new
// version's file, but the program only opens the maker's download page in the
// browser, over HTTPS (the file's own page when it is an HTTPS address, else
// the download page of the settings).
#pragma once

#include "foundation/UpdateChecker.h"
#include "foundation/UpdateVersion.h"
#include "foundation/WebLink.h"

// The edition's name: the information file's section for this program, and
// the product the dialog names.
const wchar_t kUpdateEdition[] = L"Quorvin Pro";
