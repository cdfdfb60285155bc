// Sections: life and mode selection; the message entry and the drag move; the delay timer;
// begin, image, drop test, drop, cancel and reset; small helpers.
#include "uilib/drag_drop/ControlManagerDragDrop.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <iterator>

#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IVisualElement.h"
#include "platform/Kernel.h"
#include "platform/WindowConstants.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// Characters of one formatted shared-logger line, terminator included.
constexpr std::size_t kDragLogLineChars = 256;

// The format must take exactly two int values. The buffer starts zeroed and swprintf is given its
// full size, so a line that does not fit cannot run past the end.
void LogDebugLine(const wchar_t* format, int first, int second) {
  wchar_t line[kDragLogLineChars] = {};
  std::swprintf(line, kDragLogLineChars, format, first, second);
  LogToSharedLogger(line, kDragDebugLevel);
}

// Goes through 32 unsigned bits so that a negative id is not sign-extended on a 64-bit build: -1
// is stored as 0xFFFFFFFF, not as sixteen F digits.
DWORD_PTR IdValue(int id) { return static_cast<DWORD_PTR>(static_cast<std::uint32_t>(id)); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Life and mode selection
// ---------------------------------------------------------------------------------------

ControlManagerDragDrop::ControlManagerDragDrop()
    : m_scriptObject(MakeScriptObjectArg(nullptr, kUILibScriptTypeName)) {}

// The delay timer is armed with this object as its sink, so no timer may outlive it.
ControlManagerDragDrop::~ControlManagerDragDrop() { m_timer.KillAllTimers(); }

// The three pointers are kept even when the answer is 0. Id 0 has no core, so this first selection
// uses the configuration alone; a drag mode other than the three known ones leaves m_pMode null,
// and messages are then ignored.
BOOL ControlManagerDragDrop::Init(IUILib* library, IControlManager* manager, IUINodeTree* tree) {
  m_pLibrary = library;
  m_pManager = manager;
  m_pTree = tree;
  m_scriptObject.pObject = library;
  SelectMode(0);
  return manager != nullptr && tree != nullptr ? 1 : 0;
}

// The order matters: Reset needs the manager to find the source's core and switch its drag state
// off, so the pointers are cleared only after it. With the manager null, a late OnMessage returns
// at once.
void ControlManagerDragDrop::Shutdown() {
  KillDelayTimer();
  Reset();
  m_timer.KillAllTimers();
  m_pLibrary = nullptr;
  m_pTree = nullptr;
  m_pManager = nullptr;
  m_scriptObject.pObject = nullptr;
  m_pMode = nullptr;
}

// Runs for each message, so a changed setting takes effect without a restart. The configuration is
// read first, then the control's own mode and start mode are laid over it; the delay and the pixel
// distance come from the configuration alone.
void ControlManagerDragDrop::SelectMode(int controlId) {
  // While the carry mode is active the settings stay as they were last read; otherwise a control
  // the pointer merely passes over would bring in its own overrides in the middle of the drag.
  if (m_pMode != &m_carry || m_carry.IsActive() == 0) {
    if (!m_configRef) m_configRef.emplace();
    m_config = UIDragConfig{};
    if (*m_configRef) (*m_configRef)->GetDragConfig(&m_config);
    if (IControlCore* core = CoreOf(controlId)) {
      // Cores that do not report the properties leave the configuration's choice.
      ControlDragConfig own{0, kDragModeFromConfig, kDragStartModeFromConfig, 0, 0};
      core->GetDragConfig(&own);
      if (own.dragModeSet != 0 && own.dragMode != kDragModeFromConfig) m_config.dragMode = own.dragMode;
      if (own.dragStartModeSet != 0 && own.dragStartMode != kDragStartModeFromConfig)
        m_config.startMode = own.dragStartMode;
    }
  }
  // A control that cannot be dragged does not change the mode. The null test lets the very first
  // selection through, which Init makes with id 0 and so without any core.
  if (!IsDragEnabled(controlId) && m_pMode != nullptr) return;
  switch (m_config.dragMode) {
    case kDragModePress: m_pMode = &m_press; break;
    case kDragModeClickPickUp: m_pMode = &m_pickUp; break;
    case kDragModeClickCarry: m_pMode = &m_carry; break;
    default: break;  // no other mode: the current one stays
  }
}

// ---------------------------------------------------------------------------------------
// Message entry and drag move
// ---------------------------------------------------------------------------------------

BOOL ControlManagerDragDrop::OnMessage(int controlId, UINT message, WPARAM wParam, LPARAM lParam) {
  // The return value speaks only for WM_SETCURSOR; whatever else a mode does with a message, the
  // answer stays 0. The mode is held in a local so that one message is handled by one mode from
  // start to end.
  if (m_pManager == nullptr) return 0;
  SelectMode(controlId);
  IDragMode* mode = m_pMode;
  if (mode == nullptr) return 0;
  if (mode->Accepts(controlId, message) == 0) {
    // The carry mode notes every press, one it does not take on as well.
    if (mode == &m_carry && message == plat::WM_LBUTTONDOWN) mode->OnMessage(controlId, message, wParam, lParam);
    return 0;
  }
  if (message == plat::WM_SETCURSOR) {
    if (mode->IsActive() != 0 && HasImage() && m_pSourceScene != nullptr) return mode->KeepCursor();
    return 0;
  }
  if (message == plat::WM_MOUSEMOVE) {
    // The carry mode hears the move before the target is tracked; the other modes do not hear
    // moves at all and rely on DragMove.
    if (mode == &m_carry) mode->OnMessage(controlId, message, wParam, lParam);
    DragMove(lParam);
  } else {
    mode->OnMessage(controlId, message, wParam, lParam);
  }
  return 0;
}

// An active mode means the drag is under way and only the target is followed. Before that, the
// move is measured against the press point that SetSource stored.
void ControlManagerDragDrop::DragMove(LPARAM lParam) {
  if (m_pMode == nullptr) return;
  if (m_pMode->IsActive() != 0) {
    TrackTarget(lParam);
    return;
  }
  const int x = plat::GET_X_LPARAM(lParam);
  const int y = plat::GET_Y_LPARAM(lParam);
  // The larger of the two axis distances counts, not their sum. From a press at (100, 100) to
  // (103, 98) it is max(3, 2) = 3; with a pixelNumber of 3 that does not begin the drag yet, 4
  // does.
  const int distance = std::max(std::abs(x - m_start.x), std::abs(y - m_start.y));
  if (distance < 1) return;
  // Any movement ends the wait for stillness.
  KillDelayTimer();
  if (m_config.startMode != kStartModeDelayOnly && m_pMode != &m_carry && distance > m_config.pixelNumber)
    Begin(kBeginReasonStart);
}

// Fires leave, enter and over as the pointer moves. The control is looked up under the cursor,
// while lParam only supplies the point for the over event. One move fires either the leave and
// enter pair or an over, not both.
void ControlManagerDragDrop::TrackTarget(LPARAM lParam) {
  if (m_pSourceScene != nullptr) m_pSourceScene->InvalidateAll();
  const int under = m_pManager != nullptr ? m_pManager->ControlUnderCursor() : 0;
  if (under != TargetId()) {
    const int previous = TargetId();
    // The leave handlers may end the page: the control found under the pointer is then gone, its
    // id perhaps the next page's, and nothing is entered.
    const ControlRef entering(m_pManager, under);
    // Leave goes only to a target that accepted drops, so it pairs with an earlier acceptance. If
    // that target has ended, previous is 0, no core is found and only the trace is written.
    if (m_targetAccepts) {
      if (IControlCore* core = CoreOf(previous)) {
        if (IPropertySet* bag = FreshBag()) {
          bag->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyDragLeave));
          bag->SetDWord(kDragKeySource, IdValue(SourceId()));
          const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(previous),
                                    ScriptArg::Int(SourceId())};
          core->FireEvent(kEventKeyDragLeave, bag, kHandlerOnDragLeave, kSignatureDragEnterLeave, args,
                          std::size(args));
        }
      }
      m_trace.Trace(kTraceDragLeave, SourceId(), previous);
    }
    if (entering.Ended()) {
      m_targetAccepts = false;
      SetTarget(ControlRef());
      return;
    }
    m_targetAccepts = AcceptsDrops(under);
    if (m_targetAccepts) {
      if (IControlCore* core = CoreOf(under)) {
        if (IPropertySet* bag = FreshBag()) {
          bag->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyDragEnter));
          bag->SetDWord(kDragKeySource, IdValue(SourceId()));
          const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(under),
                                    ScriptArg::Int(SourceId())};
          core->FireEvent(kEventKeyDragEnter, bag, kHandlerOnDragEnter, kSignatureDragEnterLeave, args,
                          std::size(args));
          // An enter handler that ended the page leaves nothing entered.
          if (entering.Ended()) {
            m_targetAccepts = false;
            SetTarget(ControlRef());
            return;
          }
        }
      }
      m_trace.Trace(kTraceDragEnter, SourceId(), under);
    }
    // Set after the enter event, so during its handlers TargetId still names the control being
    // left. A control that takes no drops is stored too, which keeps the next move over it from
    // going through the change of target again.
    SetTarget(entering);
    return;
  }
  if (!m_targetAccepts) return;
  IControlCore* core = CoreOf(TargetId());
  IPropertySet* bag = FreshBag();
  // m_targetAccepts can still be true when the target has ended; TargetId then reads 0, CoreOf
  // gives null and no over event is fired.
  if (core == nullptr || bag == nullptr) return;
  POINT point = ToTargetFrame(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam));
  const ScriptObjectArg pointArg = MakeScriptObjectArg(&point, kPointScriptTypeName);
  bag->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyDragOver));
  bag->SetDWord(kDragKeySource, IdValue(SourceId()));
  bag->SetDWord(kDragKeyData, m_dragData);
  // The set carries the address of a local variable, so the point is valid only while FireEvent
  // runs; a handler that needs it later must copy it.
  bag->SetDWord(kDragKeyPoint, reinterpret_cast<DWORD_PTR>(&point));
  const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(TargetId()), ScriptArg::Int(SourceId()),
                            ScriptArg::Int(static_cast<std::int64_t>(m_dragData)), ScriptArg::Obj(&pointArg)};
  // Read before the event because a handler may end the target, after which TargetId would give 0
  // to the log line.
  const int target = TargetId();
  core->FireEvent(kEventKeyDragOver, bag, kHandlerOnDragOver, kSignatureDragOver, args, std::size(args));
  LogDebugLine(kLogDragOver, SourceId(), target);
}

