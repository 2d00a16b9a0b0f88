#include "engine/platform/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Process.h"

#ifndef SLASHWAY_VERSION
#error "SLASHWAY_VERSION must be defined by the build"
#endif

namespace Engine {
namespace {

namespace fs = std::filesystem;

template <typename Listener>
class ListenerList {
public:
    int Add(Listener listener) {
        int id = m_nextId++;
        m_entries.emplace_back(id, std::move(listener));
        return id;
    }

    void Remove(int id) {
        std::erase_if(m_entries, [id](const auto& entry) { return entry.first == id; });
    }

    template <typename... Args>
    void Notify(const Args&... args) {
        // Listeners may add or remove listeners; one removed during the walk is not called
        auto snapshot = m_entries;
        for (auto& [id, listener] : snapshot) {
            if (Contains(id)) listener(args...);
        }
    }

    void Clear() {
        m_entries.clear();
        m_nextId = 1;
    }

private:
    bool Contains(int id) const {
        return std::any_of(m_entries.begin(), m_entries.end(), [id](const auto& e) { return e.first == id; });
    }

    std::vector<std::pair<int, Listener>> m_entries;
    int m_nextId = 1;
};

bool OpenWithXdgOpen(const std::string& url) { return Process::SpawnDetached("xdg-open", {url}); }

struct ApplicationState {
    bool focused = true;
    ListenerList<Application::FocusListener> focusListeners;
    ListenerList<Application::QuittingListener> quittingListeners;
    bool quittingNotified = false;
    Application::UrlOpener urlOpener = &OpenWithXdgOpen;

    // Guarded by pathMutex: background savers ask for the data folder too
    std::mutex pathMutex;
    std::string pathOverride;
    std::optional<std::string> resolvedPath;
};

// Lock-free so Quit can be called from a signal handler
std::atomic<bool> g_quitRequested{false};
std::atomic<int> g_exitCode{0};
std::atomic<int> g_quitSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

extern "C" void OnTerminationSignal(int signal) {
    // Asked twice: whatever keeps the frame loop from ending, the user means it
    if (g_quitSignal.exchange(signal) != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_quitRequested.store(true);
}

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // Services and some sandboxes run without HOME
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    Log::Warning("PLATFORM", "No home folder; keeping data under the current folder");
    return fs::current_path().string();
}

fs::path DefaultDataPath() {
    // Relative values are to be ignored, as the XDG base directory rules say
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path root = (xdg && xdg[0] == '/') ? fs::path(xdg) : fs::path(HomeDirectory()) / ".local/share";
    return root / Application::CompanyName() / Application::ProductName();
}

std::string ResolveDataPath(const std::string& pathOverride) {
    fs::path path = pathOverride.empty() ? DefaultDataPath() : fs::path(pathOverride);
    path = path.lexically_normal();
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Log::Error("PLATFORM", "Cannot create the data folder " + path.string() + ": " + error.message());
    else Log::Info("PLATFORM", "Persistent data path: " + path.string());
    return path.string();
}

bool IsAsciiDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string HostCheck(std::string_view authority) {
    size_t at = authority.rfind('@');
    std::string_view hostAndPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    std::string_view host;
    std::string_view port;
    if (hostAndPort.starts_with('[')) {
        size_t close = hostAndPort.find(']');
        if (close == std::string_view::npos) return "has a malformed host";
        host = hostAndPort.substr(1, close - 1);
        std::string_view after = hostAndPort.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return "has a malformed host";
        port = after.empty() ? after : after.substr(1);
    } else {
        size_t colon = hostAndPort.rfind(':');
        host = hostAndPort.substr(0, colon);
        if (colon != std::string_view::npos) port = hostAndPort.substr(colon + 1);
    }
    if (host.empty()) return "has no host";
    if (!IsAsciiDigits(port)) return "has a malformed port";
    return {};
}

// Why a URL is refused, or empty when it may be opened
std::string CheckUrl(std::string_view url) {
    if (url.empty()) return "is empty";
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f) return "holds a space, a control or a non-ASCII character";
    }
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return "has no scheme";
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](char c) { return char(std::tolower(c)); });
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") return rest.empty() ? "has no address" : "";
    if (scheme != "https" && scheme != "http") return "uses a scheme other than https, http or mailto";
    if (!rest.starts_with("//")) return "has no host";
    // Browsers end the authority at a backslash too
    std::string_view authority = rest.substr(2);
    return HostCheck(authority.substr(0, authority.find_first_of("/\\?#")));
}

