/*
 * Turns a shape's type number into its default name and caption, and finds numbered variants that
 * the model's shapes do not use yet. The type is looked up in a fixed table, its format string
 * comes from the program's resources or from the table's fallback, and the trailing number is cut
 * off to leave the base name. The unique variants then count up from 1 against the shapes in the
 * model. All models share one static cache of these texts.
 */
#include "engine/model/FODataModel.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "framework/ResourceHandle.h"

#include <map>

namespace {
struct TypeName
{
    int nType;
    UINT nStringId;
    LPCWSTR format; // used when the program's resources lack the string
};

// Searched by type, so gaps such as 25 or 31 end at kCustomName. Types 22, 33 and 35 share a
// string id and so a base name; as uniqueness goes by text, they also share one run of numbers.
const TypeName kTypeNames[] = {
    {1, 28094, L"StaticRect%u"},    {2, 28095, L"Static%u"},        {3, 28096, L"EditBox%u"},
    {4, 28097, L"Frame%u"},         {5, 28098, L"Button%u"},        {6, 28099, L"CheckBox%u"},
    {7, 28100, L"Radio%u"},         {8, 28101, L"ComboBox%u"},      {9, 28102, L"ListBox%u"},
    {10, 28103, L"HScrollBar%u"},   {11, 28104, L"VScrollBar%u"},   {12, 28105, L"SpinEditBox%u"},
    {13, 28106, L"ProgressCtrl%u"}, {14, 28107, L"SliderCtrl%u"},   {15, 28108, L"ListCtrl%u"},
    {16, 28109, L"TabCtrl%u"},      {17, 28110, L"Calendar%u"},     {18, 28111, L"Separator%u"},
    {19, 28112, L"RoundButton%u"},  {20, 28113, L"Marquee%u"},      {21, 28114, L"HotEditBox%u"},
    {22, 28115, L"Image%u"},        {23, 28116, L"Ellipse%u"},      {24, 28117, L"Line%u"},
    {26, 28400, L"Poly Line%u"},    {27, 28118, L"Polygon%u"},      {28, 28119, L"BezierLine%u"},
    {29, 28120, L"CloseBezier%u"},  {30, 28121, L"Rectangle%u"},    {32, 28162, L"HyLink%u"},
    {33, 28115, L"Image%u"},        {34, 28393, L"Composite Shape%u"}, {35, 28115, L"Image%u"},
    {37, 28179, L"Free Line%u"},    {38, 28399, L"Close Free Line%u"}, {40, 28392, L"Round Rect%u"},
    {41, 28391, L"Dimension Line%u"}, {42, 28419, L"Grid%u"},       {43, 28191, L"Paint Brush%u"},
    {89, 28158, L"Group%u"},        {90, 28390, L"Port%u"},         {91, 28122, L"Link%u"},
    {92, 28396, L"Up Right Link%u"}, {93, 28395, L"Corner Link%u"}, {94, 28394, L"Bezier Link%u"},
};
const TypeName kCustomName = {0, 28163, L"Custom%u"};
// The radio group's caption: four lines.
const UINT kRadioCaptionId = 28184;
const wchar_t kRadioCaption[] = L"Radio0\r\nRadio1\r\nRadio2\r\nRadio3";
const int kRadioType = 7;

// Every new shape asks for its name and caption: the texts read from the
// program's resources and the base names made of them are kept once made,
// until the resources change.
struct TextCache
{
    // Holds fallbacks too, so a string the resources lack is looked for once per resource handle.
    std::map<UINT, CString> strings;
    std::map<int, CString> baseNames;
    HINSTANCE from = nullptr;
};

// Each call may empty both maps, so an iterator from an earlier call must not be kept across it; a
// reference to a map itself stays good.
TextCache& Cache()
{
    static TextCache s_cache;
    HINSTANCE hRes = AfxGetResourceHandle();
    if (hRes != s_cache.from)
    {
        s_cache.strings.clear();
        s_cache.baseNames.clear();
        s_cache.from = hRes;
    }
    return s_cache;
}

CString LoadProgramString(UINT nId, LPCWSTR fallback)
{
    std::map<UINT, CString>& strings = Cache().strings;
    auto found = strings.find(nId);
    if (found != strings.end())
        return found->second;
    CString text;
    // A string that is present but empty counts as missing.
    if (!text.LoadString(nId) || text.IsEmpty())
        text = fallback;
    strings[nId] = text;
    return text;
}

CString TypeFormat(int nType)
{
    for (const TypeName& entry : kTypeNames)
        if (entry.nType == nType)
            return LoadProgramString(entry.nStringId, entry.format);
    return LoadProgramString(kCustomName.nStringId, kCustomName.format);
}
}

CString CFODataModel::GetTypeBaseName(int nType)
{
    std::map<int, CString>& baseNames = Cache().baseNames;
    auto found = baseNames.find(nType);
    if (found != baseNames.end())
        return found->second;
    CString text;
    // The number has to end the format, because one character is cut off: the fallback for type 24
    // gives "Line0" and then "Line".
    text.Format(TypeFormat(nType), 0u);
    text = text.Left(text.GetLength() > 0 ? text.GetLength() - 1 : 0);
    baseNames[nType] = text;
    return text;
}

CString CFODataModel::GetDefaultCaption(int nType)
{
    if (nType == kRadioType)
        return LoadProgramString(kRadioCaptionId, kRadioCaption);
    return GetTypeBaseName(nType);
}

// Takes the lowest free number, so gaps are filled: with Line1 and Line3 in use, the result is
// Line2. A number is added even when the bare base is free. Every try walks the shapes again.
CString CFODataModel::MakeUnique(const CString& strBase, int nPropId) const
{
    for (unsigned n = 1;; ++n)
    {
        CString text;
        text.Format(L"%s%u", static_cast<LPCWSTR>(strBase), n);
        if (!IsTextUsed(text, nPropId))
            return text;
    }
}

CString CFODataModel::GetUniqueName(int nType)
{
    // Returned as it is, the base name is moved out, not copied: every
    // pen stroke asks for its name.
    CString strBase = GetTypeBaseName(nType);
    if (m_bNumberedNames)
        return MakeUnique(strBase, P_ID_NAME);
    return strBase;
}

CString CFODataModel::GetUniqueCaption(int nType)
{
    // The radio text holds four lines, so no number is put after it.
    if (!m_bNumberedCaptions || nType == kRadioType)
        return GetDefaultCaption(nType);
    return MakeUnique(GetDefaultCaption(nType), P_ID_CAPTION);
}

// Any property id but P_ID_NAME compares captions. Shapes without a record are passed over, even
// for names.
BOOL CFODataModel::IsTextUsed(const CString& strText, int nPropId) const
{
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        const CFODrawShape* pShape = m_shapes.GetNext(pos);
        const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
        if (!pRecord)
            continue;
        // A stroke keeps the number its name ends in beside the record it shares.
        if (nPropId == P_ID_NAME ? pShape->NameIs(strText) : pRecord->GetCaption() == strText)
            return TRUE;
    }
    return FALSE;
}

BOOL CFODataModel::IsCaptionUsed(const CString& strCaption) const
{
    return IsTextUsed(strCaption, P_ID_CAPTION);
}

BOOL CFODataModel::IsNameUsed(const CString& strName) const
{
    return IsTextUsed(strName, P_ID_NAME);
}