// ---------------------------------------------------------------------------------------
// Delay timer
// ---------------------------------------------------------------------------------------

void ControlManagerDragDrop::ArmDelayTimer() {
  // With the distance-only start mode nothing is armed. Otherwise the previous timer goes first,
  // so that at most one delay timer runs and m_delayTimerId names it.
  if (m_config.startMode == kStartModeDistanceOnly) return;
  KillDelayTimer();
  m_delayTimerId = m_timer.SetTimer(static_cast<std::uint32_t>(m_config.delayTime), 0, this);
}

// Id 0 stands for no armed timer. Clearing the id also makes OnTimer turn away a tick of this
// timer that still arrives.
void ControlManagerDragDrop::KillDelayTimer() {
  if (m_delayTimerId == 0) return;
  m_timer.KillTimer(m_delayTimerId);
  m_delayTimerId = 0;
}

void ControlManagerDragDrop::OnTimer(std::uint32_t timerId, DWORD_PTR) {
  // Timers of earlier arms, and any after a reset, are stale.
  if (timerId == 0 || timerId != m_delayTimerId) return;
  // The begin runs scripts and hooks, which may release the manager this object lives in: hold
  // it until the begin returns, as its own guarded calls do.
  std::optional<ComponentCallGuard> hold;
  // A manager without the guard words is not held and the begin still runs; one whose guard cannot
  // be entered makes the tick do nothing.
  if (auto* words = dynamic_cast<ComponentGuardWords*>(m_pManager)) {
    hold.emplace(words->InitialisedWord(), words->ActiveCallsWord(), m_pManager);
    if (!hold->Entered()) return;
  }
  // Killed before the begin, whose handlers may run for long: another tick in that time must not
  // begin the drag twice.
  KillDelayTimer();
  if (m_pMode != nullptr) Begin(kBeginReasonStart);
}

