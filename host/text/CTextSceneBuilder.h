// Lays a text model out for drawing: where each glyph, selection background, underline and
// strike-out of the record's text goes on the canvas, gathered into coverage masks over the
// area that can reach the clip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CCoverageMask.h"
#include "CFontObject.h"
#include "orvic/DrawRecords.h"
#include "orvic/ITextModel.h"

namespace Orvic::Host {

// What one drawing of a text puts on the canvas, before colours.
struct TextScene {
  std::vector<RECT> selections;  // selection backgrounds
  CCoverageMask normal;          // glyphs and lines in the text colour
  CCoverageMask selected;        // glyphs and lines in the selection text colour
  explicit TextScene(const RECT& area) : normal(area), selected(area) {}
};

class CTextSceneBuilder {
 public:
  // margin: how far outside the clip a glyph may still reach into it (border and projection).
  CTextSceneBuilder(IEditTextModel& model, const TextDrawRecord& record, CFontObject& font, const RECT& clip,
                    int margin)
      : m_model(model), m_record(record), m_font(font), m_clip(clip), m_margin(margin) {}

  // The scene of the model's lines (columns for a vertical model).
  TextScene Build();

 private:
  struct Line {
    std::wstring_view text;
    std::wstring kept;  // the copy text views, when it is not the model's own buffer
    bool owned = false;
    int selectionStart = -1;
    int selectionEnd = -1;
  };

  std::vector<Line> ReadLines();
  int LineHeight();
  RECT MaskArea(const RECT& textBounds) const;
  TextScene BuildHorizontal(const std::vector<Line>& lines);
  TextScene BuildVertical(const std::vector<Line>& lines);
  // Where the characters of a run stand: base + the width of the characters before, spread
  // over the gaps when stretched; worked out for the characters drawn only.
  struct CharacterPlaces {
    const std::vector<int>* positions = nullptr;
    int base = 0;
    int extra = 0;
    int length = 0;
    bool stretch = false;
    int At(int c) const {
      const int spread = stretch ? static_cast<int>(static_cast<long long>(extra) * c / (length - 1)) : 0;
      return base + (*positions)[static_cast<std::size_t>(c)] + spread;
    }
  };
  // Adds a laid-out run to the masks, character c's pen at places.At(c) on the baseline and
  // the run ending at endX; characters [selectionStart, selectionEnd) go to the selected mask.
  // Underline and strike-out when the font has them and lines is set, for the characters
  // [from, to) (those that can reach the area; the run holds the glyphs of those only).
  void AddRun(TextScene& scene, const RunLayout& layout, int baseline, const CharacterPlaces& places, int endX,
              int selectionStart, int selectionEnd, bool lines, int from, int to);

  IEditTextModel& m_model;
  const TextDrawRecord& m_record;
  CFontObject& m_font;
  const RECT m_clip;
  const int m_margin;
};

}  // namespace Orvic::Host
