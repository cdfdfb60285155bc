// The objects a browser host gives its page: the document host UI handler (context menu,
// borders and scroll bars, the external object, everything else left to the browser), the
// external object's two favourite methods, and the script error handler.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ProductModuleSetup.h"
#include "controls/extended/web_browser/BrowserDocHostUIHandler.h"
#include "controls/extended/web_browser/BrowserErrorHandler.h"
#include "controls/extended/web_browser/BrowserExternal.h"
#include "platform/BrowserHost.h"
#include "support/RecordingBrowser.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using BrowserArgs = std::vector<plat::BrowserValue>;

// The handlers live in the module allocator.
class BrowserPageObjectTest : public ::testing::Test {
 protected:
  // The fatal assertion keeps a test body from running, and so from constructing a handler, when
  // the module could not be prepared.
  void SetUp() override { ASSERT_TRUE(PrepareProductModule()); }
};
using BrowserUIHandlerTest = BrowserPageObjectTest;
using BrowserExternalTest = BrowserPageObjectTest;
using BrowserErrorHandlerTest = BrowserPageObjectTest;

TEST_F(BrowserUIHandlerTest, MenuAndScrollBarFlagsDecideTheAnswers) {
  struct Case {
    BOOL haveScrollBar;
    BOOL haveMenu;
    HRESULT menuAnswer;
    DWORD hostFlags;
  };
  // The two flags act independently. The menu answer follows haveMenu: S_FALSE leaves the menu to
  // the browser, S_OK claims it as handled, so none appears. The host flags follow haveScrollBar:
  // 4 is there in each row, and 8 is added when there is no scroll bar, giving 12.
  const Case cases[] = {
      {1, 1, plat::S_FALSE, 4},
      {0, 1, plat::S_FALSE, 12},
      {1, 0, plat::S_OK, 4},
      {0, 0, plat::S_OK, 12},
  };
  for (const Case& c : cases) {
    BrowserDocHostUIHandler handler(c.haveScrollBar, c.haveMenu);
    EXPECT_EQ(handler.ShowContextMenu(0, POINT{5, 5}, nullptr, nullptr), c.menuAnswer);
    plat::DOCHOSTUIINFO info;
    // The structure is filled with leftovers first, to show that GetHostInfo assigns the fields.
    // Merging into the old value would give 0xFF04 where 4 is expected.
    info.dwFlags = 0xFF00;
    info.dwDoubleClick = 7;
    EXPECT_EQ(handler.GetHostInfo(info), plat::S_OK);
    EXPECT_EQ(info.dwFlags, c.hostFlags);
    EXPECT_EQ(info.dwDoubleClick, 0u);
  }
}

TEST_F(BrowserUIHandlerTest, HandsOutItsOwnExternalObjectAndLeavesTheRestToTheBrowser) {
  BrowserDocHostUIHandler handler(0, 0);
  std::shared_ptr<plat::IBrowserDispatch> first;
  std::shared_ptr<plat::IBrowserDispatch> second;
  EXPECT_EQ(handler.GetExternal(first), plat::S_OK);
  EXPECT_EQ(handler.GetExternal(second), plat::S_OK);
  ASSERT_NE(first, nullptr);
  // Shared pointers compare by address, so this shows that repeated requests hand out one object
  // and do not create a new one per call.
  EXPECT_EQ(first, second);
  EXPECT_NE(dynamic_cast<BrowserExternal*>(first.get()), nullptr);
  // Another handler has another external object.
  BrowserDocHostUIHandler other(1, 1);
  std::shared_ptr<plat::IBrowserDispatch> third;
  other.GetExternal(third);
  // Both pointers are still held here, so the addresses cannot match merely because freed memory
  // was reused.
  EXPECT_NE(third, first);

  plat::MSG message;
  std::wstring text = L"kept";
  void* out = nullptr;
  // In this interface S_FALSE means the host did not handle the call and the browser applies its
  // own behaviour. The same string is passed to GetOptionKeyPath and TranslateUrl as their output,
  // so its unchanged value afterwards shows that neither writes to it.
  const HRESULT answers[] = {
      handler.ShowUI(1, nullptr, nullptr, nullptr, nullptr),
      handler.HideUI(),
      handler.UpdateUI(),
      handler.EnableModeless(TRUE),
      handler.OnDocWindowActivate(TRUE),
      handler.OnFrameWindowActivate(FALSE),
      handler.ResizeBorder(RECT{0, 0, 10, 10}, nullptr, TRUE),
      handler.TranslateAccelerator(message, 0, 0),
      handler.GetOptionKeyPath(text, 0),
      handler.GetDropTarget(nullptr, &out),
      handler.TranslateUrl(0, L"http://a/", text),
      handler.FilterDataObject(nullptr, &out),
  };
  for (HRESULT answer : answers) EXPECT_EQ(answer, plat::S_FALSE);
  EXPECT_EQ(text, L"kept");
}

