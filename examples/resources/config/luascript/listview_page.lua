-- The list view page's handler, bound by the table's "OnTableItemClick" property: a row was
-- clicked (or Enter pressed on the hover cell), and the table reports the cell.
function ListPage_OnClick(control, id, row, column)
  print(string.format("listview_page.lua: row %d column %d", row, column))
  return true
end
