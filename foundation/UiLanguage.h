// The user-interface language. Every user-visible text can come from a
// language file (an INI file "*.lng" in the "Language" folder beside the
// program) chosen once at start-up in "Config.ini"; a text the file lacks
// falls back to the program's own English resources, so a partial
// translation is valid. Free functions over process-wide state.
#pragma once

#include "framework/String.h"

// Chooses the language file. folderName and extension replace "Language" and
// ".lng" when given; "Config.ini" lies in configFolder when given, else in
// the language folder. The language comes from [Main] "Language" of
// "Config.ini" (the user's default language when missing) and selects the
// first file whose [Language] "Language" equals it. Returns that language
// identifier, 0 when the built-in language stays.
UINT LangInitialize(UINT firstMenuId, UINT lastMenuId, LPCWSTR folderName = nullptr,
                    LPCWSTR extension = nullptr, LPCWSTR configFolder = nullptr);

// Records the language in "Config.ini" and builds the font that translated
// dialog controls receive from the selected file's [Language] "FontName" and
// "FontSize".
void LangSelect(UINT languageId);

// String resource id in the selected language ([String] "id"), else the
// program's own; "\n" written as two characters becomes a line break.
CString LangLoadString(UINT id);

// [Text] value of key, else defaultText. The Ex form also turns "~" and "\n"
// into line breaks and "\t" into a tab, and drops everything from a "`" on.
CString LangGetText(LPCWSTR key, LPCWSTR defaultText);
CString LangGetTextEx(LPCWSTR key, LPCWSTR defaultText);

// Whether text can stand in for builtIn as a printf-style format: both hold
// the same conversions in the same order (length modifier and letter alike;
// flags, width and precision digits may differ; "%%" is a percent sign and
// counts for nothing). A "%n", a "*" width or precision, an argument
// position, an unknown conversion or a lone "%" at the end never fits. A
// language file is outside input: a text that fits nowhere would make the
// formatting read arguments the caller never passed.
bool LangFormatFits(LPCWSTR text, LPCWSTR builtIn);

// LangGetText, LangGetTextEx and LangLoadString for a text that is used as a
// format: the language file's text only when it fits builtIn, else builtIn
// (logged once per key).
CString LangGetFormat(LPCWSTR key, LPCWSTR builtIn);
CString LangGetFormatEx(LPCWSTR key, LPCWSTR builtIn);
CString LangLoadFormat(UINT id, LPCWSTR builtIn);

// The raw value of key in section (both numbers), empty when there is none.
CString LangReadValue(UINT section, UINT key);

// Translates a dialog's caption (key "0") and the texts of all its
// descendants (key = control identifier) from the section named by the
// dialog's resource identifier, and gives them the language font. Edit,
// combo and list boxes keep their texts. Nothing without a language file.
// The LPCWSTR form takes a section name, or an identifier made with
// MAKEINTRESOURCE.
void LangLocalizeDialog(HWND dialog, UINT sectionId);
void LangLocalizeDialog(HWND dialog, LPCWSTR section);

// Translates a menu and its pop-ups from the section named by the menu's
// resource identifier: command items by key = command identifier, pop-up
// items by key = their parent's key, "|" and their position ("|2", "|2|0").
void LangLocalizeMenu(HMENU menu, UINT sectionId);
void LangLocalizeMenu(HMENU menu, LPCWSTR section);

// The font translated controls receive, null when the file names none.
HFONT LangGetFont();