TEST_F(BrowserExternalTest, NamesAreComparedExactlyAndEveryIdIsFilled) {
  BrowserExternal external;
  struct Case {
    std::vector<std::wstring> names;
    HRESULT answer;
    std::vector<plat::DISPID> ids;
  };
  // One unknown name turns the whole answer into DISP_E_UNKNOWNNAME, but the lookup goes on and
  // fills the remaining ids. For the names addFavorite, an empty one and addToFavoritesBar the ids
  // are 1, -1 and -1, the last because its first letter has the wrong case.
  const Case cases[] = {
      {{L"addFavorite"}, plat::S_OK, {1}},
      {{L"AddToFavoritesBar"}, plat::S_OK, {2}},
      {{L"AddToFavoritesBar", L"addFavorite"}, plat::S_OK, {2, 1}},
      {{L"AddFavorite"}, plat::DISP_E_UNKNOWNNAME, {-1}},
      {{L"addfavorite", L"AddToFavoritesBar"}, plat::DISP_E_UNKNOWNNAME, {-1, 2}},
      {{L"addFavorite", L"", L"addToFavoritesBar"}, plat::DISP_E_UNKNOWNNAME, {1, -1, -1}},
      {{}, plat::S_OK, {}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Four stale entries go in, more than the longest case has names. The result must therefore be
    // resized to the number of names, down to nothing for the empty list, as well as overwritten.
    std::vector<plat::DISPID> ids{99, 99, 99, 99};
    EXPECT_EQ(external.GetIDsOfNames(cases[i].names, ids), cases[i].answer) << "case " << i;
    EXPECT_EQ(ids, cases[i].ids) << "case " << i;
  }
  UINT count = 9;
  EXPECT_EQ(external.GetTypeInfoCount(count), plat::S_OK);
  EXPECT_EQ(count, 0u);
  // The pointer starts out non-null so that the reset to null by GetTypeInfo can be observed.
  void* info = &count;
  external.GetTypeInfo(0, &info);
  EXPECT_EQ(info, nullptr);
}

TEST_F(BrowserExternalTest, WithoutAFavouritesObjectNothingIsAdded) {
  BrowserExternal external;
  // This call runs before the providers are installed, so there is no source of a favourites
  // object at all. Moving the providers above it would lose that case.
  EXPECT_EQ(external.Invoke(1, BrowserArgs{std::wstring(L"http://a/"), std::wstring(L"A")}, nullptr), plat::S_FALSE);
  ScopedBrowserProviders providers;
  providers.favoritesAvailable = false;
  EXPECT_EQ(external.Invoke(2, BrowserArgs{std::wstring(L"http://a/"), std::wstring(L"A"), std::wstring(L"t")}, nullptr),
            plat::S_FALSE);
  // With providers present but no favourites available, the object is still requested once. The
  // failure comes from the request, not from rejecting the arguments.
  EXPECT_EQ(providers.favoritesCreated, 1);
  EXPECT_TRUE(providers.favorites->added.empty());
}

TEST_F(BrowserExternalTest, BothMethodsAddAnOrdinaryFavouriteAndBadCallsAddNone) {
  ScopedBrowserProviders providers;
  BrowserExternal external;
  const std::wstring longUrl = L"http://example.org/" + std::wstring(4000, L'u');
  EXPECT_EQ(external.Invoke(1, BrowserArgs{std::wstring(L"http://a/"), std::wstring(L"A")}, nullptr), plat::S_OK);
  // The third argument of method 2 is required but its type does not matter: an integer here and
  // an empty value in the next call are both accepted. It is also not recorded, as the list holds
  // just URL and title pairs. Empty texts and a URL of more than 4,000 characters pass through
  // unchanged.
  EXPECT_EQ(external.Invoke(2, BrowserArgs{longUrl, std::wstring(L""), std::int32_t{3}}, nullptr), plat::S_OK);
  EXPECT_EQ(external.Invoke(2, BrowserArgs{std::wstring(L""), std::wstring(L"B"), plat::BrowserValue{}}, nullptr), plat::S_OK);
  using Favourite = std::pair<std::wstring, std::wstring>;
  EXPECT_EQ(providers.favorites->added,
            (std::vector<Favourite>{{L"http://a/", L"A"}, {longUrl, L""}, {L"", L"B"}}));

  struct Bad {
    plat::DISPID id;
    BrowserArgs args;
  };
  // Three kinds of refusal are covered: ids other than 1 and 2, an argument count below what the
  // method needs (two for id 1, three for id 2), and a URL or title that is not a string. The
  // number 1 is not converted to text.
  const Bad bad[] = {
      {0, BrowserArgs{std::wstring(L"u"), std::wstring(L"t")}},
      {3, BrowserArgs{std::wstring(L"u"), std::wstring(L"t"), std::wstring(L"x")}},
      {-1, BrowserArgs{std::wstring(L"u"), std::wstring(L"t")}},
      {1, BrowserArgs{}},
      {1, BrowserArgs{std::wstring(L"u")}},
      {2, BrowserArgs{std::wstring(L"u"), std::wstring(L"t")}},
      {1, BrowserArgs{std::int32_t{1}, std::wstring(L"t")}},
      {1, BrowserArgs{std::wstring(L"u"), true}},
      {2, BrowserArgs{plat::BrowserValue{}, std::wstring(L"t"), std::wstring(L"x")}},
  };
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    plat::BrowserValue result;
    EXPECT_EQ(external.Invoke(bad[i].id, bad[i].args, &result), plat::S_FALSE) << "case " << i;
  }
  // The three entries are those of the valid calls above, so none of the refused calls reached the
  // favourites object.
  EXPECT_EQ(providers.favorites->added.size(), 3u);
}

