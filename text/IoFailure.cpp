/*
 * Maps platform errno values onto the run time's numbered I/O codes and gives each code its
 * Japanese failure text. fromErrno joins the two, and raiseIoFailureFromErrno throws what it
 * builds.
 */
#include "text/IoFailure.h"

#include <cerrno>

IoFailure::IoFailure(int code) : Failure(ioFailureText(code)), runTimeCode(code) {}

// Several errno values fold onto one code; for example, ENOTDIR and ELOOP both become badFileName.
// An errno not listed yields nullopt, so the caller keeps the raw number.
std::optional<int> ioCodeFromErrno(int err)
{
    switch (err) {
    case ENOENT:
        return iocode::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return iocode::badFileName;
    case EMFILE:
    case ENFILE:
        return iocode::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return iocode::accessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return iocode::diskFull;
    default:
        return std::nullopt;
    }
}

// Any code outside the seven listed falls to the numbered default text. This includes a raw errno,
// so 999 shows as the default text with 999 filled in.
QString ioFailureText(int code)
{
    switch (code) {
    case iocode::fileNotFound:
        return QStringLiteral("ファイルが見つかりません");
    case iocode::badFileName:
        return QStringLiteral("不正なファイル名です");
    case iocode::tooManyOpenFiles:
        return QStringLiteral("オープンしたファイルが多すぎます");
    case iocode::accessDenied:
        return QStringLiteral("ファイルへのアクセスが拒否されました");
    case iocode::readBeyondEnd:
        return QStringLiteral("ファイルの末尾以降を読み込みました");
    case iocode::diskFull:
        return QStringLiteral("ディスクがいっぱいです");
    case iocode::notNumeric:
        return QStringLiteral("入力値が数値ではありません");
    default:
        return QStringLiteral("I/O エラー (%1)").arg(code);
    }
}

IoFailure IoFailure::fromErrno(int err)
{
    if (const auto code = ioCodeFromErrno(err))
        return IoFailure(*code);
    // The stored code is err itself, so code() returns the errno for a failure with no run-time
    // counterpart.
    return IoFailure(err, QStringLiteral("I/O エラー (%1)").arg(err));
}

void raiseIoFailureFromErrno(int err)
{
    throw IoFailure::fromErrno(err);
}
