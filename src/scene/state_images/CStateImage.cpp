/*
 * Holds one image element per control state and draws the one m_pCurrent points at.
 * LoadFromPropertySet walks the states; LoadState either fills an image at once or puts it off,
 * keeping a reference to a shared description in m_pending. GetStateImage turns such an entry into
 * a real image through MakePending when the state is asked for. SelectState then sets m_pCurrent,
 * or picks a frame when the normal image has several. An image can be in m_images and in
 * m_pCurrent at once, so whatever gives it back has to clear both.
 */
#include "scene/state_images/CStateImage.h"

#include <new>
#include <string>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/images/CImageFile.h"
#include "scene/state_images/StateImageKeys.h"

// ---------------------------------------------------------------------------------------
// Drawing and queries: the drawn image answers, else the size set by SetSize
// ---------------------------------------------------------------------------------------

namespace Orvic {

int CStateImage::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  return m_pCurrent != nullptr ? m_pCurrent->Draw(canvas, x, y, clip) : 0;
}

int CStateImage::GetWidth() {
  const int width = m_pCurrent != nullptr ? m_pCurrent->GetWidth() : 0;
  // A drawn image narrower than 1 counts as sizeless: if it reports 0 after SetSize(40, 20), the
  // width is 40.
  return width >= 1 ? width : m_nWidth;
}

int CStateImage::GetHeight() {
  const int height = m_pCurrent != nullptr ? m_pCurrent->GetHeight() : 0;
  return height >= 1 ? height : m_nHeight;
}

// Only a state's own image takes hits: a state drawn with the normal image stays clickable
// through.
BOOL CStateImage::HitTest(int x, int y) {
  IImageElement* image = SelectedImage();
  return image != nullptr ? image->HitTest(x, y) : 0;
}

BOOL CStateImage::IsTransparentAt(int x, int y) {
  return m_pCurrent != nullptr ? m_pCurrent->IsTransparentAt(x, y) : 0;
}

int CStateImage::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (m_pCurrent == nullptr || list == nullptr) return 0;
  return m_pCurrent->CollectPaintRecords(list, x, y, clip);
}

int CStateImage::GetImageKind() {
  IImageElement* image = SelectedImage();
  return image != nullptr ? image->GetImageKind() : 0;
}

HRGN CStateImage::CreateRegion() {
  IImageElement* image = SelectedImage();
  return image != nullptr ? image->CreateRegion() : nullptr;
}

IElementImage* CStateImage::GetImage() {
  IImageElement* normal = GetStateImage(kStateNormal);
  return normal != nullptr ? normal->GetImage() : nullptr;
}

IElementImageHolder* CStateImage::GetInnerImage() {
  IImageElement* normal = GetStateImage(kStateNormal);
  return normal != nullptr ? normal->GetInnerImage() : nullptr;
}

// This lookup can create: a put-off image is made first and searched for afterwards, since making
// it may fail or end in its removal. The result can therefore be null even for a state that was
// described.
IImageElement* CStateImage::GetStateImage(std::uint32_t state) {
  if (FindPending(state) != nullptr) MakePending(state);
  return m_images.Find(state);
}

// ---------------------------------------------------------------------------------------
// Settings handed to every image
// ---------------------------------------------------------------------------------------

void CStateImage::SetAlpha(int alpha) {
  StoreAlpha(alpha);
  m_images.ForEach([&](std::uint32_t, IImageElement* image) { image->SetAlpha(alpha); });
  for (PendingImage& pending : m_pending) {
    // An entry without a description is an unused slot. In a used one the alpha is kept for
    // MakePending, which sets it once the image has loaded.
    if (!pending.description) continue;
    pending.alphaGiven = true;
    pending.alpha = alpha;
  }
}

void CStateImage::Set3DMode(BOOL mode) {
  Store3DMode(mode != 0);
  // Put-off images are skipped here and in SetUserData, SetSize and OnAttached: MakePending gives
  // them the element's values of that time.
  m_images.ForEach([&](std::uint32_t, IImageElement* image) { image->Set3DMode(Is3DMode() ? 1 : 0); });
}

void CStateImage::SetUserData(void* value) {
  StoreUserData(value);
  m_images.ForEach([&](std::uint32_t, IImageElement* image) { image->SetUserData(value); });
}

