-- The sample skin's click handlers, bound by the layout's "OnClick" properties. Each prints a
-- log line, so that a replayed click shows in the viewer's output.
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
