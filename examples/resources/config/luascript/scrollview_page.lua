-- The scroll view page's handler, bound by the view's "OnSBThumbPosChange" property: a bar
-- moved; the view reports which axis, the bar's maximum and its position.
function ScrollView_OnPos(view, id, horizontal, info, maximum, position)
  local axis = "vertical"
  if horizontal == 1 then axis = "horizontal" end
  print(string.format("scrollview_page.lua: %s position %d of %d", axis, position, maximum))
end
