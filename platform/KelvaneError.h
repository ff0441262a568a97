#pragma once

#include <QString>

#include <stdexcept>

// An error that leaves an operation and reaches the program's error display
// (a file that cannot be written, a profile index out of range...).
class KelvaneError final : public std::runtime_error
{
public:
    explicit KelvaneError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
