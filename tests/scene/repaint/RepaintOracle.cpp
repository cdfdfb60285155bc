/*
 * Drives random changes through a scene and checks after each one that the pixels painted
 * piecemeal match a paint of everything. Run calls Build once, checks the starting picture, then
 * alternates Step and Check until a step fails or the count is reached. Changes go through the
 * scene, whose presents reach the target; CanvasPairTarget paints them at once, inside the present
 * call. Build, RandomItem and ChangeOne draw from one seeded generator, so a seed stands for a
 * whole run only while the order of the draws stays the same. The step list grows alongside and
 * becomes the body of the failure text.
 */
#include "repaint/RepaintOracle.h"

#include <algorithm>
#include <cstdio>
#include <list>
#include <memory>
#include <sstream>

#include "canvas/GaxCanvasModule.h"
#include "platform/User.h"
#include "support/ImageObjectDouble.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

// One level per channel is rounding, not a repaint fault: binds compose translucent layers on
// a transparent surface first, and the canvas module's bilinear stretch and ellipse edge round
// differently for different clip rectangles (see the exact count in a failure's text). A stale
// or missing rectangle shows as far larger differences.
constexpr int kRounding = 1;
constexpr int kMinElements = 20;
constexpr int kMaxElements = 200;
// Build forms at most three groups, so the ids in use are 40, 41 and 42.
constexpr int kGroupIdBase = 40;

std::string RectText(const RECT& r) {
  std::ostringstream out;
  out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
  return out.str();
}

// The scene presents to this target, which paints each present's rectangles onto one canvas
// at once; the whole paint goes onto a second canvas.
class CanvasPairTarget final : public IRepaintTarget, private IPresentSink {
 public:
  CanvasPairTarget(Orvic::IPellCanvas* window, Orvic::IPellCanvas* whole) : m_window(window), m_whole(whole) {}

  std::string Name() const override { return "window canvas"; }
  void Attach(CNormalScene* scene) override {
    // Set before the sink is registered, because Present paints through m_scene and may be called
    // as soon as the scene knows this sink.
    m_scene = scene;
    scene->SetPresentSink(this);
  }
  void Detach(CNormalScene* scene) override { scene->SetPresentSink(nullptr); }
  void PaintAll(CNormalScene* scene) override {
    PaintRects(scene, m_window, {RECT{0, 0, RepaintOracle::kWidth, RepaintOracle::kHeight}});
  }
  std::vector<std::uint32_t> Shown() override { return CanvasPixelList(m_window); }
  // Uses only the second canvas, so the pixels that Shown reads from the window canvas are left as
  // the presents painted them.
  std::vector<std::uint32_t> Whole(CNormalScene* scene) override {
    PaintRects(scene, m_whole, {RECT{0, 0, RepaintOracle::kWidth, RepaintOracle::kHeight}});
    return CanvasPixelList(m_whole);
  }
  std::string LastPresent() const override { return m_lastPresent; }

 private:
  void Present(IDirtyRectCollector* collector) override {
    // The first call only asks for the count, the second fills a vector of that size. With no
    // rectangles the vector stays empty and PaintRects gets an empty list.
    const int n = collector->GetRects(nullptr, 0);
    std::vector<RECT> rects(n > 0 ? static_cast<std::size_t>(n) : 0);
    if (n > 0) collector->GetRects(rects.data(), n);
    // Emptied once the rectangles are copied out and before painting, so a rectangle reported
    // while the scene draws is kept for a later present instead of being wiped here.
    collector->Clear();
    m_lastPresent.clear();
    for (const RECT& r : rects) m_lastPresent += RectText(r) + " ";
    PaintRects(m_scene, m_window, rects);
  }

  Orvic::IPellCanvas* m_window;
  Orvic::IPellCanvas* m_whole;
  CNormalScene* m_scene = nullptr;
  std::string m_lastPresent;
};

}  // namespace

