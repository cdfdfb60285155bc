-- The rich text box page's handler, bound by the chat log's "OnRTBClickHyperLink" property: it
-- prints the clicked link's id and name, so that a replayed click shows in the viewer's output.

-- "OnRTBClickHyperLink" (41, "oioisiiibbbs"): the link's rectangle, id, name, the point, the key
-- flags, Ctrl, Shift, Alt and the link's text.
function RichTextBoxPage_OnLinkClicked(control, id, rect, link, name, x, y, keys, ctrl, shift, alt, text)
  print(string.format("richtextbox_page.lua: link %d (%s) clicked (%d)", link, name, id))
  return true
end