// ---------------------------------------------------------------------------------------
// Begin, image, drop test, drop, cancel, reset
// ---------------------------------------------------------------------------------------

bool ControlManagerDragDrop::Begin(int reason) {
  // The mode is marked active before the event, so handlers already see a drag under way. The
  // property set's answer to whether the drag goes on wins over the script's, and with no source
  // core or no set the drag is refused.
  IDragMode* mode = m_pMode;
  if (mode == nullptr) return false;
  mode->SetActive(1);
  m_imageWidth = kDragImageDefaultSize;
  m_imageHeight = kDragImageDefaultSize;
  int proceed = 0;
  IControlCore* core = CoreOf(SourceId());
  IPropertySet* bag = core != nullptr ? FreshBag() : nullptr;
  if (bag != nullptr) {
    bag->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyDragBegin));
    bag->SetInt(kDragKeyBeginReason, reason);
    // The script is given the present drag data cut to 32 bits and may overwrite it through this
    // variable.
    int data = static_cast<int>(m_dragData);
    char text[kDragImageTextBytes] = {};
    const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(SourceId()), ScriptArg::Int(reason),
                              ScriptArg::OutBool(&proceed),    ScriptArg::OutInt(&data),    ScriptArg::OutInt(&m_imageId),
                              ScriptArg::OutStr(text, sizeof text), ScriptArg::OutInt(&m_imageKind),
                              ScriptArg::OutInt(&m_imageWidth), ScriptArg::OutInt(&m_imageHeight)};
    core->FireEvent(kEventKeyDragBegin, bag, kHandlerOnDragBegin, kSignatureDragBegin, args, std::size(args));
    // Its handlers may end the page, the source with it: nothing of the drag begins then, not
    // its cursor, its image or a target on the next page.
    if (m_source.Ended()) {
      ForgetEndedDrag(mode);
      return false;
    }
    // Written back without sign extension, so a script's -1 becomes 0xFFFFFFFF. A value in the
    // property set replaces it further down, in full pointer width.
    m_dragData = static_cast<DWORD_PTR>(static_cast<std::uint32_t>(data));
    text[sizeof text - 1] = '\0';
    if (text[0] != '\0') m_imageText = ScriptText(text);
    if (bag->HasInt(kDragKeyAnswer) != 0) proceed = bag->GetInt(kDragKeyAnswer, 0);
    // The default size doubles as the mark for no script answer: a width of 16 lets the property
    // set's width in, while a script that answers 40 keeps 40. The height follows the same rule.
    if (m_imageWidth == kDragImageDefaultSize && bag->HasInt(kDragKeyImageWidth) != 0)
      m_imageWidth = bag->GetInt(kDragKeyImageWidth, 0);
    if (m_imageHeight == kDragImageDefaultSize && bag->HasInt(kDragKeyImageHeight) != 0)
      m_imageHeight = bag->GetInt(kDragKeyImageHeight, 0);
  }
  m_trace.Trace(kTraceDragBegin, SourceId(), proceed);
  if (proceed == 0) {
    mode->Cancel();
    return false;
  }
  m_started = true;
  ShowStandardCursor(kCursorDrag);
  LogToSharedLogger(kLogContinueDrag, kDragDebugLevel);
  // The set cannot be null here: proceed starts at 0 and is changed only inside the block that has
  // a set. These answers must be read before PrepareImage, which clears the same set for its own
  // use.
  if (bag->HasDWord(kDragKeyData) != 0) m_dragData = bag->GetDWord(kDragKeyData, 0);
  // An image id in the property set wins over a text there, and either replaces the script's
  // choice. With neither, the id, text and kind the script left remain.
  if (bag->HasDWord(kDragKeyImageId) != 0) {
    m_imageId = static_cast<int>(bag->GetDWord(kDragKeyImageId, 0));
    m_imageKind = kDragImageById;
  } else if (const wchar_t* answered = bag->GetStringPtr(kDragKeyImageText); answered != nullptr && answered[0] != 0) {
    m_imageText = CutText(answered);
    m_imageKind = kDragImageText;
  }
  PrepareImage();
  if (IControlCore* source = CoreOf(SourceId())) source->SetDragState(1);
  // The control under the pointer becomes the target without an enter event; if it accepts drops,
  // the next move over it fires the over event directly.
  SetTarget(ControlRef(m_pManager, m_pManager != nullptr ? m_pManager->ControlUnderCursor() : 0));
  m_targetAccepts = AcceptsDrops(TargetId());
  return true;
}

