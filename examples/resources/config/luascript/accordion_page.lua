-- The accordion page's handler, bound by the accordion's "OnClick" property, which the accordion
-- hands to each of its tab buttons: a tab was clicked; the button's id names it.

-- "OnClick" (41, "oiii"): the clicking button's id and the point of the click.
function AccordionPage_OnClick(control, id, x, y)
  print(string.format("accordion_page.lua: tab button %d clicked at %d,%d", id, x, y))
  return true
end
