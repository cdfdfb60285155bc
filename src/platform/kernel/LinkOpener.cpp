// Opening links: the desktop's opener is started as a program of its own with an argument
// vector, so no text of the target is ever read by a shell. Children are reaped without
// waiting, at the next link, so an opener that lives on (a browser it became) never blocks.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/kernel/KernelDetail.h"

extern char** environ;

namespace plat {
namespace {

constexpr const char* kDesktopOpener = "xdg-open";

struct LinkOpenerState {
  std::mutex mutex;
  std::vector<std::wstring> recorded;
  std::vector<pid_t> running;
  std::string testProgram;
};

LinkOpenerState& LinkState() { return detail::Immortal<LinkOpenerState>(); }

// Forgets the openers that have ended (the caller holds the lock).
void ReapEndedOpeners(LinkOpenerState& state) {
  std::erase_if(state.running, [](pid_t pid) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    return done == pid || done < 0;
  });
}

// Starts program with the target as its one argument; standard input reads nothing.
void StartOpener(LinkOpenerState& state, const std::string& program, const std::string& target) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string programArg = program;
  std::string targetArg = target;
  char* const argv[] = {programArg.data(), targetArg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0) state.running.push_back(pid);
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

void OpenLink(std::wstring_view target) {
  if (target.empty() || target.front() == L'-' || target.find(L'\0') != std::wstring_view::npos) return;
  LinkOpenerState& state = LinkState();
  std::lock_guard lock(state.mutex);
  ReapEndedOpeners(state);
  if (!state.testProgram.empty()) {
    StartOpener(state, state.testProgram, WideToUtf8(target));
  } else if (display::IsDisplayInUse()) {
    StartOpener(state, kDesktopOpener, WideToUtf8(target));
  } else {
    state.recorded.emplace_back(target);
  }
}

namespace headless {

std::vector<std::wstring> GetOpenedLinks() {
  LinkOpenerState& state = LinkState();
  std::lock_guard lock(state.mutex);
  return state.recorded;
}

void ClearOpenedLinks() {
  LinkOpenerState& state = LinkState();
  std::lock_guard lock(state.mutex);
  state.recorded.clear();
}

}  // namespace headless

namespace test {

void SetLinkOpenerProgram(std::wstring_view program) {
  LinkOpenerState& state = LinkState();
  std::lock_guard lock(state.mutex);
  state.testProgram = WideToUtf8(program);
}

void WaitForLinkOpeners() {
  LinkOpenerState& state = LinkState();
  std::lock_guard lock(state.mutex);
  for (pid_t pid : state.running) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  state.running.clear();
}

}  // namespace test
}  // namespace plat
