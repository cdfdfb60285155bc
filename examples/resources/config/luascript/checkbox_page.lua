-- The check box page's handlers, bound by each box's "OnSignaled" and "OnUnSignaled": a box
-- reports being checked or cleared, also when a layout or a script sets the same state again.
function CheckBoxPage_OnSignaled(control, id)
  print(string.format("checkbox_page.lua: box %d checked", id))
  return true
end

function CheckBoxPage_OnUnSignaled(control, id)
  print(string.format("checkbox_page.lua: box %d cleared", id))
  return true
end
