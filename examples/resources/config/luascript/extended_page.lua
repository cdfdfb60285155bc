-- The extended controls page's handlers, bound by the layout's "OnSignaled" and "OnClick"
-- properties. Each prints a log line naming the event and, for a click, its point, so that a
-- replayed click shows in the viewer's output which button took it and what it fired.
function ExtendedPage_OnSignaled(control, id)
  print(string.format("extended_page.lua: signaled (%d)", id))
  return true
end

function ExtendedPage_OnClick(control, id, x, y)
  print(string.format("extended_page.lua: clicked (%d) at %d,%d", id, x, y))
  return true
end

-- The icon cells' "OnIBClick" (41, "oi"): a left click released inside a cell.
function ExtendedPage_OnIconClick(control, id)
  print(string.format("extended_page.lua: icon cell clicked (%d)", id))
  return true
end

-- The news ticker's "OnMarqueeEnd" (41, "oi"): its last pass is over or it was stopped.
function ExtendedPage_OnMarqueeEnd(control, id)
  print(string.format("extended_page.lua: marquee ended (%d)", id))
  return true
end
