// What the component text models (the edit model and the vertical model) share: a font they
// measure with and do not own, the character and line limits they lay out by, and the extent of
// their last layout. Each model adds its own rows and operations; the caret operations each
// declares come from one list below.
#pragma once

#include <cstdint>

#include "orvic/IFontEngine.h"
#include "orvic/ITextModel.h"
#include "runtime/component/ComponentBase.h"

// The moving, typing and deleting operations: every model answers them itself.
#define ORVIC_TEXT_MODEL_CARET_OPERATIONS                                                                \
  TextPosition* MoveLeft(TextPosition* out, TextPosition position, POINT* caretPoint) override;          \
  TextPosition* MoveRight(TextPosition* out, TextPosition position, POINT* caretPoint) override;         \
  TextPosition* MoveUp(TextPosition* out, TextPosition position, POINT* caretPoint) override;            \
  TextPosition* MoveDown(TextPosition* out, TextPosition position, POINT* caretPoint) override;          \
  TextPosition* InsertWideChar(TextPosition* out, TextPosition position, POINT* caretPoint,              \
                               wchar_t character) override;                                              \
  TextPosition* InsertInputChar(TextPosition* out, TextPosition position, POINT* caretPoint,             \
                                wchar_t character) override;                                             \
  TextPosition* DeleteBackward(TextPosition* out, TextPosition position, POINT* caretPoint) override;    \
  TextPosition* DeleteForward(TextPosition* out, TextPosition position, POINT* caretPoint) override;

namespace Orvic {

template <class TInterface, std::uint32_t kId>
class TTextModelBase : public TComponentImpl<TInterface, kId> {
 public:
  TTextModelBase(const TTextModelBase&) = delete;
  TTextModelBase& operator=(const TTextModelBase&) = delete;

  SIZE* GetTextExtent(SIZE* out) override {
    if (out != nullptr) *out = SIZE{m_width, m_height};
    return out;
  }
  void SetMaxChars(int limit) override { m_maxChars = limit; }
  IFontObject* GetFont() override { return m_font; }

 protected:
  TTextModelBase() = default;
  ~TTextModelBase() override = default;

  IFontObject* m_font = nullptr;  // not owned
  int m_maxChars = -1;
  int m_maxLines = -1;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace Orvic
