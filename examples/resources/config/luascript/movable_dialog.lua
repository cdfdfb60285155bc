-- The movable dialog page's handlers. MovableDialog_OnMinPos answers where the dialog's
-- minimised strip goes, in screen coordinates: near the bottom-left of the page's window.
function MovableDialog_OnMinPos(dialog, id)
  print("movable_dialog.lua: minimised to a strip")
  return 40, 260
end
