-- The rich edit page's handlers, bound by the news box's "OnREAutoDeleteHyperLink" and
-- "OnREClickHyperLink" properties. Each prints a log line with the link's id, so that a host
-- that appends news past the box's line limit, or a replayed click, shows in the viewer's output.

-- "OnREAutoDeleteHyperLink" (44, "oii"): a link went with the lines the limit dropped.
function RichEditPage_OnLinkDropped(control, id, link)
  print(string.format("richedit_page.lua: link %d dropped (%d)", link, id))
  return true
end

-- "OnREClickHyperLink" (41, "oiiii"): a link was clicked; its id and its characters' range.
function RichEditPage_OnLinkClicked(control, id, link, first, last)
  print(string.format("richedit_page.lua: link %d clicked (%d) %d..%d", link, id, first, last))
  return true
end
