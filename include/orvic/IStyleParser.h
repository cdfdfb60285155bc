// The style parser (component 341, a plain component): one style file of named property-text
// sets ("styles") grouped by control class, read for layouts, editable and savable, and
// applicable straight to a property bag.
//
// Style file: root "UIStyles" > "Control" (Name: control class) > "Style" (Name) >
// "Properties" > "Property" (Name, Value). Every operation works on the parser's one document
// and its cursor; without a document the cursor operations answer 0 and change nothing. Text
// results go into the caller's buffer (count = its size in characters, terminator included).
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IPropertySet.h"

constexpr std::uint32_t kStyleParserId = 341;

struct IStyleParser : IComponent {
  static constexpr std::uint32_t kComponentId = kStyleParserId;

  // 9. Releases the current document and opens the style file (relative: below the style
  //    root) unshared. 0 for a null or empty name (logged) or a file that does not open.
  virtual int LoadXMLFile(const wchar_t* fileName) = 0;
  // 10. Writes the document to path (relative: below the style root; ".xml" appended unless
  //     the extension is "xml" in any case); 0 without a document or when it cannot be written.
  virtual int SaveXMLFile(const wchar_t* path) = 0;
  // 11. Releases the current document and starts an empty one with the declaration and the
  //     "UIStyles" root; 0 when it cannot be made.
  virtual int NewDocument() = 0;
  // 12. Loads the style path's file and converts its style into the bag: DWORD 0x100000 := the
  //     class id, then each property in document order. 0, bag untouched, for a null bag or
  //     path, a file that does not load or a control or style that does not exist.
  virtual int ApplyStylePath(const wchar_t* stylePath, IPropertySet* bag) = 0;
  // 13. Copies the first "Control"'s Name; 0 when there is no control.
  virtual int GetFirstControlName(wchar_t* buffer, int count) = 0;
  // 14. Copies the Name of the next "Control" after the previous one; 0 at the end.
  virtual int GetNextControlName(wchar_t* buffer, int count) = 0;
  // 15. Selects the control, appending it first when it does not exist; 0 without a root.
  virtual int AddControl(const wchar_t* name) = 0;
  // 16. Removes the first control of that name; 0 when there is none.
  virtual int RemoveControl(const wchar_t* name) = 0;
  // 17. Enters the first "Control" of that name (searched from the root); 0 when none.
  virtual int SelectControl(const wchar_t* name) = 0;
  // 18. Enters the element at the child cursor.
  virtual void EnterCurrent() = 0;
  // 19. Leaves to the parent element.
  virtual void LeaveCurrent() = 0;
  // 20. Copies the Name of the next "Style" of the selected control; 0 at the end.
  virtual int GetNextStyleName(wchar_t* buffer, int count) = 0;
  // 21. Enters the selected control's first style of that name and its "Properties" (added
  //     when missing); 0 when no style matches.
  virtual int SelectStyle(const wchar_t* name) = 0;
  // 22. Enters the element at the child cursor and its "Properties"; 0 (cursor back) when it
  //     has none.
  virtual int EnterStyleProperties() = 0;
  // 23. Leaves "Properties" and the style; always 1.
  virtual int LeaveStyle() = 0;
  // 24. Copies the next property's Name and Value (cut to the buffers; an absent attribute
  //     gives empty text); 0, buffers untouched, when there is no further property.
  virtual int NextProperty(wchar_t* nameBuffer, int nameCount, wchar_t* valueBuffer, int valueCount) = 0;
  // 25. Appends a property inside the entered "Properties"; 0 when it cannot be added.
  virtual int AddProperty(const wchar_t* name, const wchar_t* value) = 0;
  // 26. Removes the selected control's first style of that name; 0 when there is none.
  virtual int RemoveStyle(const wchar_t* name) = 0;
  // 27. Selects the style, appending it with empty "Properties" when it does not exist.
  virtual int AddStyle(const wchar_t* name) = 0;
  // 28. Gives the document back (to the parser factory, or destroys one made in place).
  virtual void ReleaseDocument() = 0;

 protected:
  ~IStyleParser() = default;
};
