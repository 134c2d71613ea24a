/*
 * One process-wide notifier sits behind notifierMutex. notifyUser copies it under the lock and
 * calls the copy after the lock is released, so a notifier that calls setUserNotifier does not
 * block on the non-recursive mutex.
 */
#include "notifier.h"

#include <iostream>
#include <mutex>

namespace {
std::mutex notifierMutex;
UserNotifier& installedNotifier()
{
    static UserNotifier notifier;
    return notifier;
}
}  // namespace

void setUserNotifier(UserNotifier notifier)
{
    std::lock_guard<std::mutex> lock(notifierMutex);
    installedNotifier() = std::move(notifier);
}

void notifyUser(const UserMessage& message)
{
    UserNotifier notifier;
    {
        std::lock_guard<std::mutex> lock(notifierMutex);
        notifier = installedNotifier();
    }
    if (notifier) {
        notifier(message);
        return;
    }
    // With title "T", text "x" and informative text "y" this prints "[WARNING] T: x y" (or
    // "[ERROR] ...").
    std::cerr << (message.error ? "[ERROR] " : "[WARNING] ");
    if (!message.title.empty())
        std::cerr << message.title << ": ";
    std::cerr << message.text;
    if (!message.informativeText.empty())
        std::cerr << " " << message.informativeText;
    std::cerr << std::endl;
}
