-- The native tree page's handlers, bound by the tree's "OnTreeSelectItem" and
-- "OnTreeDBClickItem" properties: each prints the tree and the item (the tree view's handle).
function NativeTreePage_OnSelect(control, id, item)
  print(string.format("nativetree_page.lua: tree %d clicked item %d", id, item))
  return true
end

function NativeTreePage_OnDoubleClick(control, id, item)
  print(string.format("nativetree_page.lua: tree %d double-clicked item %d", id, item))
  return true
end
