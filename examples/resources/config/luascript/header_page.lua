-- The header page's handler, bound by the header's "OnHeaderItemLenChange" property: a divider
-- drag ended, and the header reports the column's new length (its width and its divider).
function HeaderPage_OnLenChange(control, id, length)
  print(string.format("header_page.lua: column length %d", length))
  return true
end
