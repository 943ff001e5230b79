// Resource identifiers of the engine's own resources (EngineRes.rc), linked
// into every program and test that uses the engine.
#pragma once

// Textures 0-23 are 28000-28023 (128 x 128), textures 24-28 are 28079-28083
// (128 x 128) and texture 29 is 28084 (42 x 42); all 256 colours.
#define IDB_FO_TEXTURE_FIRST 28000
#define IDB_FO_TEXTURE_LAST_OF_FIRST_RUN 28023
#define IDB_FO_TEXTURE_SECOND_RUN 28079
#define IDB_FO_EXTRA 28037
// Forty 20 x 20 pictures side by side, picture i showing line end i; white
// is transparent.
#define IDB_FO_LINE_ENDS 28072
// Eight 90 x 90 pictures side by side, picture i showing bullet type i on
// three text lines; cyan is transparent.
#define IDB_FO_BULLETS 28071

#define IDS_FO_DEFAULT_TITLE 28187
#define IDS_FO_TOOLBOX_ITEM_TEXT 28389

// The shapes' mouse cursors, cursor kinds 1-4 (kind 0 is the system arrow);
// 32 x 32 colour, rendered by tools/pictures/make_pictures.py.
#define IDC_FO_GRAB_HAND 28356
#define IDC_FO_THIN_CROSS 28251
#define IDC_FO_POINT_HAND 28354
#define IDC_FO_ROTATE 28303

#define IDS_FO_NO_CUSTOM_PROPERTY 28156
// The texts of the printed header and footer.
#define IDS_FO_PAGE 28090
#define IDS_FO_FILE 28091
#define IDS_FO_FILE_EXT 28092
#define IDS_FO_FILE_NAME_EXT 28093
#define IDS_FO_TOTAL 28185
// What the print commands say when there is no printer, or when the
// printer refused the job.
#define IDS_FO_NO_PRINTER_TO_PRINT 28429
#define IDS_FO_PRINT_FAILED 28430
// The print preview's buttons.
#define IDS_FO_PREVIEW_PRINT 28431
#define IDS_FO_PREVIEW_NEXT 28432
#define IDS_FO_PREVIEW_PREV 28433
#define IDS_FO_PREVIEW_ONE_PAGE 28434
#define IDS_FO_PREVIEW_TWO_PAGES 28435
#define IDS_FO_PREVIEW_ZOOM_IN 28436
#define IDS_FO_PREVIEW_ZOOM_OUT 28437
#define IDS_FO_PREVIEW_CLOSE 28438
#define IDS_FO_PREVIEW_PAGE 28439

// The page navigator's title (not drawn by the engine's navigator).
#define IDS_FO_NAV_TITLE 28088
// The engine's context menus: pop-up 0 the editing view's, 1 "Format",
// 2 "Page" (the page navigator's commands), 3 "HF" (the header and footer
// field codes), 4 "Zoom".
#define IDR_FO_CONTEXT_MENU 28046

// The rename dialog: its label and the edit box of the new name.
#define IDD_FO_RENAME 28045
#define IDC_FO_RENAME_LABEL 29015
#define IDC_FO_RENAME_EDIT 28267

// The pickers' texts.
#define IDS_FO_CUSTOM 28087
#define IDS_FO_NONE 28398
#define IDS_FO_MORE_COLORS 28086
// "None" of the brush-type samples.
#define IDS_FO_BRUSH_NONE 28397

// The custom line-width dialog: the width's edit box and its up-down control.
#define IDD_FO_LINE_WIDTH 28031
#define IDC_FO_LINE_WIDTH_EDIT 28276
#define IDC_FO_LINE_WIDTH_SPIN 28277

// The Image dialog (a picture shape's transparency) and its eyedropper,
// drawn by make_eyedropper.py.
#define IDD_FO_IMAGE_FILL 28077
#define IDC_FO_IMAGE_TRANSPARENT 28323
#define IDC_FO_IMAGE_COLOR 28219
#define IDC_FO_IMAGE_DROPPER 28221
#define IDI_FO_EYEDROPPER 28422
#define IDI_FO_PICKING 28423
#define IDC_FO_EYEDROPPER 28217

// The colour dialog ("More Colors"): the place of the honeycomb, the RGB and
// hexadecimal texts, the system colour dialog's button, the eyedropper and
// the new / current sample.
#define IDD_FO_COLOR 28029
#define IDC_FO_COLOR_PLACE 28351
#define IDC_FO_COLOR_RGB 28218
#define IDC_FO_COLOR_HEX 28222
#define IDC_FO_COLOR_CUSTOM 28219
#define IDC_FO_COLOR_DROPPER 28221
#define IDC_FO_COLOR_SAMPLE 28220
#define IDC_FO_COLOR_HONEYCOMB 4232
