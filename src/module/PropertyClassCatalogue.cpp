// The fifty-four control classes of the property registry, in build order. Each control
// family keeps its classes' rows beside where its controls live; the registry takes them from
// here, the one place that sees every family.
#include "framework/behaviours/BehaviorClassTables.h"
#include "framework/cores/ContainerClassTable.h"
#include "controls/basic/BasicClassTables.h"
#include "controls/lists/ListClassTables.h"
#include "text/TextClassTables.h"
#include "controls/extended/ExtendedClassTables.h"
#include "controls/games/GameClassTables.h"

namespace Orvic {

namespace {

constexpr ClassTableData kClasses[] = {
    kLineClass,
    kBehaviorDesignerClass,
    kButtonClass,
    kButton2Class,
    kCardsClass,
    kCardColumnClass,
    kCheckBoxClass,
    kComboBoxClass,
    kContainerClass,
    kDialogClass,
    kDigitNumberClass,
    kEditClass,
    kSelectionGroupClass,
    kHeaderClass,
    kImageListClass,
    kFileImageListClass,
    kLabelClass,
    kLevelBarClass,
    kListBoxClass,
    kListViewClass,
    kMenuClass,
    kMultiColorClass,
    kMultiImageAnimClass,
    kMultiImageClass,
    kCurrentSelectGroupClass,
    kRichEditClass,
    kScrollBarClass,
    kScrollViewClass,
    kAdapterClass,
    kSliderClass,
    kStaticTextClass,
    kTableClass,
    kTimeKeeperClass,
    kCaptionButtonsClass,
    kTooltipClass,
    kNativeTreeClass,
    kTreeClass,
    kWebBrowserClass,
    kSpinClass,
    kTransitionClass,
    kFrameDrawClass,
    kUserObjectClass,
    kSplitterClass,
    kIconBoxClass,
    kIconBoxGridClass,
    kRichEdit2Class,
    kRichTextBoxClass,
    kTipsBinderClass,
    kExternalControlClass,
    kZoomContainerClass,
    kSoftKeyboardClass,
    kMarqueeClass,
    kKeyFrameBehaviorClass,
    kAccordionClass,
};

}  // namespace

std::span<const ClassTableData> GetClassTableData() { return kClasses; }

}  // namespace Orvic
