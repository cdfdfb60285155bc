-- The user object page's handlers: each user object reports the panel it restored, and the
-- input forwarding control reports every press inside the window, in the window's coordinates.
function UserObjectPage_OnRestored(control, id, root)
  print(string.format("userobject_page.lua: user object %d restored panel %d", id, root))
  return true
end

function UserObjectPage_OnPressed(control, id, x, y)
  print(string.format("userobject_page.lua: pressed at %d,%d", x, y))
  return true
end