std::string RepaintRectText(const RECT& r) { return RectText(r); }

// ---------------------------------------------------------------------------------------
// Parts
// ---------------------------------------------------------------------------------------

IComponent* RepaintOracleParts::FromCanvasModule(std::uint32_t id) {
  IComponent* made = Orvic::Host::CreateCanvasModuleComponent(id);
  if (made != nullptr) m_owned.push_back(made);
  return made;
}

// A null from the module passes through dynamic_cast as null, so the caller sees the same result
// for no component and for one that is not a canvas. In the second case the component is still
// kept and released with the others.
Orvic::IPellCanvas* RepaintOracleParts::Canvas(std::uint32_t id) {
  auto* canvas = dynamic_cast<Orvic::IPellCanvas*>(FromCanvasModule(id));
  if (canvas != nullptr) canvas->SetSize(RepaintOracle::kWidth, RepaintOracle::kHeight);
  return canvas;
}

IAnimatedElement* RepaintOracleParts::WithBlankImage(IAnimatedElement* element, int width, int height) {
  if (element == nullptr) return nullptr;
  // Kept before the image is made, so the element is released whatever CreateImage does.
  m_owned.push_back(element);
  // The vector starts as all zeros, which makes the image blank. A 10x6 image gets 60 pixels and a
  // row length of 40 bytes.
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(width * height));
  element->CreateImage(bits.data(), width, height, 32, width * 4, 1);
  return element;
}

// Clearing the list makes a second call, such as the destructor's after an explicit one, do
// nothing. An oracle holds plain pointers to these components, so it has to be gone before they
// are released.
void RepaintOracleParts::ReleaseAll() {
  for (IComponent* c : m_owned) c->Release(0);
  m_owned.clear();
}

// A target from the setup is borrowed and must outlive the oracle, whose destructor still calls
// Detach on it. The oracle owns a target only when it makes the canvas pair itself.
RepaintOracle::RepaintOracle(const RepaintOracleSetup& setup, std::uint32_t seed)
    : m_setup(setup), m_seed(seed), m_random(seed) {
  m_target = setup.target;
  if (m_target == nullptr) {
    m_canvasPair = std::make_unique<CanvasPairTarget>(setup.window, setup.whole);
    m_target = m_canvasPair.get();
  }
}

RepaintOracle::~RepaintOracle() {
  // Detached first, so that emptying the scene no longer presents to the oracle's target. The
  // scene is emptied here in the body because m_fills, which owns the fill elements, is destroyed
  // right after it.
  m_target->Detach(m_setup.scene);
  m_setup.scene->RemoveAll();
}

// Needs low <= high: with high one below low the span is 0 and the modulo divides by zero.
// Between(-10, 123) has a span of 134, so the remainder 0 to 133 gives -10 to 123. Each call takes
// one number from the generator, so an added or dropped call changes everything the seed produces
// after it.
int RepaintOracle::Between(int low, int high) {
  const std::uint32_t span = static_cast<std::uint32_t>(high - low + 1);
  return low + static_cast<int>(m_random() % span);
}

// ---------------------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------------------

