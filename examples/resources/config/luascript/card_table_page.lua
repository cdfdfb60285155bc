-- The card table page's handlers, bound by the avatar selector's "OnMISelectChange" and
-- "OnMISelectImage": the mouse came onto a cell (the answer is the cell's tooltip text) or a
-- cell was pressed. The data of each avatar is its player number; an empty cell carries 0.

-- "OnMISelectChange" (42, "oiii>s"): the text the tooltip shows for the cell.
function CardTablePage_AvatarTip(control, id, cell, data)
  if data == 0 then
    return "Empty seat"
  end
  return string.format("Player %d", data)
end

-- "OnMISelectImage" (41, "oiii"): the pressed cell and its data.
function CardTablePage_AvatarChosen(control, id, cell, data)
  print(string.format("card_table_page.lua: cell %d chosen (player %d)", cell, data))
  return true
end
