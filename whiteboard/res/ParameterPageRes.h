// Resource ids of the preferences sheet's "Parameter" page (the gallery
// folder).
#pragma once

#define IDD_PARAMETER 351
#define IDC_PARAM_GALLERY_LABEL 1232
#define IDC_PARAM_GALLERY 1233
#define IDC_PARAM_BROWSE 1234