void RepaintOracle::Build() {
  CNormalScene* scene = m_setup.scene;
  // Attached before the first element is added, so presents caused by building already go to the
  // target.
  m_target->Attach(scene);
  m_withBinds = Chance(50);
  const bool background = Chance(70);
  const int count = Between(kMinElements, kMaxElements);
  // Many small elements when there are many, so that they still overlap.
  const int largest = count > 100 ? 40 : 70;
  for (int i = 0; i < count; ++i) {
    Item item;
    const int w = Between(1, largest);
    const int h = Between(1, largest);
    // Without an image maker the chance is not drawn at all, so the same seed gives a different
    // scene with and without one.
    const bool isImage = m_setup.makeImageElement && Chance(35);
    if (i == 0 && background) {
      // The elements are held by pointer, so the raw pointers in the items and the scene stay
      // valid when m_fills grows.
      m_fills.push_back(std::make_unique<PixelFillElement>(kWidth, kHeight, 0x405060, 255, m_setup.fillDrawer));
      item.fill = m_fills.back().get();
      item.element = item.fill;
      item.name = "background";
    } else if (isImage) {
      const int iw = Between(2, 24);
      const int ih = Between(2, 24);
      IAnimatedElement* image = m_setup.makeImageElement(iw, ih);
      // The entry is dropped, so the scene can end up with fewer elements than count.
      if (image == nullptr) continue;
      auto* pixels = dynamic_cast<ImageObjectDouble*>(image->GetImage());
      const int frames = Between(1, 3);
      if (pixels != nullptr) {
        // Starts at 1 because the image is taken to have its first frame already: three frames
        // mean two additions.
        for (int f = 1; f < frames; ++f) pixels->AddFrame(50);
        const int salt = Between(0, 255);
        for (int f = 0; f < frames; ++f) {
          for (int y = 0; y < ih; ++y) {
            for (int x = 0; x < iw; ++x) {
              // The values vary with the position, and two of them with the frame, so a wrong
              // offset or a stale frame changes the pixels. For x 1, y 0, frame 1 and salt 250
              // they are 13 (269 cut to a byte), 90, 13 and 41 (297 modulo 256).
              pixels->SetPixel(x, y, static_cast<BYTE>(x * 19 + salt), static_cast<BYTE>(y * 37 + f * 90),
                               static_cast<BYTE>((x ^ y) * 13), static_cast<BYTE>((x * 7 + y * 11 + f * 40 + salt) % 256),
                               f);
            }
          }
        }
      }
      static constexpr int kModes[] = {kPictureDrawNatural, kPictureDrawTile, kPictureDrawStretch, kPictureDrawCircle};
      const int mode = kModes[Between(0, 3)];
      image->SetDrawMode(mode, Between(1, iw * 2), Between(1, ih * 2));
      image->SetAlpha(Chance(30) ? 255 : Between(30, 254));
      item.image = image;
      item.element = image;
      item.name = "image" + std::to_string(i) + "[" + std::to_string(iw) + "x" + std::to_string(ih) + " mode " +
                  std::to_string(mode) + "]";
    } else {
      const COLORREF color = static_cast<COLORREF>(m_random() & 0xFFFFFF);
      const BYTE alpha = static_cast<BYTE>(Chance(25) ? 255 : Between(20, 254));
      m_fills.push_back(std::make_unique<PixelFillElement>(w, h, color, alpha, m_setup.fillDrawer));
      item.fill = m_fills.back().get();
      item.element = item.fill;
      item.name = "fill" + std::to_string(i);
    }
    item.at = POINT{Between(-10, kWidth - 5), Between(-10, kHeight - 5)};
    if (item.name == "background") item.at = POINT{0, 0};
    scene->AddElement(item.element, item.at.x, item.at.y);
    item.inScene = true;
    // Some fills show only part of themselves.
    if (item.fill != nullptr && item.name != "background" && Chance(20)) {
      // Both halves share the middle, so left never exceeds right: a width of 30 gives left 0 to
      // 15 and right 15 to 30. When both land on 15 the rectangle is empty and the fill shows
      // nothing.
      const RECT clip{Between(0, w / 2), Between(0, h / 2), Between(w / 2, w), Between(h / 2, h)};
      item.fill->SetRect(&clip);
    }
    if (item.name != "background" && Chance(10)) item.element->SetVisible(0);
    m_items.push_back(item);
  }
  // A few runs of consecutive elements become groups.
  for (int g = 0; g < 3 && m_items.size() > 10; ++g) {
    // Starting at 1 leaves a background out of the groups. The limit of size - 4 leaves room for
    // the longest run, whose last index is first + 3.
    const int first = Between(1, static_cast<int>(m_items.size()) - 4);
    VisualElementList members;
    // The bound is drawn anew on each test. The first two members always pass, the third and
    // fourth only by chance, which gives runs of two to four.
    for (int k = first; k < first + Between(2, 4); ++k) members.push_back(m_items[static_cast<std::size_t>(k)].element);
    scene->SetGroup(&members, kGroupIdBase + g);
  }
  // Registered areas over single elements: their neighbours in the z-order are cached in binds.
  if (m_withBinds) {
    for (int a = 0; a < Between(1, 3); ++a) {
      Item& item = m_items[static_cast<std::size_t>(Between(1, static_cast<int>(m_items.size()) - 1))];
      RECT area{item.at.x, item.at.y, item.at.x + item.element->GetWidth(), item.at.y + item.element->GetHeight()};
      const RECT canvas{0, 0, kWidth, kHeight};
      plat::IntersectRect(&area, &area, &canvas);
      // An element can lie wholly off the canvas, for example 8 wide at x -10, and then there is
      // no area to register.
      if (plat::IsRectEmpty(&area) != 0) continue;
      const int layer = item.element->GetLayerIndex();
      scene->AddDirtyArea(&area, layer, layer);
      m_steps.push_back("dirty area " + RectText(area) + " over " + item.name);
    }
  }
  // The window starts with a whole paint, as a new window does.
  m_target->PaintAll(scene);
  // Drops what building left dirty, so that the first step is judged by its own invalidations.
  scene->ClearDirty();
}

