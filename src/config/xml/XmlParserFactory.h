// The XML parser factory (component 1181, a singleton). Documents are made directly (not
// through the component factory), filled from the file loader's bytes as they are (no
// decryption, no retry with "z" appended) and handed out either for one use or from a cache
// shared by all callers, which lives until the factory is released.
//
// Nesting of shared users: each cached document has a stack with one entry per user. A new
// user saves the previous user's cursor position under a fresh bookmark name in the top entry
// and pushes an empty entry; giving the document back pops the top entry and restores the
// position named in the entry below.
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <string>

#include "orvic/IUIConfig.h"
#include "orvic/IXmlParserFactory.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class XmlDocument;

class XmlParserFactory final : public TComponentImpl<IXmlParserFactory, kXmlParserFactoryId> {
 public:
  // Takes the configuration through the component factory; the caches start empty.
  XmlParserFactory();
  ~XmlParserFactory() override;
  XmlParserFactory(const XmlParserFactory&) = delete;
  XmlParserFactory& operator=(const XmlParserFactory&) = delete;

  IXmlDocument* OpenXml(int pathId, const wchar_t* name, BOOL shared) override;
  // OpenXml without the cache, for one reader that takes each element once, in order, through
  // the child searches (XmlDocument::LoadXmlTextForOneWalk); the same answer and failure lines.
  IXmlDocument* OpenXmlForOneWalk(int pathId, const wchar_t* name);
  void ReleaseXml(IXmlDocument* document) override;
  int SetCacheDisabled(int disabled) override;
  void Reserved12(int value) override;

  // Destroys every cached document and every unshared one not yet given back.
  void Uninit() override;

  // Inspection: entries of a document's cursor stack (-1 when it has none), and the numbers
  // of cached and of handed-out unshared documents.
  int GetCursorStackDepth(IXmlDocument* document) const;
  std::size_t GetCachedCount() const { return m_cache.size(); }
  std::size_t GetUnsharedCount() const { return m_unshared.size(); }

 private:
  using FactoryWString = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using DocumentCache = std::map<FactoryWString, XmlDocument*, std::less<>,
                                 Orvic::ModuleStdAllocator<std::pair<const FactoryWString, XmlDocument*>>>;
  using CursorStack = std::deque<FactoryWString, Orvic::ModuleStdAllocator<FactoryWString>>;
  using CursorStacks = std::map<IXmlDocument*, CursorStack, std::less<>,
                                Orvic::ModuleStdAllocator<std::pair<IXmlDocument* const, CursorStack>>>;
  using DocumentList = std::list<XmlDocument*, Orvic::ModuleStdAllocator<XmlDocument*>>;

  // A new document holding the parsed file, or null (failure lines logged).
  XmlDocument* LoadXml(int pathId, const wchar_t* name, bool oneWalk = false);
  // A new document for one user alone, recorded until it is given back; null when it does not load.
  XmlDocument* OpenUnshared(int pathId, const wchar_t* name, bool oneWalk);
  // Reads the file through the loader and parses its bytes into document; FALSE when the
  // file cannot be read or does not parse.
  BOOL LoadFileSysXml(const wchar_t* fullPath, XmlDocument* document, int pathId, bool oneWalk = false);
  // Saves the current user's cursor position before another user starts on the document.
  void PushCursorState(IXmlDocument* document);
  // Gives the previous user its cursor position back.
  void PopCursorState(IXmlDocument* document);
  void DestroyDocuments();

  TraceContext m_trace{kXmlParserFactoryId};
  DocumentCache m_cache;
  CursorStacks m_cursorStacks;
  DocumentList m_unshared;
  std::int32_t m_nNextBookmark = 0;
  int m_bCacheDisabled = 0;
  TOrvicPtr<IUIConfig> m_config;
};

}  // namespace Orvic
