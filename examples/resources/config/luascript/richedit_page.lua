-- The rich edit page's handlers, bound by the news box's "OnREAutoDeleteHyperLink",
-- "OnREClickHyperLink" and "OnREOneByOneShowFinish" properties. Each prints a log line (with
-- the link's id for the link events), so that a host that appends news past the box's line
-- limit, a replayed click or the end of the text's unfolding shows in the viewer's output.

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

-- "OnREOneByOneShowFinish" (46, "oi"): the text has appeared to its last item.
function RichEditPage_OnShown(control, id)
  print(string.format("richedit_page.lua: news shown (%d)", id))
  return true
end
