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

-- The web browser's events. "OnWBBeforeNavigate" (42, "ois>bs"): a navigation to url is about
-- to start; false lets it go (a text as second answer is stored as the control's URL).
function ExtendedPage_OnBeforeNavigate(control, id, url)
  print(string.format("extended_page.lua: browser (%d) goes to %s", id, url))
  return false
end

-- "OnWBNavigateComplete" (43, "ois"): the page at url is there.
function ExtendedPage_OnNavigateComplete(control, id, url)
  print(string.format("extended_page.lua: browser (%d) shows %s", id, url))
  return true
end

-- "OnWBNavigateFail" (41, "oi"): the browser shows one of its own error pages.
function ExtendedPage_OnNavigateFail(control, id)
  print(string.format("extended_page.lua: browser (%d) could not load the page", id))
  return true
end

-- "OnWBWindowClosing" (44, "oib>b"): the page asks to close its window; false lets it close.
function ExtendedPage_OnWindowClosing(control, id, isChild)
  print(string.format("extended_page.lua: browser (%d) page asks to close its window", id))
  return true
end
