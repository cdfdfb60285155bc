-- The combo box page's handlers, bound by the combo boxes' "OnCBDropDown", "OnCBSelChanged" and
-- "OnCBTextChanged" properties: each prints the combo box it was fired for.
function ComboBoxPage_OnDropDown(control, id)
  print(string.format("combobox_page.lua: combo box %d opens its list", id))
  return true
end

function ComboBoxPage_OnSelChanged(control, id)
  print(string.format("combobox_page.lua: combo box %d chose another row", id))
  return true
end

function ComboBoxPage_OnTextChanged(control, id)
  print(string.format("combobox_page.lua: combo box %d text edited", id))
  return true
end
