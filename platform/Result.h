#pragma once

#include <QString>

#include <optional>
#include <utility>

// Why an operation failed, in words for the user.
struct Failure
{
    QString reason;
};

// What an operation that can fail gives back: its value, or the reason it
// failed. The caller decides what to tell the user; nothing is thrown.
// (std::expected is not in the C++20 library this builds with.)
template <typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_reason(std::move(failure.reason)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only when ok(); otherwise it throws std::bad_optional_access, which
    // is a fault of the caller's.
    const T &value() const & { return m_value.value(); }
    T &value() & { return m_value.value(); }
    T &&value() && { return std::move(m_value.value()); }
    const T &operator*() const & { return *m_value; }
    T &operator*() & { return *m_value; }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }

    // Empty when ok().
    QString reason() const { return m_reason; }

private:
    std::optional<T> m_value;
    QString m_reason;
};

template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_reason(std::move(failure.reason)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    QString reason() const { return m_reason; }

private:
    bool m_failed = false;
    QString m_reason;
};
