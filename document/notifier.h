#pragma once
// Messages for the user from inside the engine. The engine links no widgets:
// the window installs a notifier that shows a message box; without one the
// message goes to standard error.

#include <functional>
#include <string>

struct UserMessage {
    std::string title;
    std::string text;
    std::string informativeText;
    bool error = false;
};

using UserNotifier = std::function<void(const UserMessage&)>;

// Installs the notifier; an empty one restores the standard-error fallback.
void setUserNotifier(UserNotifier notifier);

void notifyUser(const UserMessage& message);
