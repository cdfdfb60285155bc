/*
 * Opens XML documents by path id and name, and takes them back. An open goes through LoadXml,
 * which builds the full path and has LoadFileSysXml read and parse the file. The result is then
 * recorded either in m_unshared, for one user, or in m_cache, where later opens of the same name
 * find it. ReleaseXml tells the two apart by looking in m_unshared: a document found there is
 * deleted, while a cached one only loses its latest user's entry in m_cursorStacks. The factory
 * owns the documents it hands out, so a caller's pointer is dead after Uninit.
 */
#include "config/xml/XmlParserFactory.h"

#include <new>
#include <string>
#include <string_view>

#include "config/xml/XmlDocument.h"
#include "platform/Kernel.h"
#include "runtime/io/PathRules.h"
#include "runtime/io/ZUBFile.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

constexpr int kFailureLevel = 0;
// The prefix tells which stage failed. A file that is read but does not parse leaves two lines,
// the FileSys one first and then the general one; a path that does not fit or a file without data
// leaves only the general one.
constexpr const wchar_t* kLoadFailedPrefix = L"xmlparserfactory Load xml(";
constexpr const wchar_t* kFileSysFailedPrefix = L"xmlparserfactory Load FileSys xml(";
constexpr const wchar_t* kFailedSuffix = L") failed! lasterror=";

// Reads the last error at the time of the call, so call it before work that may replace that
// value. With the path a.xml and error 2, the general line reads "xmlparserfactory Load xml(a.xml)
// failed! lasterror=2".
void LogFailure(const wchar_t* prefix, std::wstring_view fullPath) {
  std::wstring line(prefix);
  line.append(fullPath);
  line += kFailedSuffix;
  line += std::to_wstring(plat::GetLastError());
  Orvic::LogToSharedLogger(line, kFailureLevel);
}

}  // namespace

XmlParserFactory::XmlParserFactory() = default;

// Covers a factory that is destroyed without Uninit. After Uninit the containers are empty, so
// this second pass deletes nothing.
XmlParserFactory::~XmlParserFactory() { DestroyDocuments(); }

void XmlParserFactory::Uninit() { DestroyDocuments(); }

// The deletes need the full XmlDocument type, which the header only declares. The cursor stacks
// are keyed by document address and have to go with the documents, or a later document at a reused
// address would inherit an old stack.
void XmlParserFactory::DestroyDocuments() {
  for (auto& entry : m_cache) delete entry.second;
  for (XmlDocument* document : m_unshared) delete document;
  m_cache.clear();
  m_unshared.clear();
  m_cursorStacks.clear();
}

