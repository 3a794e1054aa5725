/*
 * Defines the error types under one base, so a handler for EError catches them all. The arithmetic
 * errors carry fixed texts, while EConvertError takes its text from the thrower.
 */
#pragma once

#include <exception>
#include <string>

// Every error the program raises carries the message that the error box shows.
class EError : public std::exception {
public:
    explicit EError(std::string message) : message_(std::move(message)) {}
    // The pointer refers to message_ and is valid only while the exception object lives.
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

class EOverflow : public EError {
public:
    EOverflow() : EError("Floating point overflow") {}
};

class EZeroDivide : public EError {
public:
    EZeroDivide() : EError("Floating point division by zero") {}
};

class EInvalidOp : public EError {
public:
    EInvalidOp() : EError("Invalid floating point operation") {}
};

class EConvertError : public EError {
public:
    explicit EConvertError(std::string message) : EError(std::move(message)) {}
};
