-- The selection page's handlers: the size group's "OnSignaled" (the group and its id; the
-- checked box is in the event's bag) and the panel's "OnDialogClose", which lets it close.
function GroupsPage_OnSizeChanged(control, id)
  print(string.format("groups_page.lua: size group %d changed", id))
  return true
end

function GroupsPage_OnPanelClose(control, id)
  print(string.format("groups_page.lua: panel %d closes", id))
  return false
end
