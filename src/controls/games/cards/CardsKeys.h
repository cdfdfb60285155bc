// The property keys, defaults and texts of the card hand and its layer.
#pragma once

#include <cstdint>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/WinTypes.h"

namespace Orvic {

inline constexpr std::uint32_t kPropCardImage = 0x4100300;         // string, the card strip
inline constexpr std::uint32_t kPropCardImageSpecial = 0x4100301;  // string, "CardImageSpeical"
inline constexpr std::uint32_t kPropFoldMode = 0x4100302;          // int (boolean)
inline constexpr std::uint32_t kPropCardsOrientation = 0x4100303;  // int (boolean)
inline constexpr std::uint32_t kPropCenterX = 0x4100304;           // dword
inline constexpr std::uint32_t kPropCenterY = 0x4100305;           // dword
inline constexpr std::uint32_t kPropPopHeight = 0x4100306;         // dword
inline constexpr std::uint32_t kPropDeltaWidth = 0x4100307;        // dword
inline constexpr std::uint32_t kPropSelectColor = 0x4100308;       // dword colour
inline constexpr std::uint32_t kPropSpecialCards = 0x4100309;      // string, "SpeicalCards"
inline constexpr std::uint32_t kPropSpecialColor = 0x410030A;      // dword colour, "SpeicalColor"
inline constexpr std::uint32_t kPropMaxNumOfLine = 0x410030B;      // dword
inline constexpr std::uint32_t kPropDeltaOfLine = 0x410030C;       // dword
inline constexpr std::uint32_t kPropSpecialImage = 0x410030D;      // string, "SpeicalImage"
inline constexpr std::uint32_t kPropLineColumnMode = 0x410030E;    // enumeration, kept only
inline constexpr std::uint32_t kPropMaxNumOfColumn = 0x410030F;    // dword
inline constexpr std::uint32_t kPropDeltaOfColumn = 0x4100310;     // dword
inline constexpr std::uint32_t kPropColorSelected = 0x4100311;     // dword colour
inline constexpr std::uint32_t kPropColorNotSelected = 0x4100312;  // dword colour, kept only
// The common "Content" (kPropContent, string) holds the card list.

// The longest texts read, in characters; longer ones are not read at all.
inline constexpr int kCardImagePathChars = 260;
inline constexpr int kSpecialCardsTextChars = 1024;
inline constexpr int kCardContentChars = 1040;

// Placement.
inline constexpr int kCardsAlignStart = 0;
inline constexpr int kCardsAlignCentre = 1;
inline constexpr int kCardsAlignEnd = 2;
// A centre coordinate that is not given: the middle of the control.
inline constexpr int kCardsNoCentre = 9999;

// Layer defaults.
inline constexpr int kDefaultCardDeltaWidth = 15;
inline constexpr int kDefaultCardPopHeight = 15;
inline constexpr int kDefaultCardsPerLine = 100;
inline constexpr int kDefaultCardLineDistance = 30;
inline constexpr int kDefaultCardLayerWidth = 86;
inline constexpr int kDefaultCardLayerHeight = 111;
inline constexpr int kDefaultSpecialImageOffset = 1;
// The advance after the last card: it has no successor.
inline constexpr int kNoCardAdvance = 9999;

// Overlays: colour (0x00BBGGRR) and alpha.
inline constexpr DWORD kDefaultSpecialColor = 0x0000E0FF;
inline constexpr int kSpecialOverlayAlpha = 64;
inline constexpr int kSelectedOverlayAlpha = 64;
inline constexpr DWORD kDefaultMarkColor = 0x00FF00FF;
inline constexpr int kMarkOverlayAlpha = 128;

// A card's mix effect until one is set: plain drawing with no colour multiplied in.
inline constexpr int kDefaultCardMixMode = 1;
inline constexpr int kDefaultCardMixParameter = static_cast<int>(0xFFFFFFFFu);

// Frames of the strips.
inline constexpr int kSuitCardFrames = 52;
inline constexpr int kLastCardFrame = 54;

// The channel of the special store's two trace lines.
inline constexpr std::uint32_t kSpecialCardStoreTraceId = 1;

// Texts.
inline constexpr int kCardsLogLevel = 0;
inline constexpr const wchar_t* kCardIndexInvalidFormat = L"The nCardIndex %d is valid";
inline constexpr const wchar_t* kCardIndexOutOfRange = L"牌的索引号超出牌的范围";
inline constexpr const wchar_t* kSpecialCardCreateFailed = L"Special Card Create Failed";
inline constexpr const wchar_t* kCardsRelayoutFormat =
    L"CTCardsCtrl::Relayout : w=%d ; h=%d ; rc = (%d, %d, %d, %d) ; m_ptCards = (%d, %d)";
inline constexpr const wchar_t* kSpecialImagePosFailedFormat = L"[ControlID: %d]SetSpecialImagePos Failed";
inline constexpr const wchar_t* kSpecialCardsFailedFormat = L"[ControlID: %d]SetSpecialCards Failed";
inline constexpr const wchar_t* kSpecialImage2CardIndexFailedFormat = L"[ControlID: %d]SetSpecialImage2CardIndex Failed";
inline constexpr const wchar_t* kSpecialImagePosFormat = L"SetSpecialImagePos: %d, %d";
inline constexpr const wchar_t* kSpecialImageAbsoluteFormat = L"Draw Special Card [%d] Image At Absolutely: %d, %d ";
inline constexpr const wchar_t* kSpecialImageAtFormat = L"Draw Special Card [%d] Image At : %d, %d ";
inline constexpr const wchar_t* kSpecialCardsTraceFormat = L"SetSpeicalCards[%d]: %d, %d ";
inline constexpr const wchar_t* kSpecialImageIndexTraceFormat = L"SetSpecialImage2CardIndex[%d]: %d ";

}  // namespace Orvic
