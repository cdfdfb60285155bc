// The sample host's part of the menu page: the "ItemSet" text names no sub-menus, so after the
// restore the viewer names the hidden menu "SaveAs" as the sub-menu of the "Save" row of the
// menu "Main" through IMenuItem, as a host application builds its menus; and a choice hides
// the menu, so the viewer hooks the page's "Menu" button to pop it up again where it stood.
#pragma once

namespace Orvic {
struct IUILib;
}

namespace Orvic::Viewer {

// True when the item was given its sub-menu; false when the restored layout holds no such
// menus or row.
bool SetSampleSubMenu(Orvic::IUILib& library);

// Hooks the page's "Menu" button so that its click pops the menu "Main" up at the place it had
// when the page was restored. True when the page holds both; the hook lives as long as the
// button.
bool HookSampleMenuButton(Orvic::IUILib& library);

}  // namespace Orvic::Viewer
