// The pictures of the desk bar's tips that no tab shows (the tabs' own
// pictures serve their tips too).
#pragma once

#define IDB_TIP_KEYS 332
#define IDB_TIP_DRAW 333
#define IDB_TIP_SPOTLIGHT 307
#define IDB_TIP_CURTAIN 306
#define IDB_TIP_MAGNIFIER 305
#define IDB_TIP_ZOOM 308
#define IDB_TIP_MONITORS 210
#define IDB_TIP_INTRODUCTION 274
