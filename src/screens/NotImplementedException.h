#pragma once
// The failure of a placeholder button: it ends the handler and lands in the
// engine's error log; the game goes on.
#include <stdexcept>
#include <string>

class NotImplementedException : public std::logic_error {
  public:
    NotImplementedException()
        : std::logic_error("NotImplementedException: The method or operation is not implemented.") {
    }
    explicit NotImplementedException(const std::string& message)
        : std::logic_error("NotImplementedException: " + message) {}
};
