#pragma once

// A command that runs out of memory ends there, with a message, and the
// program goes on: the memory the command had taken is given back as it ends.

#include "platform/dialogs.h"

#include <new>
#include <stdexcept>
#include <string>

namespace mubo {

inline const std::string kOutOfMemoryMessage =
    "Mubo ran out of memory, so it stopped the last command before its end.";

// Runs the command; false when memory ran out on the way. A request larger
// than any container may hold (std::length_error) is the same shortage.
template <class Command>
bool runCommand(Dialogs& dialogs, Command&& command)
{
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    dialogs.message(kOutOfMemoryMessage);
    return false;
}

} // namespace mubo
