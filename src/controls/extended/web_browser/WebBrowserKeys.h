// The property keys, events, window settings and placement constants of the web browser control.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controls/basic/button/ButtonKeys.h"
#include "orvic/IWebBrowser.h"
#include "orvic/WinTypes.h"
#include "platform/WindowConstants.h"

namespace Orvic {

// "URL" shares the button's key (string).
inline constexpr std::uint32_t kPropWebBrowserURL = kPropButtonURL;
inline constexpr std::uint32_t kPropWebBrowserHaveMenu = 0x101B00;       // int (boolean), "HaveMenu"
inline constexpr std::uint32_t kPropWebBrowserHaveScrollBar = 0x101B01;  // int (boolean), "HaveScrollBar"

// The events' handler indexes; their keys and set values are in orvic/IWebBrowser.h.
inline constexpr int kHandlerWebNavigateFail = 41;      // "OnWBNavigateFail"
inline constexpr int kHandlerWebBeforeNavigate = 42;    // "OnWBBeforeNavigate"
inline constexpr int kHandlerWebNavigateComplete = 43;  // "OnWBNavigateComplete"
inline constexpr int kHandlerWebWindowClosing = 44;     // "OnWBWindowClosing"
inline constexpr const wchar_t* kSignatureWebNavigateFail = L"oi";
inline constexpr const wchar_t* kSignatureWebBeforeNavigate = L"ois>bs";
inline constexpr const wchar_t* kSignatureWebNavigateComplete = L"ois";
inline constexpr const wchar_t* kSignatureWebWindowClosing = L"oib>b";
// The bytes a script's URL answer may fill (UTF-8, terminator included).
inline constexpr int kWebScriptURLBytes = 2048;

// The browser host window's style.
inline constexpr DWORD kWebBrowserWindowStyle = plat::WS_CHILD | plat::WS_VISIBLE;
// The characters a URL made into a full path may take, terminator included.
inline constexpr int kWebBrowserPathChars = 260;
// A URL has a scheme when its first ':' stands at this index or later ("about:blank"; not
// "C:\page.html").
inline constexpr std::size_t kWebSchemeColonMinIndex = 2;

// The design size the windowless placement assumes where the library gives none, and the
// design height its factor is measured against.
inline constexpr int kWebDesignWidth = 1024;
inline constexpr int kWebDesignHeight = 768;
inline constexpr double kWebReferenceHeight = 768.0;

// The frame Draw gives the control: black, opaque.
inline constexpr COLORREF kWebFrameColor = 0x000000;
inline constexpr BYTE kWebFrameAlpha = 255;
// A browser window that hosts no browser shows the empty start page: white, in that frame.
inline constexpr COLORREF kWebEmptyPageColor = 0xFFFFFF;

// The redraw a dialog's release of the mouse asks of the browser window: at once, with the
// window's children.
inline constexpr UINT kWebRedrawAfterDialogFlags =
    plat::RDW_INVALIDATE | plat::RDW_ERASE | plat::RDW_ERASENOW | plat::RDW_ALLCHILDREN;
// The redraw that follows a windowless repositioning.
inline constexpr UINT kWebRedrawAfterMoveFlags = plat::RDW_INVALIDATE | plat::RDW_ALLCHILDREN;

}  // namespace Orvic
