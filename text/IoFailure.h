// The run time's failures: a text to show, and for input/output failures the platform's code.
#pragma once

#include <QString>
#include <exception>
#include <optional>

// Any failure a handler may raise; the handler guard shows its text in the failure box.
class Failure : public std::exception
{
public:
    explicit Failure(QString text) : message(std::move(text)) {}
    const QString& text() const { return message; }
    const char* what() const noexcept override { return "Lexiwren failure"; }

private:
    QString message;
};

// The numbered I/O error codes the failure texts are keyed by; a system error maps onto them.
namespace iocode {
constexpr int fileNotFound = 2;
constexpr int badFileName = 3;
constexpr int tooManyOpenFiles = 4;
constexpr int accessDenied = 5;
constexpr int readBeyondEnd = 100;
constexpr int diskFull = 101;
constexpr int notNumeric = 106;
} // namespace iocode

class IoFailure : public Failure
{
public:
    explicit IoFailure(int runTimeCode);
    // An errno with no run-time counterpart keeps its own number, shown in the "other" text.
    // It must not be looked up in the table: EIO is 5 here, which the table reads as
    // "access denied".
    static IoFailure fromErrno(int err);
    int code() const { return runTimeCode; }

private:
    IoFailure(int code, QString text) : Failure(std::move(text)), runTimeCode(code) {}
    int runTimeCode;
};

// The run-time code for an errno, or nothing when the run time had no such failure.
std::optional<int> ioCodeFromErrno(int err);
QString ioFailureText(int code);

[[noreturn]] void raiseIoFailureFromErrno(int err);
