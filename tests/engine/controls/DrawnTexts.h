// The texts a drawing writes (not the fills recorded as empty texts), read back from an enhanced metafile recorded
// while it draws: each text output with its reference point, in drawing
// order. Lets a test tell what a shape wrote (and where) without depending
// on how the font's glyphs look.
#pragma once

#include "framework/MetaFileDC.h"

#include <functional>
#include <string>
#include <vector>

struct DrawnText
{
    std::wstring text;
    int x, y;
};

inline std::vector<DrawnText> TextsDrawn(const std::function<void(CDC*)>& draw)
{
    CMetaFileDC dc;
    if (!dc.CreateEnhanced(nullptr, nullptr, nullptr, nullptr))
        return {};
    draw(&dc);
    HENHMETAFILE hEmf = dc.CloseEnhanced();
    std::vector<DrawnText> texts;
    ::EnumEnhMetaFile(
        nullptr, hEmf,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam) -> int {
            // Solid fills are recorded as text outputs without characters.
            const EMREXTTEXTOUTW* pText = reinterpret_cast<const EMREXTTEXTOUTW*>(pRecord);
            if (pRecord->iType == EMR_EXTTEXTOUTW && pText->emrtext.nChars > 0)
            {
                const wchar_t* chars =
                    reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(pRecord) + pText->emrtext.offString);
                reinterpret_cast<std::vector<DrawnText>*>(lParam)->push_back(
                    {std::wstring(chars, pText->emrtext.nChars), pText->emrtext.ptlReference.x,
                     pText->emrtext.ptlReference.y});
            }
            return 1;
        },
        &texts, nullptr);
    ::DeleteEnhMetaFile(hEmf);
    return texts;
}

// The first text drawn with exactly these characters, or null.
inline const DrawnText* FindText(const std::vector<DrawnText>& texts, const std::wstring& text)
{
    for (const DrawnText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}