void CStateImage::SetSize(int width, int height) {
  if (width == m_nWidth && height == m_nHeight) return;
  m_nWidth = width;
  m_nHeight = height;
  m_images.ForEach([&](std::uint32_t, IImageElement* image) { image->SetSize(width, height); });
  ReportBounds();
}

void CStateImage::OnAttached() {
  m_images.ForEach([&](std::uint32_t, IImageElement* image) { image->SetOwner(GetOwner(), GetInnerHost()); });
}

void CStateImage::OnStateChanged() {
  if (m_pCurrent != nullptr) m_pCurrent->SetVisible(IsShown());
}

// ---------------------------------------------------------------------------------------
// The images
// ---------------------------------------------------------------------------------------

void CStateImage::GiveBack(IImageElement* image) {
  if (image == nullptr) return;
  if (m_factory) {
    m_factory->ReleaseElement(image);
  } else if (auto* component = dynamic_cast<IComponent*>(image)) {
    // Without the factory the image is released here rather than kept past the element.
    Orvic::ReleaseThroughFactory(component);
  }
}

void CStateImage::ClearImages() {
  for (PendingImage& pending : m_pending) pending = PendingImage{};
  m_images.ForEach([this](std::uint32_t, IImageElement* image) { GiveBack(image); });
  m_images.Clear();
  m_pCurrent = nullptr;
}

void CStateImage::RemoveStateImage(std::uint32_t state) {
  DropPending(state);
  IImageElement* image = m_images.Find(state);
  if (image == nullptr) return;
  // Both pointers to the image go before it is given back, so nothing can draw a released element.
  if (image == m_pCurrent) m_pCurrent = nullptr;
  m_images.Set(state, nullptr);
  GiveBack(image);
}

IImageElement* CStateImage::CreateStateImage(std::uint32_t state, int kind) {
  // Dropped first, or GetStateImage on the next line would make the put-off image only to give it
  // back.
  DropPending(state);
  if (IImageElement* old = GetStateImage(state)) {
    if (old == m_pCurrent) m_pCurrent = nullptr;
    GiveBack(old);
  }
  IImageElement* made = nullptr;
  CPropertySetHolder bag;
  if (bag && m_factory) {
    bag->SetInt(Orvic::kImageDescriptionKind, kind);
    made = m_factory->CreateElement(bag.Get());
    if (made != nullptr) made->SetOwner(GetOwner(), GetInnerHost());
  }
  m_images.Set(state, made);
  return made;
}

BOOL CStateImage::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  if (set->HasDWord(Orvic::kPropTransColor) != 0)
    m_crTransColor = static_cast<DWORD>(set->GetDWord(Orvic::kPropTransColor, 0));
  BOOL answer = 0;
  for (std::uint32_t state = 0; state < static_cast<std::uint32_t>(kStateCount); ++state)
    if (LoadState(set, state) != 0) answer = 1;
  IImageElement* normal = GetStateImage(kStateNormal);
  m_bFrames = normal != nullptr && normal->GetFrameCount() > 1;
  // The load may have replaced or removed the drawn image and cleared m_pCurrent, so the same
  // state is chosen again.
  SelectState(m_nState);
  return answer;
}

