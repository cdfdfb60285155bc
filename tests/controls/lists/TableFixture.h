// What the table tests share: a layered page (white, 200 x 100 unless told otherwise) restored by
// the UI library with one table "Grid" filling it, real labels as cells, a one-container cell
// layout for template columns, script bindings that put the table's events into the recording
// script host, and a hook that records the table's own notifications.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/lists/table/CTTableCtrl.h"
#include "controls/lists/table/TableCore.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/ITable.h"
#include "orvic/IUILib.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingScriptHost.h"

namespace OrvicTest {

// The cell layout for template columns, and one that does not exist.
inline constexpr const wchar_t* kTableCellLayout = L"tablecell.xml/OrvicUILayout/UIObject";
inline constexpr const wchar_t* kTableMissingLayout = L"nocell.xml/OrvicUILayout/UIObject";

class TableTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    DefaultRecordingScriptHost().ClearRecords();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Table' ID='808'/>"
                  "<UIClass Name='Label' ID='799'/></UIComponentID>");
    WriteHostFile("config/layout/tablecell.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Cell\"><Properties>"
                  "<Property Name=\"Width\" Value=\"30\"/><Property Name=\"Height\" Value=\"16\"/>"
                  "</Properties></UIObject></OrvicUILayout>");
    m_lib = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(m_lib, nullptr);
  }
  void TearDown() override {
    if (m_lib != nullptr) {
      if (m_table != 0) m_lib->RemoveHook(m_table, &m_hook);
      m_lib->Release(0);
    }
    m_lib = nullptr;
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }

  // Restores the page with the table and its properties; binds the notifications to "T_Pos"
  // (37), "T_Size" (38) and "T_Doc" (50) and the row-height event to "T_Height". The table's id.
  int Restore(const LayoutProperties& more = {}, int width = 200, int height = 100) {
    const std::string size = "<Property Name=\"Width\" Value=\"" + std::to_string(width) +
                             "\"/><Property Name=\"Height\" Value=\"" + std::to_string(height) + "\"/>";
    std::string xml =
        "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>"
        "<Property Name=\"CreateType\" Value=\"win\"/>"
        "<Property Name=\"XOffset\" Value=\"0\"/><Property Name=\"YOffset\" Value=\"0\"/>" +
        size +
        "<Property Name=\"Background\" Value=\"COLOR:RGB:255,255,255;\"/>"
        "</Properties><Children><UIObject Type=\"Table\" Name=\"Grid\"><Properties>"
        "<Property Name=\"XOffset\" Value=\"0\"/><Property Name=\"YOffset\" Value=\"0\"/>" +
        size +
        "<Property Name=\"OnTableDocChange\" Value=\"T_Doc\"/>"
        "<Property Name=\"OnTableRowHeightChange\" Value=\"T_Height\"/>"
        "<Property Name=\"OnLButtonDown\" Value=\"T_LButtonDown\"/>";
    for (const auto& [property, text] : more)
      xml += "<Property Name=\"" + plat::WideToUtf8(property) + "\" Value=\"" + plat::WideToUtf8(text) + "\"/>";
    xml += "</Properties></UIObject></Children></UIObject></OrvicUILayout>";
    WriteHostFile("config/layout/table.xml", xml);
    EXPECT_EQ(m_lib->RestoreFromFile(L"table.xml", 0), TRUE);
    m_table = m_lib->FindControlByName(L"Grid", 0);
    if (m_table == 0) return 0;
    Table()->SetScriptFunction(37, L"T_Pos");
    Table()->SetScriptFunction(38, L"T_Size");
    m_lib->AddHook(m_table, &m_hook);
    DefaultRecordingScriptHost().ClearRecords();
    return m_table;
  }
  ITable* Table() { return dynamic_cast<ITable*>(m_lib->GetControl(m_table)); }
  Orvic::TableCore* Core() {
    auto* control = dynamic_cast<Orvic::CTTableCtrl*>(m_lib->GetControl(m_table));
    return control != nullptr ? control->Core() : nullptr;
  }
  // A table of the given column widths and row count (label columns, no refresh).
  void Fill(std::initializer_list<int> widths, int rows) {
    for (const int width : widths) Table()->AppendColumnSimple(width, 0);
    for (int row = 0; row < rows; ++row) Table()->AppendRow(row, 0);
  }
  int CellId(int row, int column) {
    IControl* control = Table()->GetItemControl(row, column);
    return control != nullptr ? control->GetControlID() : 0;
  }
  RECT CellRect(int row, int column) {
    RECT rect{-1, -1, -1, -1};
    if (IControl* control = Table()->GetItemControl(row, column)) control->GetRect(&rect, 0);
    return rect;
  }
  // The line positions of one list of a grid-line element.
  static std::vector<int> Lines(IGridLineElement* grid, int kind) {
    std::vector<int> lines;
    for (int i = 0; grid != nullptr && grid->GetLinePosition(i, kind) != -1; ++i) lines.push_back(grid->GetLinePosition(i, kind));
    return lines;
  }
  // The script calls of functions named prefix... as "name(values after object and id)",
  // oldest first; the table's own bindings by default.
  static std::vector<std::string> Fired(const char* prefix = "T_") {
    std::vector<std::string> calls;
    for (const auto& call : DefaultRecordingScriptHost().GetCalls()) {
      if (call.name.rfind(prefix, 0) != 0) continue;
      std::string text = call.name + "(";
      for (std::size_t i = 2; i < call.args.size(); ++i) text += (i > 2 ? "," : "") + std::to_string(call.args[i].integer);
      calls.push_back(text + ")");
    }
    return calls;
  }

  Orvic::IUILib* m_lib = nullptr;
  int m_table = 0;
  RecordingControlHook m_hook{"table"};
};

}  // namespace OrvicTest
