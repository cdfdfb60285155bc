-- The list box page's handlers, bound by the list boxes' "OnLBoxSelectItem", "OnLBoxRClickItem"
-- and "OnLBoxHoverItem" properties: each prints the list box, the row and the row's data (-1 and
-- 0 when the mouse left the rows).
function ListBoxPage_OnSelect(control, id, index, data)
  print(string.format("listbox_page.lua: list %d selected row %d (data %d)", id, index, data))
  return true
end

function ListBoxPage_OnRClick(control, id, index, data)
  print(string.format("listbox_page.lua: list %d right-clicked row %d (data %d)", id, index, data))
  return true
end

function ListBoxPage_OnHover(control, id, index, data)
  print(string.format("listbox_page.lua: list %d hovers row %d (data %d)", id, index, data))
  return true
end
