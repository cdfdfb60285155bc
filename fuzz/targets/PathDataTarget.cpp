// Point paths. The input is the whole ".pth" file. It is loaded into a fresh path; the entry
// checks that the load is accepted exactly when the count fits the points the file holds,
// reads every point back against the bytes, and probes the indexes just outside the count.
// A second load of the same file into the same path must give the same points.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/resources/PathData.h"
#include "orvic/IPathData.h"
#include "runtime/component/ComponentRegistry.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "path_data";
constexpr std::wstring_view kFileName = L"fuzz.pth";

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }

std::int32_t Int32At(const std::uint8_t* bytes) {
  const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                              (static_cast<std::uint32_t>(bytes[2]) << 16) |
                              (static_cast<std::uint32_t>(bytes[3]) << 24);
  return static_cast<std::int32_t>(value);
}

// The points a loaded path must hold, or -1 when the file must be refused.
std::int64_t ExpectedCount(const std::uint8_t* data, std::size_t size) {
  if (size < Orvic::kPathCountBytes) return -1;
  const auto count = static_cast<std::uint32_t>(Int32At(data));
  const std::size_t available = (size - Orvic::kPathCountBytes) / Orvic::kPathPointBytes;
  if (count > available || count > static_cast<std::uint32_t>(INT32_MAX)) return -1;
  return count;
}

void CheckLoaded(IPathData& path, const std::uint8_t* data, std::size_t size, std::int64_t count, const char* when) {
  const std::string where = std::string(when) + ", " + std::to_string(count) + " points: ";
  POINT point{};
  for (std::int64_t i = 0; i < count; ++i) {
    const std::uint8_t* bytes = data + Orvic::kPathCountBytes + static_cast<std::size_t>(i) * Orvic::kPathPointBytes;
    const int index = static_cast<int>(i);
    if (!FuzzCheck(path.GetPoint(index, &point) != 0 && point.x == Int32At(bytes) && point.y == Int32At(bytes + 4),
                   Fault(where + "point " + std::to_string(i) + " reads back wrongly")))
      return;
    // The first equal point is found, never a later one.
    const int found = path.FindPoint(point.x, point.y);
    FuzzCheck(found >= 0 && found <= index, Fault(where + "point " + std::to_string(i) + " found at " +
                                                  std::to_string(found)));
  }
  FuzzCheck(path.GetPoint(static_cast<int>(count), &point) == 0 && path.GetPoint(-1, &point) == 0 &&
                path.GetPoint(INT32_MIN, &point) == 0 && path.GetPoint(0, nullptr) == 0,
            Fault(where + "an index outside the points, or a null point, was accepted"));
  (void)size;
}

}  // namespace

void FuzzPathData(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  const std::wstring file = FuzzTempPath(kFileName);
  if (!WriteFuzzFile(file, data, size)) return;
  const ModuleFootprint before = TakeModuleFootprint();
  {
    IComponent* component = ComponentRegistry::CreateComponent(kPathDataId, 0);
    auto* path = dynamic_cast<PathData*>(component);
    if (path == nullptr) {
      if (component != nullptr) component->Release(0);
      ReportFuzzFailure(Fault("the module made no path"));
      return;
    }
    const std::int64_t count = ExpectedCount(data, size);
    const BOOL loaded = path->LoadPathFile(file.c_str());
    FuzzCheck((loaded != 0) == (count >= 0), Fault("a file of " + std::to_string(size) + " bytes was " +
                                                   (loaded != 0 ? "accepted" : "refused")));
    POINT point{};
    if (loaded != 0) {
      CheckLoaded(*path, data, size, count, "first load");
      FuzzCheck(path->LoadPathFile(file.c_str()) != 0, Fault("a second load was refused"));
      CheckLoaded(*path, data, size, count, "second load");
    } else {
      FuzzCheck(path->GetPoint(0, &point) == 0 && path->FindPoint(0, 0) == -1, Fault("a refused file left points"));
    }
    path->Uninit();
    FuzzCheck(path->GetPoint(0, &point) == 0 && path->FindPoint(0, 0) == -1, Fault("points survived Uninit"));
    component->Release(0);
  }
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