IXmlDocument* XmlParserFactory::OpenXml(int pathId, const wchar_t* name, BOOL shared) {
  if (name == nullptr) return nullptr;
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return nullptr;

  XmlDocument* document = nullptr;
  // The containers take module memory and throw when it runs out: a document that cannot be
  // recorded is not handed out.
  if (shared == FALSE || m_bCacheDisabled != 0) {
    // A caller that asked for a shared document also lands here while the cache is disabled, and
    // gets a copy of its own. It is loaded whole, not for one walk.
    document = OpenUnshared(pathId, name, false);
    if (document == nullptr) return nullptr;
  } else {
    try {
      // The cache is keyed by the name as given: the same name under another path id shares
      // the document loaded first.
      FactoryWString key(name);
      const auto found = m_cache.find(key);
      if (found != m_cache.end()) {
        document = found->second;
      } else if (XmlDocument* loaded = LoadXml(pathId, name)) {
        // Until the cache holds the new document nothing else owns it, so a failed insert deletes
        // it before the outer handler turns the exception into a null answer.
        try {
          m_cache.emplace(std::move(key), loaded);
        } catch (const std::bad_alloc&) {
          delete loaded;
          throw;
        }
        document = loaded;
      }
      // Runs for a cache hit and for a fresh load alike, so that each successful shared open has
      // one entry for ReleaseXml to pop.
      PushCursorState(document);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  // Has to follow PushCursorState: the cursor still stands where the previous shared user left it,
  // and resetting it first would save the start in place of that position.
  if (document != nullptr) document->ResetCursor();
  return document;
}

IXmlDocument* XmlParserFactory::OpenXmlForOneWalk(int pathId, const wchar_t* name) {
  if (name == nullptr) return nullptr;
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return nullptr;
  XmlDocument* document = OpenUnshared(pathId, name, true);
  if (document != nullptr) document->ResetCursor();
  return document;
}

// Records the document before handing it out, since ReleaseXml recognises an unshared document
// only by its place in m_unshared. If the list cannot grow, the document is deleted and the caller
// gets null, as for a failed load.
XmlDocument* XmlParserFactory::OpenUnshared(int pathId, const wchar_t* name, bool oneWalk) {
  XmlDocument* document = LoadXml(pathId, name, oneWalk);
  if (document == nullptr) return nullptr;
  try {
    m_unshared.push_back(document);
  } catch (const std::bad_alloc&) {
    delete document;
    return nullptr;
  }
  return document;
}

void XmlParserFactory::ReleaseXml(IXmlDocument* document) {
  if (document == nullptr) return;
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  for (auto it = m_unshared.begin(); it != m_unshared.end(); ++it) {
    // The list holds XmlDocument pointers while callers hold the interface, so the comparison is
    // made on the interface pointer.
    if (static_cast<IXmlDocument*>(*it) != document) continue;
    // Copied out first because erase invalidates the iterator. The return below then leaves the
    // loop before the iterator could be advanced.
    XmlDocument* owned = *it;
    m_unshared.erase(it);
    delete owned;
    return;
  }
  // The document stays cached even when its last user leaves, so the next open of that name needs
  // no load. A pointer the factory has no stack for changes nothing.
  PopCursorState(document);
}

// Affects later opens only and returns the value just stored. Documents already cached stay, and
// can still be given back, because ReleaseXml does not look at this flag.
int XmlParserFactory::SetCacheDisabled(int disabled) { return m_bCacheDisabled = disabled; }

void XmlParserFactory::Reserved12(int) {}

// A result of 0 differs from -1: the document has been shared before, but its users have all given
// it back and its empty stack remains.
int XmlParserFactory::GetCursorStackDepth(IXmlDocument* document) const {
  const auto found = m_cursorStacks.find(document);
  return found == m_cursorStacks.end() ? -1 : static_cast<int>(found->second.size());
}

XmlDocument* XmlParserFactory::LoadXml(int pathId, const wchar_t* name, bool oneWalk) {
  auto* document = new XmlDocument;
  std::wstring fullPath;
  const bool fits = Orvic::BuildReaderPath(m_config.Get(), pathId, name, fullPath);
  // No file call has failed at this point, so the error is set by hand to give the log line below
  // a fitting code.
  if (!fits) plat::SetLastError(plat::ERROR_FILENAME_EXCED_RANGE);
  if (document != nullptr && fits && LoadFileSysXml(fullPath.c_str(), document, pathId, oneWalk)) return document;
  LogFailure(kLoadFailedPrefix, fullPath);
  delete document;
  return nullptr;
}

BOOL XmlParserFactory::LoadFileSysXml(const wchar_t* fullPath, XmlDocument* document, int pathId, bool oneWalk) {
  if (fullPath == nullptr || document == nullptr) return FALSE;
  ZUBFile file(fullPath, pathId);
  // Returns without a line of its own; LoadXml logs the failure.
  if (file.GetData() == nullptr) return FALSE;
  // A document for one walk keeps the bytes it has still to parse.
  const BOOL parsed = oneWalk ? document->LoadXmlTextForOneWalk(file.TakeData())
                              : document->LoadXmlText(reinterpret_cast<const char*>(file.GetData()));
  if (!parsed) LogFailure(kFileSysFailedPrefix, fullPath);
  // Comes after parsing because LoadXmlText reads straight from the file's buffer.
  file.Free();
  return parsed;
}

// The top entry belongs to the current user and gets its bookmark name only when someone else
// opens the document. If the counter stands at 0, three nested opens turn the stack from one empty
// entry into "0", empty and then "0", "1", empty. The counter is shared by the factory's
// documents, so a name is not reused until it wraps.
void XmlParserFactory::PushCursorState(IXmlDocument* document) {
  if (document == nullptr) return;
  const auto found = m_cursorStacks.find(document);
  if (found == m_cursorStacks.end()) {
    m_cursorStacks[document].emplace_back();
    return;
  }
  CursorStack& stack = found->second;
  // The stack is empty when earlier users have all left; there is then no position worth saving
  // and no bookmark number is used.
  if (!stack.empty()) {
    const std::wstring bookmark = std::to_wstring(m_nNextBookmark);
    document->SaveBookmark(bookmark.c_str());
    stack.back().assign(bookmark.begin(), bookmark.end());
    // Only ever counts up; wrapping keeps the arithmetic defined.
    m_nNextBookmark = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nNextBookmark) + 1u);
  }
  stack.emplace_back();
}

// From "0", "1", empty, the first release drops the empty entry and restores bookmark "1"; the
// next drops "1" and restores "0"; the last leaves an empty stack and restores nothing. A restored
// user's entry keeps its old name until the next push overwrites it with a fresh one.
void XmlParserFactory::PopCursorState(IXmlDocument* document) {
  const auto found = m_cursorStacks.find(document);
  if (found == m_cursorStacks.end() || found->second.empty()) return;
  CursorStack& stack = found->second;
  stack.pop_back();
  if (!stack.empty() && !stack.back().empty()) document->RestoreBookmark(stack.back().c_str());
}

}  // namespace Orvic