// Uses the shared set, so answers of an earlier event are gone after this call. Without a source
// scene the image is loaded but not shown. Any kind other than text loads by id.
void ControlManagerDragDrop::PrepareImage() {
  IImageElement* image = DragImage();
  IPropertySet* bag = FreshBag();
  if (image == nullptr || bag == nullptr) return;
  image->Set3DMode(LibraryOption());
  if (m_imageKind == kDragImageText)
    bag->SetString(kImageKeyPath, m_imageText.c_str());
  else
    bag->SetDWord(kImageKeyId, IdValue(m_imageId));
  bag->SetInt(kImageKeyDrawMode, kImageDrawModeStretch);
  image->SetSize(m_imageWidth, m_imageHeight);
  image->LoadFromPropertySet(bag);
  if (m_pSourceScene == nullptr) return;
  m_pSourceScene->SetExclusiveElement(image);
  RECT rect{};
  if (IControl* source = ControlOf(SourceId())) source->GetRect(&rect, 1);
  // Halves rounded toward minus infinity, whichever way the sizes differ.
  const auto floorHalf = [](LONG value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); };
  // Centres an image-sized rectangle on the source. A source 100 wide with a 16 wide image gives
  // dx = 42, so left 10 and right 110 become 52 and 68. A source 11 wide gives -5, rounded to -3,
  // and the rectangle grows to 17. It is thus as wide as the image or one pixel wider, never
  // narrower.
  const LONG dx = floorHalf((rect.right - rect.left) - m_imageWidth);
  const LONG dy = floorHalf((rect.bottom - rect.top) - m_imageHeight);
  rect.left += dx;
  rect.right -= dx;
  rect.top += dy;
  rect.bottom -= dy;
  POINT offset{};
  // Top left keeps (0, 0) and centre gives (8, 8) for a 16 x 16 image. Any other setting leaves
  // the offset to the mode, which gets the centred rectangle to work from.
  switch (m_config.dragObjPos) {
    case kDragObjTopLeft: break;
    case kDragObjCentre: offset = POINT{m_imageWidth / 2, m_imageHeight / 2}; break;
    case kDragObjBottomRight: offset = POINT{m_imageWidth, m_imageHeight}; break;
    default:
      if (m_pMode != nullptr) m_pMode->GetGrabOffset(&offset, &rect);
      break;
  }
  m_pSourceScene->SetOffset(offset.x, offset.y);
}

