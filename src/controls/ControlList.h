// Every control the module builds, each declared once in its own folder. The module's creator
// table places each at its catalogue position; the property registry takes the class table of
// each that has one. A new control adds its descriptor header here and one row to the list.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/button/ButtonControl.h"
#include "controls/basic/container/ContainerControl.h"
#include "controls/basic/container/WinContainerControl.h"
#include "controls/basic/dialog/DialogControl.h"
#include "controls/basic/dialog/WinlessDialogControl.h"
#include "controls/basic/edit/EditControl.h"
#include "controls/basic/label/LabelControl.h"
#include "controls/basic/menu/MenuControl.h"
#include "controls/basic/menu/MenuCoreControl.h"
#include "controls/basic/static_text/StaticTextControl.h"
#include "controls/extended/gen2/Button2Control.h"
#include "controls/lists/slider/SliderControl.h"
#include "controls/lists/scroll_bar/ScrollBarControl.h"
#include "controls/lists/scroll_bar/WinScrollBarControl.h"
#include "controls/lists/header/HeaderControl.h"
#include "controls/lists/splitter/SplitterControl.h"
#include "controls/lists/list_box/ListBoxControl.h"
#include "controls/lists/list_box/WinListBoxControl.h"

namespace Orvic {

inline constexpr ControlDescriptor kControlDescriptors[] = {
    kContainerControl,
    kButtonControl,
    kDialogControl,
    kEditControl,
    kLabelControl,
    kMenuControl,
    kMenuCoreCreation,
    kStaticTextControl,
    kWinContainerControl,
    kWinlessDialogControl,
    kButton2Control,
    kSliderControl,
    kScrollBarControl,
    kWinScrollBarControl,
    kHeaderControl,
    kSplitterControl,
    kListBoxControl,
    kWinListBoxControl,
};

}  // namespace Orvic
