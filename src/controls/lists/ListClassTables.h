// The property rows and events of the list, scroll and container controls: list box, list
// view, table, trees, header, image lists, scroll bar and view, slider, splitter, multi-image
// animation and zoom container.
#pragma once

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/ListPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "framework/properties/PropertyTableData.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "controls/lists/tree/TreeKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IEffectTextElement.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

// 827 (0x33B), CTListViewCtrl
inline constexpr PropertyRowData kListViewRows[] = {
    {L"ToTableMargin", 0x101801, kTextKindString},
};
inline constexpr ClassTableData kListViewClass{827, {}, kListViewRows, {}};

}  // namespace Orvic