TEST_F(BrowserErrorHandlerTest, EveryScriptErrorIsHandledAndThereIsNoTypeInformation) {
  const std::shared_ptr<plat::IBrowserDispatch> handler = BrowserErrorHandler::Instance();
  EXPECT_EQ(BrowserErrorHandler::Instance(), handler);
  // The result starts as an integer, so the comparison with a boolean true checks that both type
  // and value were replaced. To a browser, true from a script error handler means the error was
  // dealt with and needs no report of its own.
  plat::BrowserValue result = std::int32_t{0};
  EXPECT_EQ(handler->Invoke(0, BrowserArgs{std::wstring(L"message"), std::wstring(L"url"), std::int32_t{3}}, &result),
            plat::S_OK);
  EXPECT_EQ(result, plat::BrowserValue{true});
  // The id, the arguments and the result pointer are all irrelevant to the answer: a negative id,
  // an empty list and a null result still give S_OK.
  EXPECT_EQ(handler->Invoke(-5, BrowserArgs{}, nullptr), plat::S_OK);

  UINT count = 9;
  EXPECT_EQ(handler->GetTypeInfoCount(count), plat::E_NOTIMPL);
  void* info = nullptr;
  EXPECT_EQ(handler->GetTypeInfo(0, &info), plat::E_NOTIMPL);
  std::vector<plat::DISPID> ids;
  EXPECT_EQ(handler->GetIDsOfNames({L"onerror"}, ids), plat::E_NOTIMPL);
}

}  // namespace
}  // namespace OrvicTest
