// The scroll bar's properties and its parts: the image properties read while the parts do not
// exist yet, the part and grip property sets built from them, and the creation of the parts.
#include <cstdio>
#include <cwchar>
#include <string>

#include "controls/extended/gen2/Button2Keys.h"
#include "controls/lists/StateImageCopy.h"
#include "controls/lists/scroll_bar/CTScrollBarCore.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "runtime/trace/SharedLog.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

namespace {

// The range rows' keys (LowerRange, UpperRange, CurrentPosition), as kRangeRows writes them.
constexpr std::uint32_t kRangeLowerKey = kRangeRows[0].id;
// The keys are picked by row position, so reordering kRangeRows would silently exchange the limits
// and the position.
constexpr std::uint32_t kRangeUpperKey = kRangeRows[1].id;
constexpr std::uint32_t kRangePositionKey = kRangeRows[2].id;

// Characters of a control name read from the manager, terminator included.
constexpr int kScrollBarOwnNameChars = 1024;

// The grip's index, 7, is not among these, so the grip takes a single name although it sits on a
// three-piece thumb.
bool IsThreePieceImage(int imageSet) {
  return imageSet == kPartSlippedChannel || imageSet == kPartUnslippedChannel || imageSet == kPartThumb;
}

// The image name of a part (or the grip), a state and, for three-piece images, a piece.
std::wstring ScrollBarImageName(int imageSet, int state, int piece) {
  // Both indexes go straight into the name tables, so state must be 0 to 3 and imageSet 0 to 7.
  // Part 4, state 1 and piece 2 give "Thumb_Hover_Last"; a piece of -1 leaves "Thumb_Hover".
  std::wstring name = kScrollBarImagePartNames[imageSet];
  name += L'_';
  name += kScrollBarImageStates[state];
  if (piece >= 0) {
    name += L'_';
    name += kScrollBarImagePieces[piece];
  }
  return name;
}

}  // namespace

BOOL ScrollBarPartImages::SetPostfix(const wchar_t* postfix) {
  // The null test has to precede the length test. With a limit of 8, a seven-character postfix is
  // accepted and an eight-character one leaves the old postfix in place.
  if (postfix == nullptr || std::wcslen(postfix) >= static_cast<std::size_t>(kScrollBarPostfixChars)) return 0;
  m_postfix = postfix;
  return 1;
}

// ---------------------------------------------------------------------------------------
// Property application
// ---------------------------------------------------------------------------------------

void CTScrollBarCore::LoadProperties(IPropertySet* set) {
  // This comes ahead of the null test, so the grip follows the current 3D mode even when no set is
  // given.
  if (m_grip) m_grip->Set3DMode(Mode3D());
  if (set == nullptr) return;
  // The image record lives only until CreateParts releases it; after that, image keys in a set are
  // not read here.
  if (m_pPartImages) ReadImageProperties(set);
  if (set->HasInt(kPropThumbStretch) != 0) m_bThumbStretch = set->GetInt(kPropThumbStretch, 0) != 0;
  if (set->HasInt(kPropMinThumbLength) != 0) m_nMinThumbLength = set->GetInt(kPropMinThumbLength, 0);
  // Values the set does not carry keep the model's.
  SCROLLINFO info = m_info;
  // The mask starts empty and gains a bit only for keys that are present. With a model of 0 to 100
  // and a set holding only an upper limit of 50, the range bit is set and the copied minimum of 0
  // goes along with it.
  info.fMask = 0;
  if (set->HasInt(kRangeLowerKey) != 0) {
    info.nMin = set->GetInt(kRangeLowerKey, 1);
    info.fMask |= kScrollInfoRange;
  }
  if (set->HasInt(kRangeUpperKey) != 0) {
    info.nMax = set->GetInt(kRangeUpperKey, 1);
    info.fMask |= kScrollInfoRange;
  }
  if (set->HasInt(kRangePositionKey) != 0) {
    info.nPos = set->GetInt(kRangePositionKey, 1);
    info.fMask |= kScrollInfoPos;
  }
  SetScrollInfo(&info, 0);
}