// Only records the choice; the element changes when PrepareImage runs next. The image size is not
// touched.
void ControlManagerDragDrop::SetImage(int imageId, const DragText& text) {
  if (imageId != kNoDragImageId) {
    m_imageId = imageId;
    m_imageKind = kDragImageById;
  } else {
    m_imageText = text;
    m_imageKind = kDragImageText;
  }
}

BOOL ControlManagerDragDrop::DropTest(int flag) {
  if (!m_targetAccepts) return 0;
  IControl* target = ControlOf(TargetId());
  // A control that contains the source takes no drop of it, and its handlers are not asked.
  if (target != nullptr && target->IsAncestorOf(SourceId()) != 0) return 0;
  IControlCore* core = CoreOf(TargetId());
  IPropertySet* bag = core != nullptr ? FreshBag() : nullptr;
  if (bag == nullptr) return 0;
  bag->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyDropTest));
  bag->SetDWord(kDragKeySource, IdValue(SourceId()));
  // Starts at 1, so a target whose handlers say nothing takes the drop. An answer in the property
  // set wins over the script's.
  int accept = 1;
  const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(TargetId()), ScriptArg::Int(SourceId()),
                            ScriptArg::Int(flag), ScriptArg::OutBool(&accept)};
  core->FireEvent(kEventKeyDropTest, bag, kHandlerOnDropTest, kSignatureDropTest, args, std::size(args));
  // A target that ended with its page takes no drop, whatever it answered.
  if (m_target.Ended()) return 0;
  if (bag->HasInt(kDragKeyDropTest) != 0) return bag->GetInt(kDragKeyDropTest, 0) != 0 ? 1 : 0;
  return accept != 0 ? 1 : 0;
}

