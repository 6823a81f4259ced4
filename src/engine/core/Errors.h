/*
 * Builds one exception hierarchy on std::runtime_error, so a handler for EngineError, or for
 * std::exception, takes every kind declared here. KindName is virtual and gives the thrown kind's
 * name even through a base reference. A macro generates the simple kinds; the argument kinds are
 * written out because they compose their message and keep its parts.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace hf {

// The error kinds the game raises. Each carries its fixed message; argument errors
// also name the offending argument.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // A subclass without its own override reports the name of its base.
    virtual const char* KindName() const noexcept { return "EngineError"; }
};

// The string comes from the class name itself, so the two cannot drift apart. The inherited
// constructors take the message.
#define HF_DECLARE_ERROR(Name, Base)                                                                         \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        const char* KindName() const noexcept override { return #Name; }                                     \
    }

HF_DECLARE_ERROR(InvalidOperationError, EngineError);
HF_DECLARE_ERROR(NotSupportedError, EngineError);
HF_DECLARE_ERROR(InvalidCastError, EngineError);
HF_DECLARE_ERROR(KeyNotFoundError, EngineError);
HF_DECLARE_ERROR(IndexOutOfRangeError, EngineError);
// Raised when code reaches through a reference whose target has been destroyed.
HF_DECLARE_ERROR(MissingReferenceError, EngineError);

class ArgumentError : public EngineError {
public:
    // "Bad count" with "count" makes what() return "Bad count (Parameter 'count')", while
    // message() returns "Bad count". The base is initialised before the members, so paramName is
    // read before it is moved from.
    ArgumentError(const std::string& message, std::string paramName)
        : EngineError(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          m_Message(message), m_ParamName(std::move(paramName)) {}
    const char* KindName() const noexcept override { return "ArgumentError"; }
    const std::string& message() const noexcept { return m_Message; }
    const std::string& paramName() const noexcept { return m_ParamName; }

private:
    std::string m_Message;
    std::string m_ParamName;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName)
        : ArgumentError("Value cannot be null.", std::move(paramName)) {}
    const char* KindName() const noexcept override { return "ArgumentNullError"; }
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    // The parameter name comes first here, the reverse of ArgumentError; both are strings, so
    // swapped arguments still compile.
    ArgumentOutOfRangeError(
        std::string paramName,
        const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentError(message, std::move(paramName)) {}
    const char* KindName() const noexcept override { return "ArgumentOutOfRangeError"; }
};

#undef HF_DECLARE_ERROR

} // namespace hf
