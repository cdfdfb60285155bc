-- The menu page's mouse handler, bound by the layout's "OnLButtonDown" property: a replayed
-- click on a row prints where in the menu it landed.
function MenuPage_OnMenuDown(control, id, x, y, ...)
  print(string.format("menu_page.lua: menu pressed at %d,%d", x, y))
  return true
end
