#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

namespace Orvek::Common::Async {

// The outcome of an operation that can fail with a message
template <class T = void>
class IOperationResult;

template <>
class IOperationResult<void> {
public:
    virtual ~IOperationResult() = default;
    virtual bool IsSuccess() const = 0;
    virtual bool IsFailure() const { return !IsSuccess(); }
    virtual const std::string& Message() const = 0;
};

template <class T>
class IOperationResult : public IOperationResult<void> {
public:
    virtual const T& Result() const = 0;
};

// An immutable result record; records compare by value
template <class T = void>
class OperationResult;

template <>
class OperationResult<void> : public IOperationResult<void> {
public:
    OperationResult(bool success, std::string message) : m_success(success), m_message(std::move(message)) {}

    static const OperationResult& Success() {
        static const OperationResult success(true, "");
        return success;
    }
    static OperationResult Failure(std::string message) { return OperationResult(false, std::move(message)); }

    bool IsSuccess() const override { return m_success; }
    const std::string& Message() const override { return m_message; }

    // "IsSuccess: True, Message: ..."
    std::string ToString() const {
        return std::string("IsSuccess: ") + (m_success ? "True" : "False") + ", Message: " + m_message;
    }
    friend bool operator==(const OperationResult& a, const OperationResult& b) {
        return a.m_success == b.m_success && a.m_message == b.m_message;
    }

private:
    bool m_success;
    std::string m_message;
};

// A result with a value; it reads as the plain record where only success and message matter
template <class T>
class OperationResult : public IOperationResult<T> {
public:
    explicit OperationResult(T result) : m_success(true), m_result(std::move(result)) {}
    OperationResult(T result, bool success, std::string message)
        : m_success(success), m_message(std::move(message)), m_result(std::move(result)) {}

    static OperationResult Failure(std::string message) { return OperationResult(T{}, false, std::move(message)); }

    bool IsSuccess() const override { return m_success; }
    const std::string& Message() const override { return m_message; }
    const T& Result() const override { return m_result; }
    operator OperationResult<void>() const { return OperationResult<void>(m_success, m_message); }

    // "OperationResult { IsSuccess = True, Message = ..., Result = ... }"
    std::string ToString() const {
        std::ostringstream text;
        text << "OperationResult { IsSuccess = " << (m_success ? "True" : "False") << ", Message = " << m_message
             << ", Result = " << m_result << " }";
        return text.str();
    }
    friend bool operator==(const OperationResult& a, const OperationResult& b) {
        return a.m_success == b.m_success && a.m_message == b.m_message && a.m_result == b.m_result;
    }

private:
    bool m_success;
    std::string m_message;
    T m_result;
};

}  // namespace Orvek::Common::Async
