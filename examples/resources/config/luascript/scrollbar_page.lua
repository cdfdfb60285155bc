-- The scroll bar page's handler, bound by the bars' "OnSBThumbPosChange" property: prints the
-- bar, its orientation and its new position out of its maximum.
function ScrollBarPage_OnPosChange(control, id, horizontal, info, position, maximum)
  print(string.format("scrollbar_page.lua: bar %d (%s) at %d of %d", id,
                      horizontal ~= 0 and "horizontal" or "vertical", position, maximum))
  return true
end
