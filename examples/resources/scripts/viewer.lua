-- The sample script of orvic-viewer: OnViewerStart(object, componentId) runs once after the
-- component was created. The object is a table {ptr = <address>, type = "<type name>"}.
function OnViewerStart(object, componentId)
  print(string.format("viewer.lua: %s at 0x%x, component %d", object.type, object.ptr, componentId))
  return math.type(componentId) == "integer"
end