// Unlike in DropTest, silence refuses: accepted starts at 0. A result with target 0 means that
// nothing was taken, which is also the outcome without a target or a set. Neither DropTest nor
// Reset is called here; both are up to the caller.
DropResult ControlManagerDragDrop::Drop(int x, int y) {
  DropResult result;
  IPropertySet* bag = FreshBag();
  if (bag == nullptr) return result;
  const int target = TargetId();
  POINT point = ToTargetFrame(x, y);
  const ScriptObjectArg pointArg = MakeScriptObjectArg(&point, kPointScriptTypeName);
  bag->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyDragDrop));
  bag->SetDWord(kDragKeySource, IdValue(SourceId()));
  bag->SetDWord(kDragKeyData, m_dragData);
  bag->SetDWord(kDragKeyPoint, reinterpret_cast<DWORD_PTR>(&point));
  int accepted = 0;
  int scriptImageId = kNoDragImageId;
  char text[kDragImageTextBytes] = {};
  if (IControlCore* core = CoreOf(target)) {
    const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject),  ScriptArg::Int(target),
                              ScriptArg::Int(SourceId()),        ScriptArg::Int(static_cast<std::int64_t>(m_dragData)),
                              ScriptArg::Obj(&pointArg),         ScriptArg::OutBool(&accepted),
                              ScriptArg::OutInt(&scriptImageId), ScriptArg::OutStr(text, sizeof text)};
    core->FireEvent(kEventKeyDragDrop, bag, kHandlerOnDragDrop, kSignatureDragDrop, args, std::size(args));
    // A target that ended with its page took nothing: it names no target to go on with.
    if (m_target.Ended()) return result;
  }
  text[sizeof text - 1] = '\0';
  if (bag->HasInt(kDragKeyAnswer) != 0) accepted = bag->GetInt(kDragKeyAnswer, 0);
  if (accepted == 0) {
    m_trace.Trace(kTraceDropEnd, SourceId(), target);
    return result;
  }
  if (bag->HasDWord(kDragKeyImageId) != 0)
    result.imageId = static_cast<int>(bag->GetDWord(kDragKeyImageId, 0));
  else if (const wchar_t* answered = bag->GetStringPtr(kDragKeyImageText))
    result.imageText = CutText(answered);
  // For the image the script's answers win over the property set's, the reverse of the acceptance
  // above. Id and text may both be filled, for example id 7 from the set and a text from the
  // script; SetImage then takes the id.
  if (scriptImageId != kNoDragImageId) result.imageId = scriptImageId;
  if (text[0] != '\0') result.imageText = ScriptText(text);
  result.targetId = target;
  return result;
}