// ---------------------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------------------

RepaintOracle::Item& RepaintOracle::RandomItem() {
  // The background (when there is one) stays as it is.
  const int first = m_items.front().name == "background" ? 1 : 0;
  // Hidden and removed items can be picked too, which is how they get shown or inserted again.
  return m_items[static_cast<std::size_t>(Between(first, static_cast<int>(m_items.size()) - 1))];
}

std::string RepaintOracle::Describe(const Item& item) const { return item.name; }

// Applies one change, keeps item.at and item.inScene in line with the scene, and puts the
// description in text. Where no invalidate call follows a change, the oracle relies on the scene
// or the element to report it, and a missed report shows up in Check.
void RepaintOracle::ChangeOne(Item& item, std::string& text) {
  CNormalScene* scene = m_setup.scene;
  IVisualElement* e = item.element;
  std::ostringstream out;
  out << Describe(item) << ": ";
  if (!item.inScene) {
    // A removed element comes back above or below another one, or on top.
    Item& other = RandomItem();
    item.at = POINT{Between(-10, kWidth - 5), Between(-10, kHeight - 5)};
    if (other.inScene && &other != &item && Chance(60)) {
      const bool above = Chance(50);
      if (above) scene->InsertAbove(other.element, e, item.at.x, item.at.y);
      else scene->InsertBelow(other.element, e, item.at.x, item.at.y);
      out << "inserted " << (above ? "above " : "below ") << other.name;
    } else {
      scene->AddElement(e, item.at.x, item.at.y);
      out << "added on top";
    }
    out << " at (" << item.at.x << "," << item.at.y << ")";
    item.inScene = true;
    scene->InvalidateElement(e);
    text = out.str();
    return;
  }
  // Thirteen equally likely kinds: 0 and 1 are short moves, 11 and 12 fall to the default jump,
  // and the others have one number each.
  const int kind = Between(0, 12);
  switch (kind) {
    case 0:
    case 1: {
      const POINT to{item.at.x + Between(-30, 30), item.at.y + Between(-30, 30)};
      scene->SetElementPos(e, to.x, to.y, 1, 1);
      out << "moved from (" << item.at.x << "," << item.at.y << ") to (" << to.x << "," << to.y << ")";
      item.at = to;
      break;
    }
    case 2: {
      if (item.fill != nullptr) {
        const int w = Between(1, 60);
        const int h = Between(1, 60);
        // The first call covers the old size and the second the new one. Shrinking from 60x60 to
        // 10x10 with only the second would leave the old pixels outside the 10x10 corner on the
        // canvas.
        scene->InvalidateElement(e);
        item.fill->Resize(w, h);
        scene->InvalidateElement(e);
        out << "resized to " << w << "x" << h;
      } else {
        const int w = Between(1, 40);
        const int h = Between(1, 40);
        scene->InvalidateElement(e);
        item.image->SetDrawMode(kPictureDrawStretch, w, h);
        scene->InvalidateElement(e);
        out << "stretched to " << w << "x" << h;
      }
      break;
    }
    case 3: {
      // Invalidated while shown in both directions: after showing, before hiding. The call
      // therefore never meets a hidden element.
      const bool show = e->IsShown() == 0;
      if (show) {
        e->SetVisible(1);
        scene->InvalidateElement(e);
      } else {
        scene->InvalidateElement(e);
        e->SetVisible(0);
      }
      out << (show ? "shown" : "hidden");
      break;
    }
    case 4: {
      const int alpha = Between(0, 255);
      e->SetAlpha(alpha);
      scene->InvalidateElement(e);
      out << "alpha " << alpha;
      break;
    }
    case 5: {
      const bool top = Chance(60);
      if (top) scene->BringToTop(e);
      else scene->SendToBottom(e);
      out << (top ? "brought to top" : "sent to bottom");
      break;
    }
    case 6: {
      if (item.image != nullptr && item.image->GetFrameCount() > 1) {
        const int frame = Between(0, item.image->GetFrameCount() - 1);
        // The same frame may be drawn again; the step then changes nothing, and the comparison
        // must still hold.
        item.image->SetCurrentFrame(frame);
        out << "frame " << frame;
      } else if (item.fill != nullptr) {
        const COLORREF color = static_cast<COLORREF>(m_random() & 0xFFFFFF);
        item.fill->SetColor(color);
        scene->InvalidateElement(e);
        out << "colour 0x" << std::hex << color;
      } else {
        out << "unchanged";
      }
      break;
    }
    case 7: {
      const RECT r{Between(-10, kWidth), Between(-10, kHeight), 0, 0};
      // The size may be 0 and the rectangle may reach past the canvas, so empty and partly outside
      // rectangles are tried as well.
      const RECT rect{r.left, r.top, r.left + Between(0, 50), r.top + Between(0, 50)};
      scene->InvalidateRect(&rect);
      // Removes the item's name from the text, since this change touches no element.
      out.str("");
      out << "invalidated " << RectText(rect) << " (nothing changed)";
      break;
    }
    case 8: {
      const int w = e->GetWidth();
      const int h = e->GetHeight();
      // Reaches up to 2 pixels outside the element: a width of 20 gives left -2 to 10 and right 10
      // to 22.
      const RECT clip{Between(-2, w / 2), Between(-2, h / 2), Between(w / 2, w + 2), Between(h / 2, h + 2)};
      scene->InvalidateElement(e);
      e->SetRect(&clip);
      scene->InvalidateElement(e);
      out << "clipped to " << RectText(clip);
      break;
    }
    case 9: {
      scene->RemoveElement(e);
      // The item stays in m_items, and the next time it is picked the branch at the top inserts it
      // again.
      item.inScene = false;
      out << "removed";
      break;
    }
    case 10: {
      Item& other = RandomItem();
      if (&other == &item || !other.inScene) {
        out << "unchanged";
        break;
      }
      // The scene leaves invalidating a moved run to its caller, as controls do.
      scene->MoveLayer(e, 1, other.element);
      scene->InvalidateElement(e);
      out << "moved in the z-order above " << other.name;
      break;
    }
    default: {
      // Can put the element completely outside, as x 128 is one past the last column.
      const POINT to{Between(-20, kWidth), Between(-20, kHeight)};
      scene->SetElementPos(e, to.x, to.y, 1, 1);
      out << "jumped from (" << item.at.x << "," << item.at.y << ") to (" << to.x << "," << to.y << ")";
      item.at = to;
      break;
    }
  }
  text = out.str();
}