BOOL CStateImage::LoadState(IPropertySet* set, std::uint32_t state) {
  // Each state has its own block of ids: state 2 starts two steps above the normal state. OR adds
  // an offset correctly only while the base has those bits clear.
  const std::uint32_t base = kImageStateNormalBase + Orvic::kStateImageIdStep * state;
  const std::uint32_t kindId = base | kImageKindOffset;
  const bool kindGiven = set->HasInt(kindId) != 0;
  const int kind = kindGiven ? set->GetInt(kindId, 0) : 0;
  // A put-off image that this load does not replace is made first, so the load finds it.
  if (const PendingImage* pending = FindPending(state);
      pending != nullptr && !(kindGiven && kind != pending->description->GetKind()))
    MakePending(state);
  // Looked up again, as MakePending may have used up the entry. One still here has another kind
  // than the set gives: put off as kind 1, a set with kind 3 leaves it unmade and replaces it,
  // while a set with kind 1 or none has it made first and then loads into it.
  const PendingImage* pending = FindPending(state);
  const int pendingKind = pending != nullptr ? pending->description->GetKind() : 0;
  IImageElement* image = m_images.Find(state);
  BOOL answer = 0;
  bool isNew = false;
  // An empty state compares as kind 0, so a given kind of 0 creates nothing there.
  if (kindGiven && kind != (image != nullptr ? image->GetImageKind() : pendingKind)) {
    answer = 1;
    isNew = true;
    image = nullptr;
    RemoveStateImage(state);
    if (PutsOff(state) && m_factory && state < m_pending.size()) {
      // Without room to keep it the image is made now after all.
      if (CStateDescription* shared = ShareDescription(set, state, kind)) {
        // The entry notes 3D mode and user data as they are now; MakePending replays them for the
        // load and then applies the current ones.
        PendingImage& entry = m_pending[state];
        entry = PendingImage{};
        entry.description.reset(shared);
        entry.mode3D = Is3DMode();
        entry.userData = GetUserData();
        if (set->HasByte(Orvic::kPropAlpha) != 0) {
          entry.alphaGiven = true;
          entry.alpha = set->GetByte(Orvic::kPropAlpha, 0);
        }
        return answer;
      }
    }
  }
  if (!isNew && image == nullptr) return answer;
  CPropertySetHolder bag;
  if (!bag) return answer;
  // The factory gets this bag first and the image loads from the same one, so the kind has to be
  // in it before either.
  if (kindGiven) bag->SetInt(Orvic::kImageDescriptionKind, kind);
  if (isNew) {
    image = m_factory ? m_factory->CreateElement(bag.Get()) : nullptr;
    if (image == nullptr) return answer;
    image->SetOwner(GetOwner(), GetInnerHost());
    m_images.Set(state, image);
  }

  const bool partsGiven = DescribeState(set, state, isNew, bag.Get());
  image->Set3DMode(Is3DMode() ? 1 : 0);
  image->SetUserData(GetUserData());
  if (image->LoadFromPropertySet(bag.Get()) != 0) answer = 1;
  // Size and alpha follow the load. Alpha is read from the set itself, because DescribeState does
  // not copy it into the bag.
  image->SetSize(m_nWidth, m_nHeight);
  if (set->HasByte(Orvic::kPropAlpha) != 0) {
    image->SetAlpha(set->GetByte(Orvic::kPropAlpha, 0));
    answer = 1;
  }
  // A state whose parts came to nothing is drawn with the normal image instead.
  if (partsGiven && image->IsEmpty() != 0) RemoveStateImage(state);
  return answer;
}

