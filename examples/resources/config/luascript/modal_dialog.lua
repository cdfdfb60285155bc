-- The modal dialog page's handlers. ModalDialog_OnClose keeps the dialog open the first time
-- it is closed (answering true vetoes the close) and lets it close the second time.
local closes = 0

function ModalDialog_OnClose(dialog, id)
  closes = closes + 1
  if closes == 1 then
    print("modal_dialog.lua: close vetoed once")
    return true
  end
  print("modal_dialog.lua: closing")
  return false
end

-- A press on the dialog's solid part stays with the dialog; one on its click-through corner
-- reaches the container below it.
function ModalDialog_OnDialogClick(dialog, id)
  print("modal_dialog.lua: the dialog took the click")
end

function ModalDialog_OnBelowClick(control, id)
  print("modal_dialog.lua: the click went through the dialog's corner")
end