BOOL ControlManagerDragDrop::CancelNotice(int reason) {
  int keep = 0;
  // Kept in a local for the capture release after the event. With no core or no set nobody can ask
  // to keep dragging, so keep stays 0 and the capture is given up.
  const int source = SourceId();
  IControlCore* core = CoreOf(source);
  IPropertySet* bag = core != nullptr ? FreshBag() : nullptr;
  if (bag != nullptr) {
    bag->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyDragCancel));
    bag->SetDWord(kDragKeyTarget, IdValue(TargetId()));
    bag->SetInt(kDragKeyCancelReason, reason);
    const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(source), ScriptArg::Int(TargetId()),
                              ScriptArg::Int(reason), ScriptArg::OutBool(&keep)};
    core->FireEvent(kEventKeyDragCancel, bag, kHandlerOnDragCancel, kSignatureDragCancel, args, std::size(args));
    if (bag->HasInt(kDragKeyAnswer) != 0) keep = bag->GetInt(kDragKeyAnswer, 0);
  }
  // A handler that ended the page took the source: nothing of the drag is kept, and the capture
  // it held went with it (its id may name a control of the next page).
  if (m_source.Ended()) return 0;
  if (keep == 0) ReleaseCapture(source);
  return keep != 0 ? 1 : 0;
}

void ControlManagerDragDrop::Reset() {
  // Comes first because it needs the source id, which is cleared below. The drag data, the current
  // mode and the mode's active flag are left as they are.
  if (IControlCore* core = CoreOf(SourceId())) core->SetDragState(0);
  // A periodic timer whose id is forgotten would go on firing for nothing.
  KillDelayTimer();
  m_started = false;
  m_sourceId = 0;
  m_source = ControlRef();
  SetTarget(ControlRef());
  m_targetAccepts = false;
  m_imageText.clear();
  m_imageKind = kDragImageNone;
  m_pSourceScene = nullptr;
  m_sourceWindow = ControlRef();
  m_start = POINT{};
  m_imageId = kNoDragImageId;
  m_imageWidth = kDragImageDefaultSize;
  m_imageHeight = kDragImageDefaultSize;
}

// Works with the mode selected last; the control's own overrides are not read here.
BOOL ControlManagerDragDrop::BeginControlDrag(int controlId) {
  if (controlId == 0) return 0;
  IControl* control = ControlOf(controlId);
  if (control == nullptr || m_pMode == nullptr) return 0;
  RECT rect{};
  control->GetRect(&rect, 1);
  IDragMode* mode = m_pMode;
  // A reference of its own, taken before any handler can run: Begin may already have forgotten the
  // drag and emptied m_source by the time the mode returns, and m_source could then no longer tell
  // that the control ended.
  const ControlRef source(m_pManager, controlId);
  const BOOL begun = mode->BeginFromCode(controlId, rect.left, rect.top, rect.right, rect.bottom);
  // A mode that starts its drag whatever the begin answered would carry nothing of this page.
  if (source.Ended()) {
    ForgetEndedDrag(mode);
    return 0;
  }
  return begun;
}

void ControlManagerDragDrop::ForgetEndedDrag(IDragMode* mode) {
  // Reset comes before Cancel so that source and target already read as 0 when the mode cancels.
  // The active flag that Begin set is cleared last, whatever Cancel did with it.
  Reset();
  mode->Cancel();
  mode->SetActive(0);
}

// ---------------------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------------------

IControl* ControlManagerDragDrop::ControlOf(int controlId) const {
  // Id 0 and a missing manager both give null, so callers may pass SourceId or TargetId directly,
  // even after the control has ended.
  return m_pManager != nullptr && controlId != 0 ? m_pManager->GetControl(controlId) : nullptr;
}

IControlCore* ControlManagerDragDrop::CoreOf(int controlId) const {
  return m_pManager != nullptr && controlId != 0 ? m_pManager->GetControlCore(controlId) : nullptr;
}

bool ControlManagerDragDrop::IsDragEnabled(int controlId) const {
  IControlCore* core = CoreOf(controlId);
  return core != nullptr && core->GetEnableDrag() != 0;
}