namespace {

// What a state's description hands its image, walked once for the bag the image loads from and
// once for the key that tells alike descriptions apart, so the two never disagree.
template <class Sink>
bool WalkDescription(IPropertySet* set, std::uint32_t state, DWORD fallbackTransColor, Sink& sink) {
  const std::uint32_t base = kImageStateNormalBase + Orvic::kStateImageIdStep * state;
  // The state's description is handed over under the normal state's ids, which the image
  // elements read.
  bool partsGiven = false;
  // A colour or a part text marks the parts as given; the factors text, modes and ids do not. Only
  // in the first case do the callers drop an image that stays empty.
  if (set->HasDWord(base | kImageColorOffset) != 0) {
    sink.DWord(Orvic::kImageDescriptionColor, set->GetDWord(base | kImageColorOffset, 0));
    partsGiven = true;
  }
  // The part texts and then the factors text, walked through the texts the set holds: a
  // description names one or two of its nine parts.
  constexpr int kLastText = static_cast<int>(Orvic::kImageFactorsOffset - kImageFirstPartOffset);
  static_assert(kLastText >= static_cast<int>(kImagePartCount), "the factors text follows the parts");
  // Positions between the last part and the factors text fit neither branch and are passed over.
  // Position 2 among the parts goes to the first part's id plus 2.
  Orvic::VisitPresentIds(set, Orvic::PresentKind::Text, base + kImageFirstPartOffset, kLastText,
                         [&](int n, std::uint32_t id) {
                           if (n < static_cast<int>(kImagePartCount)) {
                             sink.Text(id, Orvic::kImageDescriptionFirstPart + static_cast<std::uint32_t>(n),
                                       Orvic::kPathTextSize);
                             partsGiven = true;
                           } else if (n == kLastText) {
                             sink.Text(id, Orvic::kPropImageFactors, Orvic::kLongTextSize);
                           }
                         });
  // A new image takes the colour key of an earlier load when this set gives none.
  if (set->HasDWord(Orvic::kPropTransColor) != 0) {
    sink.DWord(Orvic::kPropTransColor, set->GetDWord(Orvic::kPropTransColor, 0));
  } else if (fallbackTransColor != Orvic::kNoTransColor) {
    // The fallback goes through the sink too, so states alike in their properties but with
    // different remembered colours get different keys.
    sink.DWord(Orvic::kPropTransColor, fallbackTransColor);
  }
  if (set->HasInt(Orvic::kPropImageOverturnMode) != 0)
    sink.Int(Orvic::kPropImageOverturnMode, set->GetInt(Orvic::kPropImageOverturnMode, 0));
  // The draw mode is read from the state's own block of ids; the values read under ids without the
  // base are the same for all states.
  if (set->HasInt(base | kImageDrawModeOffset) != 0)
    sink.Int(Orvic::kPropImageDrawMode, set->GetInt(base | kImageDrawModeOffset, 0));
  if (set->HasInt(kImageIdPropertyId) != 0) sink.Int(kImageIdPropertyId, set->GetInt(kImageIdPropertyId, 0));
  if (set->HasDWord(Orvic::kPropRGBAlpha) != 0) sink.DWord(Orvic::kPropRGBAlpha, set->GetDWord(Orvic::kPropRGBAlpha, 0));
  return partsGiven;
}

// Fills the bag an image loads from.
struct BagSink {
  IPropertySet* set;
  IPropertySet* bag;
  void DWord(std::uint32_t id, DWORD_PTR value) { bag->SetDWord(id, value); }
  void Int(std::uint32_t id, int value) { bag->SetInt(id, value); }
  void Text(std::uint32_t sourceId, std::uint32_t id, int capacity) {
    Orvic::CopyLimitedString(set, sourceId, bag, id, capacity);
  }
};

// Writes each value the bag would get, with its id, into one text.
struct KeySink {
  static_assert(sizeof(wchar_t) == 4, "a key character holds a 32-bit word");
  IPropertySet* set;
  std::wstring& key;
  void Word(std::uint32_t value) { key.push_back(static_cast<wchar_t>(value)); }
  void DWord(std::uint32_t id, DWORD_PTR value) {
    Word(id);
    // Low half first, then high: 0x100000002 is written as 2, then 1.
    Word(static_cast<std::uint32_t>(value));
    Word(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32));
  }
  void Int(std::uint32_t id, int value) {
    Word(id);
    Word(static_cast<std::uint32_t>(value));
  }
  // The text as the bag would hold it: a text too long for its capacity arrives empty.
  void Text(std::uint32_t sourceId, std::uint32_t id, int capacity) {
    std::wstring_view text;
    std::vector<wchar_t> buffer;
    if (const wchar_t* held = set->GetStringPtr(sourceId)) {
      // Strictly less, as the terminator needs a place: at a capacity of 8, 7 characters are kept
      // and 8 give an empty text.
      if (set->GetStringLength(sourceId) < capacity) text = held;
    } else {
      buffer.assign(static_cast<std::size_t>(capacity), L'\0');
      set->GetString(sourceId, buffer.data(), capacity, 0);
      text = buffer.data();
    }
    Word(id);
    // The length in front keeps neighbouring texts apart: without it a text could run into the
    // next id and two descriptions could share a key.
    Word(static_cast<std::uint32_t>(text.size()));
    key.append(text);
  }
};

}  // namespace

bool CStateImage::DescribeState(IPropertySet* set, std::uint32_t state, bool isNew, IPropertySet* bag) {
  BagSink sink{set, bag};
  // An image that already exists gets no remembered colour; it sees a colour key only when this
  // set gives one.
  return WalkDescription(set, state, isNew ? m_crTransColor : Orvic::kNoTransColor, sink);
}

