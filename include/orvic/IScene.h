// The scene a window draws (its layers, bottom to top, and their groups) and the element host
// that collects the window's redraws. Elements are drawable objects of the scene subsystem;
// the callers here only pass them around.
#pragma once

#include "orvic/WinTypes.h"

struct IVisualElement;
struct IUIClock;

struct ISceneBase {
  // Adds the element's layer: mode 0 on top of the scene, 2 above the bottom-pinned layers;
  // FALSE on failure.
  virtual BOOL AddElementEx(IVisualElement* element, int x, int y, int mode) = 0;
  // Writes the element's position in window coordinates; FALSE when it has no layer.
  virtual BOOL GetElementPos(IVisualElement* element, POINT* out) = 0;
  // Moves the element's layer; the flags mark the old and new places dirty. FALSE on failure.
  virtual BOOL SetElementPos(IVisualElement* element, int x, int y, BOOL invalidateOld, BOOL invalidateNew) = 0;
  // Removes the element's layer.
  virtual void RemoveElement(IVisualElement* element) = 0;
  // Inserts the element's layer directly above the reference layer; FALSE on failure.
  virtual BOOL InsertAbove(IVisualElement* reference, IVisualElement* element, int x, int y) = 0;
  // Moves count consecutive layers starting at first to directly above the reference layer;
  // FALSE when nothing could move (a null reference among the reasons).
  virtual BOOL MoveLayer(IVisualElement* first, int count, IVisualElement* reference) = 0;
  // Marks the layers from first to last dirty within the rectangle.
  virtual void AddDirtyArea(IVisualElement* first, IVisualElement* last, const RECT* rect) = 0;
  // The scene's UI clock, or null; owned by the scene.
  virtual IUIClock* GetUIClock() = 0;

 protected:
  ~ISceneBase() = default;
};

struct IScene : ISceneBase {
  // The group the element's layer belongs to (a control id), 0 for none.
  virtual int GetLayerGroup(IVisualElement* element) = 0;
  // The element standing for the group: with last, its last layer; null for an unknown group.
  virtual IVisualElement* FindGroupElement(int group, BOOL last) = 0;
  // The element of the group's first layer, or null.
  virtual IVisualElement* GetGroupFirstElement(int group) = 0;
  // Takes a newly inserted element into the group.
  virtual void UpdateGroup(int group, IVisualElement* element) = 0;

 protected:
  ~IScene() = default;
};

// The redraw collector of a window.
struct IElementHost {
  // Opens one redraw batch; answers the nesting depth.
  virtual int BeginUpdate() = 0;
  // Closes a batch; the last one redraws the collected area.
  virtual void EndUpdate() = 0;
  // Redraws the element when it is shown; non-zero when it was shown.
  virtual int InvalidateElement(IVisualElement* element) = 0;
  // Holds every redraw back until ResumeInvalidate.
  virtual void SuspendInvalidate() = 0;
  // Lets redraws through again.
  virtual void ResumeInvalidate() = 0;

 protected:
  ~IElementHost() = default;
};