void RepaintOracle::Step(int number) {
  CNormalScene* scene = m_setup.scene;
  // Some steps are bursts: several changes inside one update bracket, one present at its end.
  const int changes = Chance(25) ? Between(2, 5) : 1;
  // The bracket around each single change nests inside this one, so a burst is held back until the
  // last EndUpdate.
  if (changes > 1) scene->BeginUpdate();
  for (int c = 0; c < changes; ++c) {
    std::string text;
    // A change that invalidates before and after is bracketed, as a control brackets it: a
    // present between the two would paint the old state.
    scene->BeginUpdate();
    ChangeOne(RandomItem(), text);
    scene->EndUpdate();
    // A single change in step 7 is listed as "7 ...", the second change of a burst as "7.2 ...".
    m_steps.push_back(std::to_string(number) + (changes > 1 ? "." + std::to_string(c + 1) : "") + " " + text);
  }
  if (changes > 1) scene->EndUpdate();
}

// Turns the pixel named in the text back into the layers that cover it, going by the scene's own
// bounds rather than item.at. Gives " ?" when no pixel can be read from the text and " none" when
// no shown layer covers it.
std::string RepaintOracle::LayersAt(const std::string& difference) const {
  // The difference text names the first pixel as "(x, y)".
  const std::size_t open = difference.find('(');
  if (open == std::string::npos) return " ?";
  int x = 0;
  int y = 0;
  if (std::sscanf(difference.c_str() + open, "(%d, %d)", &x, &y) != 2) return " ?";
  std::string text;
  for (int index : m_setup.scene->GetZOrder()) {
    const Orvic::LayerEntry* entry = m_setup.scene->Layers().Entry(index);
    // Entries without an element and hidden ones paint nothing, so they cannot explain the pixel.
    if (entry == nullptr || entry->element == nullptr || entry->element->IsShown() == 0) continue;
    const POINT p{x, y};
    if (plat::PtInRect(&entry->bounds, p) == 0) continue;
    for (const Item& item : m_items) {
      if (item.element == entry->element) text += " " + item.name + " at " + RectText(entry->bounds) + ";";
    }
  }
  return text.empty() ? " none" : text;
}

