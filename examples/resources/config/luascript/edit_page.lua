-- The edit page's handler, bound by the name edit's "OnSCDocChange" property: the edit reports
-- the size of its text with the margins, which this prints.
function EditPage_OnSize(control, id, width, height)
  print(string.format("edit_page.lua: content %d x %d", width, height))
  return true
end

-- Bound by the name edit's "OnEditTextChange": one call per typed character, Backspace, Delete,
-- paste or undo.
function EditPage_OnTextChange(control, id)
  print(string.format("edit_page.lua: text of %d changed", id))
  return true
end
