#include "scene/custom_draw/CCustomDrawElement.h"

#include <cstdint>

#include "orvic/DrawRecords.h"
#include "orvic/IScene.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

namespace {

// The paint-record list's kind for the 40-byte custom record.
constexpr int kCustomRecordKind = 4;

}  // namespace

void CCustomDrawElement::SetSize(int width, int height) {
  // The owner sets the rectangle itself, so nothing is reported here.
  m_nWidth = width;
  m_nHeight = height;
}

void CCustomDrawElement::AddListener(ICallbackBase* listener, std::uint32_t value) {
  if (listener == nullptr) return;
  m_listeners.erase(listener);
  m_listeners.emplace(listener, value);
}

int CCustomDrawElement::RemoveListener(ICallbackBase* listener) {
  return static_cast<int>(m_listeners.erase(listener));
}

std::uint32_t CCustomDrawElement::GetListenerValue(ICallbackBase* listener) const {
  const auto found = m_listeners.find(listener);
  return found != m_listeners.end() ? found->second : 0;
}

template <class TCall>
void CCustomDrawElement::RunListenerPass(TCall call) {
  // A listener may add or remove listeners (itself or others) from inside its call: the pass
  // walks its own copy and checks each entry against the live map before calling it.
  ListenerMap pending(m_listeners);
  while (!pending.empty()) {
    ICallbackBase* listener = pending.begin()->first;
    pending.erase(pending.begin());
    if (m_listeners.find(listener) == m_listeners.end()) continue;
    if (auto* sink = dynamic_cast<ICustomDrawSink*>(listener)) call(sink);
  }
}

int CCustomDrawElement::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (canvas == nullptr || clip == nullptr) return 0;
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  CustomDrawRecord record;
  record.canvas = canvas;
  record.x = x;
  record.y = y;
  record.flag = GetAlpha();
  record.rect = *clip;
  RunListenerPass([&record](ICustomDrawSink* sink) { sink->OnCustomDraw(record); });
  return 1;
}

int CCustomDrawElement::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (list == nullptr) return 0;
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  if (GetOwner() != nullptr) {
    const int cookie = GetOwner()->GetLayerCookie(GetLayerIndex());
    CustomDrawRecord record;
    // The cookie travels in the canvas slot: the listener paints into the consumer's layer.
    record.canvas = reinterpret_cast<Orvic::IPellCanvas*>(static_cast<std::intptr_t>(cookie));
    record.x = x;
    record.y = y;
    record.flag = GetAlpha();
    record.rect = clip;
    RunListenerPass([&record](ICustomDrawSink* sink) { sink->OnCustomPaint(record); });
  }
  list->ReservePairs(list->GetPairCount() + 1);
  auto* record = static_cast<CustomPaintRecord*>(list->NewRecord(kCustomRecordKind));
  if (record == nullptr) return 1;
  record->alpha = GetAlpha();
  record->x = x;
  record->y = y;
  record->clip = clip;
  record->marker = kCustomPaintMarker;
  record->value = static_cast<std::int32_t>(m_nRecordValue);
  list->AddPair(m_drawer.Get(), record);
  return 1;
}

}  // namespace Orvic