// Refused URLs are quoted in the log; keep them to one readable line
std::string Printable(std::string_view text) {
    constexpr size_t kMaxLength = 200;
    std::string out;
    for (unsigned char c : text.substr(0, kMaxLength)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
        } else {
            static const char* digits = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    if (text.size() > kMaxLength) out += "...";
    return out;
}

// Query strings and fragments can carry tokens, which stay out of the log
std::string_view WithoutQuery(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

std::string_view Application::ProductName() { return "Slashway"; }
std::string_view Application::CompanyName() { return "Orvek"; }
std::string_view Application::Version() { return SLASHWAY_VERSION; }

bool Application::IsDevelopmentBuild() {
#if defined(SLASHWAY_DEVELOPMENT) && SLASHWAY_DEVELOPMENT
    return true;
#else
    return false;
#endif
}

bool Application::IsFocused() { return State().focused; }

void Application::SetFocused(bool focused) {
    ApplicationState& state = State();
    if (state.focused == focused) return;
    state.focused = focused;
    state.focusListeners.Notify(focused);
}

int Application::AddFocusListener(FocusListener listener) { return State().focusListeners.Add(std::move(listener)); }
void Application::RemoveFocusListener(int id) { State().focusListeners.Remove(id); }

void Application::Quit(int exitCode) {
    int none = 0;
    if (exitCode != 0) g_exitCode.compare_exchange_strong(none, exitCode);
    g_quitRequested.store(true);
}
bool Application::IsQuitRequested() { return g_quitRequested.load(); }
int Application::ExitCode() { return g_exitCode.load(); }

void Application::QuitOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes under way carry on; only sleeps return early
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM})
        if (sigaction(signal, &action, nullptr) != 0)
            Log::Warning("PLATFORM", "Cannot handle signal " + std::to_string(signal) + ": it ends the game at once");
}

int Application::QuitSignal() { return g_quitSignal.load(); }

int Application::AddQuittingListener(QuittingListener listener) {
    return State().quittingListeners.Add(std::move(listener));
}
void Application::RemoveQuittingListener(int id) { State().quittingListeners.Remove(id); }

void Application::NotifyQuitting() {
    ApplicationState& state = State();
    if (state.quittingNotified) return;
    state.quittingNotified = true;
    state.quittingListeners.Notify();
}

std::string Application::PersistentDataPath() {
    ApplicationState& state = State();
    std::lock_guard lock(state.pathMutex);
    if (!state.resolvedPath) state.resolvedPath = ResolveDataPath(state.pathOverride);
    return *state.resolvedPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    ApplicationState& state = State();
    std::lock_guard lock(state.pathMutex);
    // Made absolute now, so a later change of the working folder cannot move it
    std::error_code error;
    state.pathOverride = path.empty() ? std::string() : fs::absolute(path, error).string();
    if (error) state.pathOverride = path;
    state.resolvedPath.reset();
}

bool Application::OpenURL(const std::string& url) {
    std::string reason = CheckUrl(url);
    if (!reason.empty()) {
        Log::Warning("PLATFORM", "Refused to open the URL \"" + Printable(url) + "\": it " + reason);
        return false;
    }
    // A copy, so an opener that replaces the opener does not destroy itself mid-call
    UrlOpener opener = State().urlOpener;
    Log::Info("PLATFORM", "Opening " + std::string(WithoutQuery(url)));
    if (!opener(url)) {
        Log::Warning("PLATFORM", "Could not open " + std::string(WithoutQuery(url)));
        return false;
    }
    return true;
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().urlOpener = opener ? std::move(opener) : UrlOpener(&OpenWithXdgOpen);
}

void Application::ResetForTests() {
    ApplicationState& state = State();
    state.focused = true;
    state.focusListeners.Clear();
    state.quittingListeners.Clear();
    state.quittingNotified = false;
    state.urlOpener = &OpenWithXdgOpen;
    g_quitRequested.store(false);
    g_exitCode.store(0);
    g_quitSignal.store(0);
    std::lock_guard lock(state.pathMutex);
    state.pathOverride.clear();
    state.resolvedPath.reset();
}

}  // namespace Engine