bool ControlManagerDragDrop::AcceptsDrops(int controlId) const {
  if (controlId == 0 || controlId == SourceId()) return false;
  IControlCore* core = CoreOf(controlId);
  return core != nullptr && core->GetEnableDragIn() != 0;
}

bool ControlManagerDragDrop::HasImage() const {
  if (m_imageKind == kDragImageNone) return false;
  return !m_imageText.empty() || m_imageId != kNoDragImageId;
}

POINT ControlManagerDragDrop::CursorPosition() const {
  POINT cursor{};
  if (m_pLibrary != nullptr) m_pLibrary->GetCursorScreenPos(&cursor);
  return cursor;
}

// An unregistered id changes nothing and an earlier source stays in place.
void ControlManagerDragDrop::SetSource(int controlId, LPARAM lParam) {
  if (ControlOf(controlId) == nullptr) return;
  m_sourceId = controlId;
  m_source = ControlRef(m_pManager, controlId);
  IControlCore* core = CoreOf(controlId);
  m_pSourceScene = core != nullptr ? core->GetScene() : nullptr;
  // The scene is the window's that holds the source: the nearest windowed control up the tree.
  int window = 0;
  // The walk starts at the control itself and stops at the first one with a window. With 12 inside
  // 7 inside 3 and windows on 7 and 3, it ends at 7. If none has a window, or there is no tree, it
  // stays 0.
  for (int node = controlId; node > 0 && m_pTree != nullptr && window == 0; node = m_pTree->GetParentNode(node))
    if (m_pManager->GetControlWindow(node) != nullptr) window = node;
  m_sourceWindow = ControlRef(m_pManager, window);
  m_start = POINT{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
}

void ControlManagerDragDrop::ReleaseCapture(int controlId) {
  // Only the holder gives it up: releasing would otherwise take the capture from whichever
  // control holds it now.
  if (controlId == 0 || m_pManager == nullptr || m_pManager->GetCaptureControl() != controlId) return;
  if (IControl* control = ControlOf(controlId)) control->ReleaseCapture();
}

// The component is asked for once. If it could not be had, the optional still holds the empty
// pointer, so later calls do nothing and do not ask again.
void ControlManagerDragDrop::ShowStandardCursor(int index) {
  if (!m_cursorRef) m_cursorRef.emplace();
  if (*m_cursorRef) (*m_cursorRef)->SetStandardCursor(index);
}

// One set serves all the events and the image load, and each call wipes it. Answers must be read
// before the next call, and a string pointer taken from the set must be copied by then.
IPropertySet* ControlManagerDragDrop::FreshBag() {
  if (!m_bag) return nullptr;
  m_bag->Clear();
  return m_bag.Get();
}

// m_imageRef owns the element and m_pImage is only a view of it. The creation is tried once; after
// a failure each call returns null.
IImageElement* ControlManagerDragDrop::DragImage() {
  if (!m_imageRef) {
    m_imageRef.emplace(nullptr, kDragImageElementId);
    m_pImage = dynamic_cast<IImageElement*>(m_imageRef->Get());
  }
  return m_pImage;
}

BOOL ControlManagerDragDrop::LibraryOption() const {
  return m_pLibrary != nullptr && m_pLibrary->GetLibOption(kLibOption3D) != 0 ? 1 : 0;
}

POINT ControlManagerDragDrop::ToTargetFrame(int x, int y) const {
  POINT point{x, y};
  if (m_pTree != nullptr) m_pTree->MapPoint(SourceId(), TargetId(), &point);
  return point;
}

DragText ControlManagerDragDrop::ScriptText(const char* text) {
  const std::wstring wide = plat::Utf8ToWide(text);
  return CutText(wide.c_str());
}

// Reads no further than kDragImageTextMax characters, so a longer text is cut there. The result is
// a copy and stays valid when the property set it came from is cleared.
DragText ControlManagerDragDrop::CutText(const wchar_t* text) {
  if (text == nullptr) return DragText();
  const std::size_t length = ::wcsnlen(text, static_cast<std::size_t>(kDragImageTextMax));
  return DragText(text, length);
}

}  // namespace Orvic
