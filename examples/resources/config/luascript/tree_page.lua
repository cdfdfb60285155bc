-- The tree page's handlers, bound by the tree's "OnTreeSelectItem", "OnTreeExpandItem",
-- "OnTreeCollapseItem" and "OnTreeClickItem" properties: each prints the tree, the item and the
-- item's data.
function TreePage_OnSelect(control, id, item, data)
  print(string.format("tree_page.lua: tree %d selected item %d (data %d)", id, item, data))
  return true
end

function TreePage_OnExpand(control, id, item, data)
  print(string.format("tree_page.lua: tree %d opened item %d (data %d)", id, item, data))
  return true
end

function TreePage_OnCollapse(control, id, item, data)
  print(string.format("tree_page.lua: tree %d closed item %d (data %d)", id, item, data))
  return true
end

function TreePage_OnClick(control, id, item, data)
  print(string.format("tree_page.lua: tree %d clicked item %d (data %d)", id, item, data))
  return true
end
