// Every control the module builds, each declared once in its own folder. The module's creator
// table places each at its catalogue position; the property registry takes the class table of
// each that has one. A new control adds its descriptor header here and one row to the list.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/adapter/AdapterControl.h"
#include "controls/basic/button/ButtonControl.h"
#include "controls/basic/check_box/CheckBoxControl.h"
#include "controls/basic/combo_box/ComboBoxControl.h"
#include "controls/basic/container/ContainerControl.h"
#include "controls/basic/container/WinContainerControl.h"
#include "controls/basic/dialog/DialogControl.h"
#include "controls/basic/dialog/WinlessDialogControl.h"
#include "controls/basic/edit/EditControl.h"
#include "controls/basic/input_forward/InputForwardControl.h"
#include "controls/basic/label/LabelControl.h"
#include "controls/basic/line/LineControl.h"
#include "controls/basic/level_bar/LevelBarControl.h"
#include "controls/basic/menu/MenuControl.h"
#include "controls/basic/menu/MenuCoreControl.h"
#include "controls/basic/menu/WinMenuControl.h"
#include "controls/basic/static_text/StaticTextControl.h"
#include "controls/basic/tooltip/TooltipControl.h"
#include "controls/basic/tooltip/WinTooltipControl.h"
#include "controls/basic/user_object/UserObjectControl.h"
#include "controls/basic/selection_group/SelectionGroupControl.h"
#include "controls/basic/current_select_group/CurrentSelectGroupControl.h"
#include "controls/basic/caption_buttons/CaptionButtonsControl.h"
#include "controls/extended/gen2/Button2Control.h"
#include "controls/extended/gen2/Container2Control.h"
#include "controls/extended/gen2/StaticText2Control.h"
#include "controls/extended/icon_box/IconBoxControl.h"
#include "controls/extended/marquee/MarqueeControl.h"
#include "controls/extended/slider_stepper/SliderStepperControl.h"
#include "controls/extended/web_browser/WebBrowserControl.h"
#include "controls/extended/web_browser/WinlessWebBrowserControl.h"
#include "controls/extended/soft_keyboard/SoftKeyboardControl.h"
#include "controls/extended/tips_binder/TipsBinderControl.h"
#include "controls/extended/icon_box/IconBoxGridControl.h"
#include "controls/lists/slider/SliderControl.h"
#include "controls/lists/scroll_bar/ScrollBarControl.h"
#include "controls/lists/scroll_bar/WinScrollBarControl.h"
#include "controls/lists/scroll_view/ScrollViewControl.h"
#include "controls/lists/header/HeaderControl.h"
#include "controls/lists/splitter/SplitterControl.h"
#include "controls/games/countdown/TimeKeeperControl.h"
#include "controls/games/countdown/TimeKeeperLayerControl.h"
#include "controls/games/cards/CardsControl.h"
#include "controls/games/digits/DigitLayerControl.h"
#include "controls/games/digits/DigitNumberControl.h"
#include "controls/games/card_column/CardColumnControl.h"
#include "controls/games/card_column/CardColumnLayerControl.h"
#include "controls/games/transition/TransitionControl.h"
#include "controls/games/transition/TransitionLayerControl.h"
#include "controls/games/spin/SpinControl.h"
#include "controls/games/frame_draw/FrameDrawControl.h"
#include "controls/games/frame_draw/FrameDrawLayerControl.h"
#include "controls/games/color_blocks/MultiColorControl.h"
#include "controls/games/color_blocks/MultiColorLayerControl.h"
#include "controls/games/multi_image/MultiImageControl.h"
#include "controls/lists/image_list/ImageListControl.h"
#include "controls/lists/file_image_list/FileImageListControl.h"
#include "controls/lists/multi_image_anim/MultiImageAnimControl.h"
#include "controls/lists/list_box/ListBoxControl.h"
#include "controls/lists/list_box/WinListBoxControl.h"
#include "controls/lists/table/TableControl.h"
#include "controls/lists/list_view/ListViewControl.h"
#include "controls/lists/tree/TreeControl.h"
#include "controls/lists/native_tree/NativeTreeControl.h"
#include "controls/richtext/rich_edit/RichEditControl.h"
#include "controls/richtext/rich_edit2/RichEdit2Control.h"
#include "controls/richtext/rich_text_box/RichTextBoxControl.h"
#include "controls/lists/zoom_container/ZoomContainerControl.h"
#include "controls/lists/accordion/AccordionControl.h"
#include "controls/lists/rich_text_view/RichTextViewControl.h"

namespace Orvic {

// The order of the rows carries no meaning for registration: a record's cataloguePosition decides
// its place, so a record with position 3 is third wherever it stands here, and a new row can go
// anywhere without moving the others. Its position must not be one that another record already
// uses. Each row is a copy of the constant from the control's own header, so change a control
// there and not here; the spans in the copy still refer to the same row and event tables. Being
// constexpr, the list accepts only descriptors that are themselves constant expressions, and its
// length follows from the rows.
inline constexpr ControlDescriptor kControlDescriptors[] = {
    kContainerControl,
    kButtonControl,
    kDialogControl,
    kEditControl,
    kLabelControl,
    kMenuControl,
    kMenuCoreCreation,
    kStaticTextControl,
    kTooltipControl,
    kWinContainerControl,
    kWinlessDialogControl,
    kButton2Control,
    kContainer2Control,
    kStaticText2Control,
    kSliderControl,
    kScrollBarControl,
    kWinScrollBarControl,
    kScrollViewControl,
    kHeaderControl,
    kSplitterControl,
    kCheckBoxControl,
    kLineControl,
    kAdapterControl,
    kTimeKeeperControl,
    kTimeKeeperLayerCreation,
    kCardsControl,
    kDigitNumberControl,
    kDigitLayerCreation,
    kCardColumnControl,
    kCardColumnLayerCreation,
    kTransitionControl,
    kTransitionLayerCreation,
    kSpinControl,
    kFrameDrawControl,
    kFrameDrawLayerCreation,
    kMultiColorControl,
    kMultiColorLayerCreation,
    kMultiImageControl,
    kImageListControl,
    kFileImageListControl,
    kMultiImageAnimControl,
    kLevelBarControl,
    kIconBoxControl,
    kMarqueeControl,
    kTipsBinderControl,
    kSoftKeyboardControl,
    kIconBoxGridControl,
    kListBoxControl,
    kWinListBoxControl,
    kWinMenuControl,
    kWinTooltipControl,
    kComboBoxControl,
    kTableControl,
    kListViewControl,
    kTreeControl,
    kNativeTreeControl,
    kRichEditControl,
    kRichEdit2Control,
    kRichTextBoxControl,
    kUserObjectControl,
    kInputForwardControl,
    kZoomContainerControl,
    kSelectionGroupControl,
    kCurrentSelectGroupControl,
    kCaptionButtonsControl,
    kSliderStepperControl,
    kAccordionControl,
    kRichTextViewControl,
    kWebBrowserControl,
    kWinlessWebBrowserControl,
};

}  // namespace Orvic
