-- The RichEdit2 page's handler, bound by the chat input box's "OnRE2ClickHyperLink" property.
-- It prints a log line with the link's id and name, so that a replayed click shows in the
-- viewer's output.

-- "OnRE2ClickHyperLink" (41, "oiois"): a link was clicked; the run's rectangle, its id and name.
function RichEdit2Page_OnLinkClicked(control, id, rect, link, name)
  print(string.format("richedit2_page.lua: link %d (%s) clicked (%d)", link, name, id))
  return true
end
