// The keys, parts, names and numbers of the scroll bar (components 364 and 418). The events and
// the scroll model's mask bits are public (orvic/IScrollBar.h).
#pragma once

#include <cstdint>

#include "orvic/IScrollBar.h"

namespace Orvic {

// Properties of class 364.
inline constexpr std::uint32_t kPropScrollBarIsHorizon = 0x100C00;         // int (boolean)
inline constexpr std::uint32_t kPropScrollBarImagePath = 0x100C01;         // string
inline constexpr std::uint32_t kPropMinThumbLength = 0x100C02;             // int
inline constexpr std::uint32_t kPropScrollBarImagePostfixName = 0x100C03;  // string
inline constexpr std::uint32_t kPropScrollBarImageConfig = 0x100C04;       // string
inline constexpr std::uint32_t kPropThumbStretch = 0x100C05;               // int (boolean)
inline constexpr std::uint32_t kPropHaveToStartBtn = 0x100C06;             // int (boolean)
inline constexpr std::uint32_t kPropHaveToEndBtn = 0x100C07;               // int (boolean)

// Event numbers of class 364.
inline constexpr int kHandlerSBMouseLease = 41;
inline constexpr int kHandlerSBThumbPosChange = 42;

// The parts in the order the bar keeps their control ids.
enum ScrollBarPart : int {
  kPartPreButton = 0,
  kPartNextButton,
  kPartSlippedChannel,
  kPartUnslippedChannel,
  kPartThumb,
  kPartToStartButton,
  kPartToEndButton,
  kScrollBarPartCount
};
// The part sets of the image record: the seven parts and the grip (after the thumb).
inline constexpr int kPartImageSetCount = 8;
inline constexpr int kGripImageSet = 7;

// The name suffixes of the parts, in part order.
inline constexpr const wchar_t* kScrollBarPartSuffixes[kScrollBarPartCount] = {
    L"_PreButton", L"_NextButton", L"_SlippedChannel", L"_UnslippedChannel",
    L"_Thumb",     L"_ToStartButton", L"_ToEndButton"};
// The part names of the image names, in part order, then the grip's.
inline constexpr const wchar_t* kScrollBarImagePartNames[kPartImageSetCount] = {
    L"PreButton", L"NextButton",    L"SlippedChannel", L"UnslippedChannel",
    L"Thumb",     L"ToStartButton", L"ToEndButton",    L"ThumbCenter"};
// The states of the image names, in the order the texts are built.
inline constexpr const wchar_t* kScrollBarImageStates[4] = {L"Normal", L"Hover", L"Press", L"Disable"};
// The pieces of a three-part image name.
inline constexpr const wchar_t* kScrollBarImagePieces[3] = {L"First", L"Center", L"Last"};
// The button properties of the four states (names of class 0x1000009), in state order.
inline constexpr const wchar_t* kScrollBarButtonStateProps[4] = {L"Background", L"BackgroundHover",
                                                                 L"BackgroundPressed", L"BackgroundDisable"};

// The texts the image descriptions are built of.
inline constexpr const wchar_t* kScrollBarOneImage = L"ONEIMAGE:";
inline constexpr const wchar_t* kScrollBarThreeImagesH = L"3HIMAGES:";
inline constexpr const wchar_t* kScrollBarThreeImagesV = L"3VIMAGES:";
inline constexpr const wchar_t* kScrollBarImageSuffix = L";Stretch;0;";
inline constexpr const wchar_t* kScrollBarNoImage = L"null";
inline constexpr const wchar_t* kScrollBarRectFormat = L"?%ld,%ld,%ld,%ld";
inline constexpr const wchar_t* kScrollBarDefaultPostfix = L"tga";
// Characters of the postfix, terminator included: a longer postfix is refused.
inline constexpr int kScrollBarPostfixChars = 8;

// Lines the part images write.
inline constexpr const wchar_t* kScrollBarConfigLoadedTrace = L"The Image config file exist and load this file!";
inline constexpr const wchar_t* kScrollBarNoParserLog =
    L"ScrollBarImageParser component not exist or creat it failure!";

// Numbers of the model and the input.
inline constexpr int kScrollBarDefaultMaximum = 100;
inline constexpr int kScrollBarDefaultMinThumbLength = 14;
inline constexpr int kScrollBarNameChars = 64;
// A wheel delta per position (one notch of 120 moves three).
inline constexpr int kScrollBarWheelDivisor = -40;
// The auto-repeat: the first repeat after more than 500 ms, then every 100 ms; a tick counts as
// 30 ms when the scene has no clock.
inline constexpr std::uint32_t kScrollBarFirstRepeatMs = 500;
inline constexpr std::uint32_t kScrollBarNextRepeatMs = 100;
inline constexpr std::uint32_t kScrollBarDefaultTickMs = 30;
// The grip's disabled state.
inline constexpr int kScrollBarGripDisabled = 3;

}  // namespace Orvic