// Requires the image record, which it dereferences unchecked. The two given flags say what this
// call supplied, while images.mode lasts from call to call; BuildPartProperties combines them to
// choose the text form.
void CTScrollBarCore::ReadImageProperties(IPropertySet* set) {
  ScrollBarPartImages& images = *m_pPartImages;
  const bool pathCame = set->HasString(kPropScrollBarImagePath) != 0;
  if (pathCame) {
    // The record takes its own copy of the path before the key leaves the caller's set, so these
    // two steps cannot be exchanged.
    images.SetPath(set->GetStringPtr(kPropScrollBarImagePath));
    set->RemoveString(kPropScrollBarImagePath);
    m_bImagePathGiven = 1;
    images.mode = ScrollBarImageMode::kPath;
  } else {
    m_bImagePathGiven = 0;
  }
  const bool configCame = set->HasString(kPropScrollBarImageConfig) != 0;
  m_bImageConfigGiven = configCame ? 1 : 0;
  if (configCame) {
    if (IScrollBarImageParser* parser = images.Parser()) {
      if (parser->LoadConfigFile(set->GetStringPtr(kPropScrollBarImageConfig)) != 0) {
        m_trace.Trace(kScrollBarConfigLoadedTrace);
        parser->Parse();
        images.mode = ScrollBarImageMode::kConfig;
      } else if (!pathCame) {
        // A configuration that fails to load still selects its form when no path came with it. If
        // a path did come, the mode stays kPath, and that decides the choice between the two forms
        // later.
        images.mode = ScrollBarImageMode::kConfig;
      }
    } else {
      // Without a parser the configuration counts as not given, so a path from the same set is
      // used alone.
      m_bImageConfigGiven = 0;
      if (!pathCame) images.mode = ScrollBarImageMode::kNone;
      LogToSharedLogger(kScrollBarNoParserLog, 0);
    }
  }
  if (set->HasInt(kPropScrollBarIsHorizon) != 0) {
    const bool horizontal = set->GetInt(kPropScrollBarIsHorizon, 0) != 0;
    // Only a real change of orientation matters; repeating the current value raises no flag and
    // causes no rebuild by itself.
    if (horizontal != m_bHorizontal) {
      m_bHorizontal = horizontal;
      // The texts of the current form are written again for the new orientation.
      if (!pathCame && !configCame) {
        // Raising the flag of the form already in use makes BuildPartProperties select that form
        // again. A path or configuration in this set has already decided its flag, hence the
        // condition above.
        if (images.mode == ScrollBarImageMode::kPath) m_bImagePathGiven = 1;
        if (images.mode == ScrollBarImageMode::kConfig) m_bImageConfigGiven = 1;
      }
    }
  }
  // The postfix and the two optional-button switches are read before the build below, which
  // depends on them.
  if (set->HasString(kPropScrollBarImagePostfixName) != 0)
    images.SetPostfix(set->GetStringPtr(kPropScrollBarImagePostfixName));
  if (set->HasInt(kPropHaveToStartBtn) != 0) images.haveToStartBtn = set->GetInt(kPropHaveToStartBtn, 0) != 0;
  if (set->HasInt(kPropHaveToEndBtn) != 0) images.haveToEndBtn = set->GetInt(kPropHaveToEndBtn, 0) != 0;
  BuildPartProperties(set);
}

void CTScrollBarCore::BuildPartProperties(IPropertySet* set) {
  bool rebuild = true;
  if (m_bImageConfigGiven != 0 && m_bImagePathGiven != 0) {
    // Both flags remain set only when a parser existed. The mode then tells the outcome: kConfig
    // if the file loaded, kPath if it did not.
    m_builder = m_pPartImages->mode == ScrollBarImageMode::kConfig ? ScrollBarImageMode::kConfig : ScrollBarImageMode::kPath;
  } else if (m_bImageConfigGiven != 0) {
    m_builder = ScrollBarImageMode::kConfig;
  } else if (m_bImagePathGiven != 0) {
    m_builder = ScrollBarImageMode::kPath;
  } else {
    // With neither form supplied, m_builder keeps its earlier choice. ThumbStretch alone still
    // asks for a rebuild because the grip's texts depend on stretching.
    rebuild = set->HasInt(kPropThumbStretch) != 0;
  }
  // The flags serve one build only; left set, they would force a rebuild on the next unrelated
  // property set.
  m_bImageConfigGiven = 0;
  m_bImagePathGiven = 0;
  // These parts are visited even without a rebuild, since colour, transparency and alpha from the
  // set must reach them too.
  for (const ScrollBarPart part : {kPartPreButton, kPartNextButton, kPartSlippedChannel, kPartUnslippedChannel, kPartThumb}) {
    BuildStateImages(set, part, rebuild);
  }
  if (m_pPartImages->haveToStartBtn) BuildStateImages(set, kPartToStartButton, rebuild);
  if (m_pPartImages->haveToEndBtn) BuildStateImages(set, kPartToEndButton, rebuild);
  if (rebuild) BuildGripImages(set);
}

