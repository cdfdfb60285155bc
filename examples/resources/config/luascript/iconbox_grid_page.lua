-- The icon box grid page's handler, bound by the grid's "OnIBClick" and handed to every cell:
-- a cell was clicked; the cell and its control id.
function IconBoxGridPage_OnIconClick(control, id)
  print(string.format("iconbox_grid_page.lua: grid cell clicked (%d)", id))
  return true
end
