#pragma once

#include <QString>
#include <stdexcept>

// Errors of the run-time library that the program catches by kind.
class EPlatformError : public std::runtime_error {
public:
    explicit EPlatformError(const QString &message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

// A text that is not a number.
class EConvertError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

// A failed file operation; Code is the run-time library's error number.
class EInOutError : public EPlatformError {
public:
    EInOutError(int code, const QString &message) : EPlatformError(message), Code(code) {}
    int Code;
};