void CTScrollBarCore::BuildStateImages(IPropertySet* set, ScrollBarPart part, bool rebuild) {
  IPropertySet* target = m_pPartImages->Set(part);
  if (target == nullptr) return;
  CopyStateImageProperties(set, target);
  if (set->HasDWord(kPropTextColor) != 0) set->CopyDWordTo(target, kPropTextColor);
  if (set->HasInt(kPropTransparent) != 0) set->CopyIntTo(target, kPropTransparent);
  if (set->HasByte(kPropAlpha) != 0) set->CopyByteTo(target, kPropAlpha);
  if (IsButton(part)) target->SetInt(kPropAutoSizeImage, 1);
  if (rebuild && m_builder != ScrollBarImageMode::kNone) {
    TOrvicPtr<IUIProperty> registry;
    if (registry) {
      registry->SelectClass(static_cast<std::int32_t>(kButton2CtrlId));
      for (int state = 0; state < kStateCount; ++state) {
        const std::wstring text = BuildImageText(part, state, false) + kScrollBarImageSuffix;
        registry->SetPropertyFromText(kScrollBarButtonStateProps[state], text.c_str(), target);
      }
      registry->ClearSelection();
    }
  }
  // If the part already has a control, it receives the values now and the set is emptied so they
  // are not applied again. Otherwise they stay collected in the set until CreateParts passes them
  // to the new control.
  if (IControl* control = PartControl(part)) {
    control->SetProperty(target);
    target->Clear();
  }
}

void CTScrollBarCore::BuildGripImages(IPropertySet* set) {
  IPropertySet* grip = m_pPartImages->Set(kGripImageSet);
  if (grip == nullptr || !m_grip) return;
  if (set->HasByte(kPropAlpha) != 0) set->CopyByteTo(grip, kPropAlpha);
  if (m_builder != ScrollBarImageMode::kNone) {
    for (int state = 0; state < kStateCount; ++state) {
      // Without stretching, each state gets an empty text, which replaces the picture path in the
      // set instead of leaving the key out.
      const std::wstring text = m_bThumbStretch ? BuildImageText(kGripImageSet, state, true) : std::wstring();
      grip->SetString(kPropStatePicturePaths[state], text.c_str());
    }
  }
  // The grip is loaded directly, as it is not among the controls CreateParts makes, and its set is
  // then emptied for the next build.
  m_grip->LoadFromPropertySet(grip);
  grip->Clear();
}

// ---------------------------------------------------------------------------------------
// Image texts
// ---------------------------------------------------------------------------------------

std::wstring CTScrollBarCore::BuildImageText(int imageSet, int state, bool grip) const {
  // The choice follows m_builder, not the record's mode, so BuildPartProperties must have settled
  // m_builder first.
  if (m_builder == ScrollBarImageMode::kPath) return BuildPathImageText(imageSet, state, grip);
  if (m_builder == ScrollBarImageMode::kConfig) return BuildConfigImageText(imageSet, state, grip);
  return std::wstring();
}

namespace {

// The kind prefix of a part's text: one picture, or three laid along the bar's axis.
const wchar_t* ScrollBarKindPrefix(int imageSet, bool horizontal) {
  if (!IsThreePieceImage(imageSet)) return kScrollBarOneImage;
  return horizontal ? kScrollBarThreeImagesH : kScrollBarThreeImagesV;
}

// Calls write for each name of a part's state: one name, or the three pieces.
template <class TWrite>
void ForEachImageName(int imageSet, int state, TWrite write) {
  if (!IsThreePieceImage(imageSet)) {
    write(ScrollBarImageName(imageSet, state, -1));
    return;
  }
  // The pieces go out as First, Center, Last, and the text builders keep that order.
  for (int piece = 0; piece < 3; ++piece) write(ScrollBarImageName(imageSet, state, piece));
}

}  // namespace

// Folder and name are joined with no separator, so the path must bring its own. With path "img/",
// postfix "tga" and a horizontal bar, the thumb's normal state gives
// "3HIMAGES:img/Thumb_Normal_First.tga;img/Thumb_Normal_Center.tga;img/Thumb_Normal_Last.tga;".
// The grip gives just "img/ThumbCenter_Normal.tga".
std::wstring CTScrollBarCore::BuildPathImageText(int imageSet, int state, bool grip) const {
  const ScrollBarPartImages& images = *m_pPartImages;
  std::wstring text = grip ? L"" : ScrollBarKindPrefix(imageSet, m_bHorizontal);
  ForEachImageName(imageSet, state, [&](const std::wstring& name) {
    text += images.Path();
    text += name;
    text += L'.';
    text += images.Postfix();
    if (!grip) text += L';';
  });
  return text;
}

