#pragma once

// The part of UI Automation's client interfaces that the test's client calls. Debian 12's
// MinGW-w64 headers declare only UI Automation's constants, not its client interfaces, so they
// are declared here, in their slots' order; a slot the client never calls is a placeholder that
// keeps the order. Nothing here clashes with a newer MinGW-w64's own declarations.

#include <windows.h>

#include <oleauto.h>

namespace uia {

using PropertyId = int;
using PatternId = int;

constexpr PropertyId controlTypeProperty = 30003;
constexpr PropertyId nameProperty = 30005;
constexpr PropertyId hasKeyboardFocusProperty = 30008;
constexpr PropertyId automationIdProperty = 30011;
constexpr PatternId textPattern = 10014;
// The first of the control types' ids (Button); the others follow it in UI Automation's order.
constexpr int firstControlType = 50000;

constexpr CLSID automationClass = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr IID automationInterface = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
constexpr IID textPatternInterface = {0x32eba289, 0x3583, 0x42c9, {0x9c, 0x59, 0x3b, 0x6d, 0x9a, 0x1e, 0x9b, 0x6a}};

// A slot of an interface that the client never calls.
#define UIA_UNUSED_SLOT(name) virtual HRESULT STDMETHODCALLTYPE name() = 0

struct Condition : IUnknown {
};

struct Element : IUnknown {
    UIA_UNUSED_SLOT(SetFocus);
    UIA_UNUSED_SLOT(GetRuntimeId);
    UIA_UNUSED_SLOT(FindFirst);
    UIA_UNUSED_SLOT(FindAll);
    UIA_UNUSED_SLOT(FindFirstBuildCache);
    UIA_UNUSED_SLOT(FindAllBuildCache);
    UIA_UNUSED_SLOT(BuildUpdatedCache);
    UIA_UNUSED_SLOT(GetCurrentPropertyValue);
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(PropertyId property, BOOL ignoreDefault,
                                                                VARIANT *value) = 0;
    UIA_UNUSED_SLOT(GetCachedPropertyValue);
    UIA_UNUSED_SLOT(GetCachedPropertyValueEx);
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs(PatternId pattern, REFIID iid, void **object) = 0;
};

struct TreeWalker : IUnknown {
    UIA_UNUSED_SLOT(GetParentElement);
    virtual HRESULT STDMETHODCALLTYPE GetFirstChildElement(Element *element, Element **first) = 0;
    UIA_UNUSED_SLOT(GetLastChildElement);
    virtual HRESULT STDMETHODCALLTYPE GetNextSiblingElement(Element *element, Element **next) = 0;
};

struct TextRange : IUnknown {
    UIA_UNUSED_SLOT(Clone);
    UIA_UNUSED_SLOT(Compare);
    UIA_UNUSED_SLOT(CompareEndpoints);
    UIA_UNUSED_SLOT(ExpandToEnclosingUnit);
    UIA_UNUSED_SLOT(FindAttribute);
    UIA_UNUSED_SLOT(FindText);
    UIA_UNUSED_SLOT(GetAttributeValue);
    UIA_UNUSED_SLOT(GetBoundingRectangles);
    UIA_UNUSED_SLOT(GetEnclosingElement);
    virtual HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR *text) = 0;
};

struct TextPattern : IUnknown {
    UIA_UNUSED_SLOT(RangeFromPoint);
    UIA_UNUSED_SLOT(RangeFromChild);
    UIA_UNUSED_SLOT(GetSelection);
    UIA_UNUSED_SLOT(GetVisibleRanges);
    virtual HRESULT STDMETHODCALLTYPE get_DocumentRange(TextRange **range) = 0;
};

struct Automation : IUnknown {
    UIA_UNUSED_SLOT(CompareElements);
    UIA_UNUSED_SLOT(CompareRuntimeIds);
    UIA_UNUSED_SLOT(GetRootElement);
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window, Element **element) = 0;
    UIA_UNUSED_SLOT(ElementFromPoint);
    UIA_UNUSED_SLOT(GetFocusedElement);
    UIA_UNUSED_SLOT(GetRootElementBuildCache);
    UIA_UNUSED_SLOT(ElementFromHandleBuildCache);
    UIA_UNUSED_SLOT(ElementFromPointBuildCache);
    UIA_UNUSED_SLOT(GetFocusedElementBuildCache);
    virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(Condition *condition, TreeWalker **walker) = 0;
    UIA_UNUSED_SLOT(get_ControlViewWalker);
    UIA_UNUSED_SLOT(get_ContentViewWalker);
    UIA_UNUSED_SLOT(get_RawViewWalker);
    UIA_UNUSED_SLOT(get_RawViewCondition);
    UIA_UNUSED_SLOT(get_ControlViewCondition);
    UIA_UNUSED_SLOT(get_ContentViewCondition);
    UIA_UNUSED_SLOT(CreateCacheRequest);
    virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition(Condition **condition) = 0;
};

#undef UIA_UNUSED_SLOT

} // namespace uia
