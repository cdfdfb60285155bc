#include "ShownTips.h"

#include "orvic/IRichTextBox.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/WindowConstants.h"

namespace Orvic::Viewer {

namespace {

// Deeper control trees than this are not walked (a layout's trees are far shallower).
constexpr int kTipSearchDepthLimit = 64;

// True when the control is drawn by the window: its host window is the window or one of the
// window's descendants, whose pictures the shot of the window holds.
bool DrawnIn(IControl& control, HWND window) {
  for (HWND host = control.GetHostWindow(); host != nullptr; host = plat::GetAncestor(host, plat::GA_PARENT)) {
    if (host == window) return true;
  }
  return false;
}

// The text of the tooltip's rich text child while that child shows.
bool ShownText(IControl& tooltip, std::wstring& text) {
  for (IControl* child = tooltip.GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
    auto* rich = dynamic_cast<IRichTextBox*>(child);
    if (rich == nullptr || rich->IsVisible() == 0) continue;
    const int length = rich->GetTextLength();
    text.assign(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    const int written = length > 0 ? rich->GetText(text.data(), length + 1, 0, length - 1) : 0;
    text.resize(written > 0 ? static_cast<std::size_t>(written) - 1 : 0);
    return true;
  }
  return false;
}

void Collect(IControl* control, HWND window, POINT origin, int depth, std::vector<ShownTip>& tips) {
  if (control == nullptr || depth > kTipSearchDepthLimit) return;
  ShownTip tip;
  if (dynamic_cast<ITooltipControl*>(control) != nullptr && control->IsVisible() != 0 && DrawnIn(*control, window) &&
      ShownText(*control, tip.text) && control->GetRect(&tip.place, 1) != nullptr) {
    plat::OffsetRect(&tip.place, -origin.x, -origin.y);
    tips.push_back(std::move(tip));
  }
  for (IControl* child = control->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    Collect(child, window, origin, depth + 1, tips);
}

}  // namespace

std::vector<ShownTip> TipsShownIn(Orvic::IUILib& library, HWND window) {
  std::vector<ShownTip> tips;
  POINT origin{0, 0};
  if (window == nullptr || plat::ClientToScreen(window, &origin) == 0) return tips;
  Collect(library.GetRootControl(), window, origin, 0, tips);
  return tips;
}

std::string DescribeShownTip(const ShownTip& tip) {
  std::string text;
  for (const char c : plat::WideToUtf8(tip.text)) text += c == '\n' ? std::string("\\n") : std::string(1, c);
  return "Tip shown at " + std::to_string(tip.place.left) + "," + std::to_string(tip.place.top) + "," +
         std::to_string(tip.place.right) + "," + std::to_string(tip.place.bottom) + ": " + text;
}

}  // namespace Orvic::Viewer
