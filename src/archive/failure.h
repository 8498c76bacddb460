#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace vl {

// Why something could not be done, in words for the user, and the file and line it is about
// where there is one. Every message of a failure is worded by `text()`, in one form.
struct Failure
{
    // What a caller may act on, beyond reporting the failure.
    enum class Kind {
        Other,      // nothing to act on but the message
        Missing,    // nothing is at the path
        Unusable,   // something is, but not what was asked for: damaged, too large, not a regular file
        Unreadable, // it could not be read, and may be sound: leave it alone
        Busy,       // another program holds it at this moment
    };

    Failure() = default;
    explicit Failure(QString why, QString about = {}, int atLine = 0)
        : reason(std::move(why)), file(std::move(about)), line(atLine)
    {}
    Failure(Kind what, QString why) : reason(std::move(why)), kind(what) {}

    QString reason;
    QString file; // empty: about no file
    int line = 0; // 1-based; 0: about no line
    Kind kind = Kind::Other;

    // The same failure, about `about`: a reader of text names the line, its caller the file.
    Failure inFile(QString about) const
    {
        Failure named = *this;
        named.file = std::move(about);
        return named;
    }

    // "FILE:LINE: reason", "FILE: reason" or "reason".
    QString text() const
    {
        if (file.isEmpty())
            return reason;
        return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(reason)
                        : QStringLiteral("%1: %2").arg(file, reason);
    }
};

// A value, or the failure that left none. It cannot be dropped unseen ([[nodiscard]]); `*` and
// `->` reach the value of a result that holds one.
template <typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_held(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_held(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_held.index() == 0; }
    explicit operator bool() const { return ok(); }
    T &operator*() { return std::get<0>(m_held); }
    const T &operator*() const { return std::get<0>(m_held); }
    T *operator->() { return &std::get<0>(m_held); }
    const T *operator->() const { return &std::get<0>(m_held); }
    const Failure &failure() const { return std::get<1>(m_held); }

private:
    std::variant<T, Failure> m_held;
};

// What an action that gives back nothing comes to: done, or the failure. It has no conversion
// to bool, so that a test of it always says which it asks: `ok()` or `failed()`.
template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    bool failed() const { return m_failed; }
    const Failure &failure() const { return m_failure; }

private:
    Failure m_failure;
    bool m_failed = false;
};

} // namespace vl
