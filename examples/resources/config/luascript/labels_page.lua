-- The labels page's mouse handlers, bound by the layout's "OnLButtonDown" properties. Each
-- prints a log line, so that a replayed click shows in the viewer's output which control took
-- it: the note lies over the first label but, being a static text, lets the mouse through.
function LabelsPage_OnLabelDown(control, ...)
  print("labels_page.lua: label pressed")
  return true
end

function LabelsPage_OnNoteDown(control, ...)
  print("labels_page.lua: note pressed")
  return true
end
