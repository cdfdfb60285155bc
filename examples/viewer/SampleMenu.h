// The sample host's part of the menu page: the "ItemSet" text names no sub-menus, so after the
// restore the viewer names the hidden menu "SaveAs" as the sub-menu of the "Save" row of the
// menu "Main" through IMenuItem, as a host application builds its menus.
#pragma once

namespace Orvic {
struct IUILib;
}

namespace Orvic::Viewer {

// True when the item was given its sub-menu; false when the restored layout holds no such
// menus or row.
bool SetSampleSubMenu(Orvic::IUILib& library);

}  // namespace Orvic::Viewer
