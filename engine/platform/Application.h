#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// The running application: names, build flags, focus, quitting, the data folder and links
// to the outside world. Main thread only, except Quit, IsQuitRequested and the data path.
class Application {
public:
    using FocusListener = std::function<void(bool focused)>;
    using QuittingListener = std::function<void()>;
    // Hands an accepted URL to the system; false when it could not be handed over
    using UrlOpener = std::function<bool(const std::string& url)>;

    static std::string_view ProductName();
    static std::string_view CompanyName();
    static std::string_view Version();
    static bool IsDevelopmentBuild();

    static bool IsFocused();
    // The window layer reports focus changes; listeners hear only real changes
    static void SetFocused(bool focused);
    // Returns an id for RemoveFocusListener
    static int AddFocusListener(FocusListener listener);
    static void RemoveFocusListener(int id);

    // Asks the frame loop to stop after the current frame; safe from a signal handler. A
    // non-zero `exitCode` is what the process ends with (the first one asked for stays)
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int ExitCode();
    // SIGINT and SIGTERM from now on quit the way Quit does, so the run ends after its frame
    // and shuts down as usual; a second signal while that is pending ends the process at
    // once. Install before SDL starts: it leaves handlers it did not install alone
    static void QuitOnTerminationSignals();
    // The signal that asked the run to quit, or 0
    static int QuitSignal();
    // Returns an id for RemoveQuittingListener
    static int AddQuittingListener(QuittingListener listener);
    static void RemoveQuittingListener(int id);
    // The frame loop calls this as it shuts down; listeners run once however often it is called
    static void NotifyQuitting();

    // Where saves, preferences and logs live: $XDG_DATA_HOME/Orvek/Slashway, or
    // ~/.local/share/Orvek/Slashway. Created on first use.
    static std::string PersistentDataPath();
    // Uses this folder as it stands instead (--data-dir); empty goes back to the default
    static void SetPersistentDataPath(const std::string& path);

    // Opens an https, http or mailto URL in the user's programs; anything else, or a URL with
    // spaces, control or non-ASCII characters (percent-encode them), is refused with a warning
    static bool OpenURL(const std::string& url);
    // nullptr restores the default opener (xdg-open)
    static void SetUrlOpener(UrlOpener opener);

    static void ResetForTests();
};

}  // namespace Engine
