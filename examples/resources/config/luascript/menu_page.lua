-- The menu page's handlers: the mouse handler, bound by the layout's "OnLButtonDown" property,
-- prints where in the menu a replayed click landed; the menu events print the row they name.
function MenuPage_OnMenuDown(control, id, x, y, ...)
  print(string.format("menu_page.lua: menu pressed at %d,%d", x, y))
  return true
end

function MenuPage_OnBeforeSubMenu(lib, id, index)
  print(string.format("menu_page.lua: sub-menu of row %d opens", index))
end

function MenuPage_OnClickItem(lib, id, index)
  print(string.format("menu_page.lua: row %d of menu %d clicked", index, id))
end