std::string RepaintOracle::Check(int number) {
  // Read before Whole paints, so the whole paint cannot affect the pixels being judged.
  const std::vector<std::uint32_t> shown = m_target->Shown();
  const std::string difference = FirstDifference(shown, m_target->Whole(m_setup.scene), kWidth, kRounding);
  if (difference.empty()) return {};
  std::ostringstream out;
  out << "repaint oracle, seed " << m_seed << ": after step " << number << " the " << m_target->Name()
      << " differs from a whole paint: "
      << difference << "\n  shown layers over the first pixel, bottom first:" << LayersAt(difference) << "\n  " << m_items.size() << " elements" << (m_withBinds ? ", with binds" : "")
      << (m_items.front().name == "background" ? ", opaque background" : ", no background")
      << "; last painted rectangles " << m_target->LastPresent() << "; steps:\n";
  for (const std::string& step : m_steps) out << "    " << step << "\n";
  return out.str();
}

// Meant for one call per oracle, since Build adds to the lists without emptying them. Check(0)
// compares the first paint before any change is made, so a failure there does not come from a
// step. Stopping at the first failure keeps the step list ending with the change that caused it.
std::string RepaintOracle::Run(int steps) {
  Build();
  if (std::string failure = Check(0); !failure.empty()) return failure;
  for (int number = 1; number <= steps; ++number) {
    Step(number);
    if (std::string failure = Check(number); !failure.empty()) return failure;
  }
  return {};
}

}  // namespace OrvicTest
