#pragma once
// The error types that stand in for the class library's exceptions. Every event handler of the
// program catches EPlatformError and shows its message in the standard error box.
#include <stdexcept>
#include <string>

class EPlatformError : public std::runtime_error {
public:
    explicit EPlatformError(const std::string& message) : std::runtime_error(message) {}
};

// Floating-point faults; the message is the text the error box shows.
class EMathError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

// A text that does not convert to a number.
class EConvertError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

// A file that cannot be read or written.
class EInOutError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

inline constexpr const char* kOverflowText = "Floating point overflow";
inline constexpr const char* kZeroDivideText = "Floating point division by zero";
inline constexpr const char* kInvalidOpText = "Invalid floating point operation";

[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseInvalidOp();
