// Drawers for tests of the elements and of paint-record consumers: each call is kept with its
// canvas, its drawable and a byte copy of its record, so a test can read the record as the
// drawer saw it at the time of the call. The answer of the drawing operation is settable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "StandInComponent.h"
#include "orvic/DrawRecords.h"
#include "orvic/IDrawers.h"

namespace OrvicTest {

struct DrawerCall {
  Orvic::IPellCanvas* canvas = nullptr;
  const void* drawable = nullptr;    // the image or text model; null for record drawers
  std::vector<std::uint8_t> record;  // empty for a null record

  // The record as T; a zeroed T when the copy is shorter.
  template <class T>
  T RecordAs() const {
    T value{};
    if (record.size() >= sizeof(T)) std::memcpy(static_cast<void*>(&value), record.data(), sizeof(T));
    return value;
  }
};

// The bytes a record drawer of this id reads: 28 (fill, caret line), 44 (frame), 40 (grid line,
// custom); 0 for an id that is no record drawer.
inline std::size_t RecordSizeOfDrawer(std::uint32_t drawerId) {
  switch (drawerId) {
    case kFillRecordDrawerId:
    case kCaretLineRecordDrawerId:
      return sizeof(FillRecord);
    case kFrameRecordDrawerId:
      return sizeof(FrameRecord);
    case kGridLineRecordDrawerId:
      return sizeof(GridLineRecord);
    case kCustomRecordDrawerId:
      return sizeof(CustomPaintRecord);
    default:
      return 0;
  }
}

template <class TDrawer>
class TRecordingDrawer : public TStandInComponent<TDrawer> {
 public:
  explicit TRecordingDrawer(std::uint32_t componentId) : TStandInComponent<TDrawer>(componentId) {}

  const std::vector<DrawerCall>& Calls() const { return m_calls; }
  void SetAnswer(int answer) { m_answer = answer; }

 protected:
  int Record(Orvic::IPellCanvas* canvas, const void* drawable, const void* record, std::size_t size) {
    DrawerCall call{canvas, drawable, {}};
    if (record != nullptr) {
      const auto* bytes = static_cast<const std::uint8_t*>(record);
      call.record.assign(bytes, bytes + size);
    }
    m_calls.push_back(std::move(call));
    return m_answer;
  }

 private:
  std::vector<DrawerCall> m_calls;
  int m_answer = 1;
};

class RecordingImageDrawer final : public TRecordingDrawer<IImageDrawer> {
 public:
  using TRecordingDrawer<IImageDrawer>::TRecordingDrawer;
  int DrawImage(Orvic::IPellCanvas* canvas, IImageObject* image, const ImageDrawParams* params) override {
    return Record(canvas, image, params, sizeof(ImageDrawParams));
  }
};

class RecordingTextDrawer final : public TRecordingDrawer<ITextDrawer> {
 public:
  using TRecordingDrawer<ITextDrawer>::TRecordingDrawer;
  int DrawText(Orvic::IPellCanvas* canvas, IEditTextModel* model, const TextDrawRecord* record) override {
    return Record(canvas, model, record, sizeof(TextDrawRecord));
  }
};

// A paint-record drawer; it copies as many record bytes as its id's record kind has.
class RecordingRecordDrawer final : public TRecordingDrawer<IRecordDrawer> {
 public:
  explicit RecordingRecordDrawer(std::uint32_t componentId)
      : TRecordingDrawer<IRecordDrawer>(componentId), m_recordSize(RecordSizeOfDrawer(componentId)) {}
  int DrawRecord(Orvic::IPellCanvas* canvas, const void* record) override {
    return Record(canvas, nullptr, record, m_recordSize);
  }

 private:
  const std::size_t m_recordSize;
};

}  // namespace OrvicTest