CStateDescription* CStateImage::ShareDescription(IPropertySet* set, std::uint32_t state, int kind) {
  try {
    // One buffer per thread keeps its room from key to key.
    thread_local std::wstring key;
    key.clear();
    KeySink keySink{set, key};
    // Written here because WalkDescription leaves the kind out. The colour passed next has to be
    // the one DescribeState uses for a new image, or the key would not match the bag.
    keySink.Int(Orvic::kImageDescriptionKind, kind);
    WalkDescription(set, state, m_crTransColor, keySink);
    if (CStateDescription* shared = CStateDescription::Find(key, state)) return shared;
    CPropertySetHolder bag;
    if (!bag) return nullptr;
    bag->SetInt(Orvic::kImageDescriptionKind, kind);
    const bool partsGiven = DescribeState(set, state, true, bag.Get());
    // Detach passes the bag to Add, which ends it if it fails or finds the key filed by another
    // thread meanwhile.
    return CStateDescription::Add(key, state, kind, partsGiven, bag.Detach());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void CStateImage::MakePending(std::uint32_t state) {
  PendingImage* found = FindPending(state);
  if (found == nullptr) return;
  // Taken out before anything else, so later lookups find nothing put off for this state. The
  // local entry keeps the description's reference until the method ends. If the bag or the image
  // cannot be made, the state is left without an image.
  const PendingImage entry = std::move(*found);
  DropPending(state);
  const CStateDescription& description = *entry.description;
  // The image may write to the set it loads from: it gets a copy of the shared description.
  CPropertySetHolder bag;
  if (!bag) return;
  description.GetBag()->CopyAllTo(bag.Get(), 1);
  IImageElement* image = m_factory ? m_factory->CreateElement(bag.Get()) : nullptr;
  if (image == nullptr) return;
  m_images.Set(state, image);
  // As it would have been made, before the element joined its scene; then what it was given
  // since.
  image->SetOwner(nullptr, GetInnerHost());
  image->Set3DMode(entry.mode3D ? 1 : 0);
  image->SetUserData(entry.userData);
  image->LoadFromPropertySet(bag.Get());
  image->SetSize(m_nWidth, m_nHeight);
  if (entry.alphaGiven) image->SetAlpha(entry.alpha);
  image->Set3DMode(Is3DMode() ? 1 : 0);
  image->SetUserData(GetUserData());
  image->SetOwner(GetOwner(), GetInnerHost());
  if (description.PartsGiven() && image->IsEmpty() != 0) RemoveStateImage(state);
}

void CStateImage::MakeAllPending() {
  for (std::uint32_t state = 0; state < m_pending.size(); ++state) MakePending(state);
}

// ---------------------------------------------------------------------------------------
// State selection and copy
// ---------------------------------------------------------------------------------------

void CStateImage::SelectState(int index) {
  m_nState = index;
  if (!m_bFrames) {
    IImageElement* image = SelectedImage();
    // A state without its own image is drawn with the normal one.
    m_pCurrent = image != nullptr ? image : GetStateImage(kStateNormal);
    return;
  }
  if (m_pCurrent == nullptr) m_pCurrent = GetStateImage(kStateNormal);
  if (m_pCurrent == nullptr) return;
  // With exactly kStateFrameCount frames the index is used as the frame number. Otherwise
  // FindFrame translates it, and a miss falls back: -1 becomes frame 0.
  if (m_pCurrent->GetFrameCount() == Orvic::kStateFrameCount) {
    m_pCurrent->SetCurrentFrame(index);
    return;
  }
  const int frame = m_pCurrent->FindFrame(index);
  m_pCurrent->SetCurrentFrame(frame != -1 ? frame : 0);
}

void CStateImage::CopyTo(IVisualElement* other) {
  auto* target = dynamic_cast<CStateImage*>(other);
  if (target == nullptr) return;
  // ForEach sees made images only, so those put off would be missing from the copy.
  MakeAllPending();
  target->ClearImages();
  m_images.ForEach([target](std::uint32_t state, IImageElement* image) {
    if (IImageElement* copy = target->CreateStateImage(state, image->GetImageKind())) image->CopyTo(copy);
  });
  // Comes after the images are made, because ClearImages left the target's m_pCurrent null.
  target->SelectState(m_nState);
  target->SetSize(m_nWidth, m_nHeight);
}

}  // namespace Orvic
