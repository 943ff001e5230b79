// Resource identifiers of the "New Version Available!" dialog, shared by the
// dialog class and the programs' resource scripts (plain defines for windres).
#pragma once

#define IDD_UPGRADE               4465
#define IDC_UPGRADE_PICTURE       4470
#define IDC_UPGRADE_STATUS        4474
#define IDC_UPGRADE_SEPARATOR_TOP 1016
#define IDC_UPGRADE_HEADLINE      1019
#define IDC_UPGRADE_DESCRIPTION   1020
#define IDC_UPGRADE_LINK          1014
#define IDC_UPGRADE_HISTORY       1018
#define IDC_UPGRADE_SEPARATOR     1017
#define IDC_UPGRADE_SKIP          4466
#define IDC_UPGRADE_NOW           1015
#define IDC_UPGRADE_CLOSE         1013