std::wstring CTScrollBarCore::BuildConfigImageText(int imageSet, int state, bool grip) const {
  const ScrollBarPartImages& images = *m_pPartImages;
  IScrollBarImageParser* parser = images.Parser();
  wchar_t file[kScrollBarImageNameChars] = {};
  // The image file is asked for once per text, as every piece is an area of the same picture.
  // Without a parser or file, each name becomes "null".
  const bool haveFile = parser != nullptr && parser->GetImageFile(file, kScrollBarImageNameChars) != 0;
  std::wstring text = grip ? L"" : ScrollBarKindPrefix(imageSet, m_bHorizontal);
  ForEachImageName(imageSet, state, [&](const std::wstring& name) {
    RECT rect{};
    const bool found = haveFile && parser->GetStateRect(name.c_str(), &rect) != 0;
    // The rectangle must start at non-negative coordinates and have a positive width and height.
    // 0,0,16,16 passes and is written as "?0,0,16,16"; 16,0,16,16 has no width and is refused.
    if (found && rect.left >= 0 && rect.top >= 0 && rect.right > 0 && rect.bottom > 0 && rect.right - rect.left > 0 &&
        rect.bottom - rect.top > 0) {
      // The checks above leave four non-negative numbers of at most ten digits, so with the
      // question mark and three commas the text needs at most 44 characters and its terminator.
      wchar_t area[64] = {};
      std::swprintf(area, std::size(area), kScrollBarRectFormat, static_cast<long>(rect.left),
                    static_cast<long>(rect.top), static_cast<long>(rect.right), static_cast<long>(rect.bottom));
      text += file;
      text += L'.';
      text += images.Postfix();
      text += area;
    } else {
      // The placeholder keeps a missing piece's position, so the pieces after it are not taken for
      // earlier ones.
      text += kScrollBarNoImage;
    }
    if (!grip) text += L';';
  });
  text += kScrollBarImageSuffix;
  return text;
}

// ---------------------------------------------------------------------------------------
// Parts
// ---------------------------------------------------------------------------------------

void CTScrollBarCore::CreateParts() {
  // The record doubles as the once-only guard: it is released at the end, so a second call does
  // nothing.
  if (!m_pPartImages) return;
  if (UILib() != nullptr && ControlManager() != nullptr) {
    wchar_t own[kScrollBarOwnNameChars] = {};
    ControlManager()->GetControlName(GetControlID(), own, kScrollBarOwnNameChars);
    // A part's OnInit may end the bar (or its page, and restore the next, whose controls take
    // the same ids): the other parts and the layout are then no longer the bar's to make.
    const ControlRef self(ControlManager(), GetControlID());
    for (int index = 0; index < kScrollBarPartCount; ++index) {
      const auto part = static_cast<ScrollBarPart>(index);
      // An optional button that was not asked for keeps the id 0 it was initialised with.
      if (part == kPartToStartButton && !m_pPartImages->haveToStartBtn) continue;
      if (part == kPartToEndButton && !m_pPartImages->haveToEndBtn) continue;
      IPropertySet* set = m_pPartImages->Set(part);
      if (set == nullptr) continue;
      set->SetDWord(kServiceKeyTypeId, kButton2CtrlId);
      set->SetInt(kPropVisible, 1);
      // The parts' names derive from the bar's own: a bar named "List" gets "List_PreButton",
      // "List_Thumb" and so on.
      const std::wstring name = std::wstring(own) + kScrollBarPartSuffixes[index];
      const int partId = UILib()->CreateControl(set, name.c_str(), GetControlID());
      // The bar's teardown let the part images go with the sets.
      if (!self.Alive()) return;
      m_partIds[index] = partId;
      // An id of 0 means no control was made, so there is nothing to hook; the loop still goes on
      // to the other parts.
      if (m_partIds[index] != 0) HookControl(m_partIds[index], &m_partHook);
      set->Clear();
    }
  }
  Layout();
  // The sets have been handed over, so the record can go. This also happens when the library or
  // control manager was absent and no part was created.
  m_pPartImages.reset();
}

}  // namespace Orvic
