// The document as a component: created by id, used through IXmlDocument, released; and made
// directly by a reader, as a heap or local object.
#include <gtest/gtest.h>

#include "config/xml/XmlBlockCipher.h"
#include "config/xml/XmlDocument.h"
#include "runtime/component/ComponentRegistry.h"
#include "support/DebugCapture.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace {

class XmlDocumentComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvicTest::EnsureSharedServices();
    // The module's catalogue carries the creator; a build without the row still tests the
    // component the same way.
    if (ComponentRegistry::FindComponentCreator(kXmlDocumentId) == nullptr) {
      ComponentRegistry::RegisterComponentCreator(kXmlDocumentId, &Orvic::CreatePlainComponent<XmlDocument>);
    }
  }
};

TEST_F(XmlDocumentComponentTest, CreatedByIdAndReleasedThroughTheInterface) {
  const std::size_t before = ComponentRegistry::GetLiveCount();
  IComponent* component = ComponentRegistry::CreateComponent(kXmlDocumentId, 0);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetComponentId(), kXmlDocumentId);
  EXPECT_EQ(component->GetVersion(), 1);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), before + 1);

  auto* document = dynamic_cast<IXmlDocument*>(component);
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->LoadXmlTextW(L"<a k=\"v\"><b/></a>"));
  ASSERT_TRUE(document->FindChild(L"b"));
  wchar_t buffer[16] = {};
  ASSERT_TRUE(document->GetAttribute(L"k", buffer, 16));
  EXPECT_STREQ(buffer, L"v");
  ASSERT_TRUE(document->SaveBookmark(L"b"));
  document->Reserved33(L"ignored");
  document->Reserved69();
  EXPECT_EQ(document->Reserved32(), nullptr);

  component->Release(0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), before);
}

TEST_F(XmlDocumentComponentTest, DirectlyMadeDocumentsEndWithoutTrap) {
  OrvicTest::DebugCapture capture;
  {
    XmlDocument local;
    ASSERT_TRUE(local.LoadXmlText("<a/>"));
    ASSERT_TRUE(local.FindSibling(L"a"));
    ASSERT_TRUE(local.SaveBookmark(L"a"));
  }
  auto* owned = new XmlDocument;
  ASSERT_TRUE(owned->LoadXmlText("<a/>"));
  delete owned;
  EXPECT_EQ(capture.breaks(), 0);
}

TEST_F(XmlDocumentComponentTest, TheCipherIsNotInTheCatalogue) {
  EXPECT_EQ(ComponentRegistry::FindComponentCreator(kTeaCipherId), nullptr);
}

}  // namespace
