-- The sample skin's event handlers, bound by the layouts' "OnClick", "OnSignaled" and
-- "OnUnSignaled" properties. Each prints a log line, so that a replayed click shows in the
-- viewer's output.
clicks = clicks or 0

function SampleSkin_OnOkClick(control, ...)
  clicks = clicks + 1
  print(string.format("sample_skin.lua: OK clicked (%d)", clicks))
  return true
end

function SampleSkin_OnCancelClick(control, ...)
  print("sample_skin.lua: Cancel clicked")
  return true
end

-- The latching and toggle buttons of the dialog: each signal names the control id.
function SampleSkin_OnSignaled(control, id)
  print(string.format("sample_skin.lua: button %d signaled", id))
  return true
end

function SampleSkin_OnUnSignaled(control, id)
  print(string.format("sample_skin.lua: button %d unsignaled", id))
  return true
end

-- The link button: its link has been handed to the desktop's opener before this runs.
function SampleSkin_OnHelpClick(control, ...)
  print("sample_skin.lua: Help clicked")
  return true
end

-- The close box of the dialog page asks the dialog to close: false lets it close (it hides with
-- its window).
function SampleSkin_OnDialogClose(control, id)
  print(string.format("sample_skin.lua: dialog %d closes", id))
  return false
end
