-- The sample skin's event handlers, bound by the layouts' "OnClick", "OnSignaled",
-- "OnUnSignaled" and (the main page's captions) mouse event properties. Each prints a log line, so that a replayed click shows in the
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

-- The captions of the main page are static texts that take the mouse. As a desktop button does,
-- a caption acts on a press and a release on itself: the press is kept until its release, or
-- until the pointer leaves the caption, whose release then comes to another control. A double
-- click's second press is a press too.
captionPressed = nil

function SampleSkin_OnCaptionDown(control, id, ...)
  captionPressed = id
  return true
end

function SampleSkin_OnCaptionLeave(control, id)
  if captionPressed == id then captionPressed = nil end
  return true
end

-- Whether the release on caption id ends a press on it; the press is over either way.
local function CaptionClicked(id)
  local pressedHere = captionPressed == id
  captionPressed = nil
  return pressedHere
end

function SampleSkin_OnOkCaptionUp(control, id, ...)
  if CaptionClicked(id) then SampleSkin_OnOkClick(control, id, ...) end
  return true
end

function SampleSkin_OnCancelCaptionUp(control, id, ...)
  if CaptionClicked(id) then SampleSkin_OnCancelClick(control, id, ...) end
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

-- The pointer came to rest on "Latch": answering 0 leaves its tip to its own tooltip (a
-- tooltip control's id would have that tooltip show it).
function SampleSkin_OnShowTip(library, id)
  print(string.format("sample_skin.lua: tip of button %d", id))
  return 0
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

-- The dialog's "OnAccelerator": a key went down or up while the keyboard was the dialog's and
-- no control inside it took the key. Escape is the dialog's own key; answering true keeps it
-- from the controls further up.
function SampleSkin_OnDialogKey(control, id, keyUp, key, ctrl, shift, alt)
  if key ~= 27 then return false end
  if keyUp == 0 then print("sample_skin.lua: Escape pressed in the dialog") end
  return true
end
