#pragma once
// The answer of one backend operation, read once: a value, or an error that
// says what kind of failure it was (refused by the backend, an HTTP status
// without the operation's answer, no connection, no answer in time, a reply
// that cannot be read), the text to show and the backend's field errors.
// A small stand-in for std::expected, which this toolchain's C++20 lacks.
// It names no JSON: the decoded map an error carries is an opaque type here,
// read and kept through restaurant/services/api_reply.h by the client and the
// stores that read a failed reply's map, so a store header or a screen can
// answer a Result<T> without the JSON headers.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <variant>

namespace dinevo {

enum class ApiErrorKind {
    refused,    // the backend answered and said no ("status": false, a 4xx with its words)
    httpStatus, // a non-2xx reply without the backend's JSON answer (a 404 page, a 502)
    network,    // no reply: no connection, TLS refused, the connection dropped
    timeOut,    // no reply within the request's time-out
    unreadable, // a 2xx reply that is not JSON, or one too large to read
    // Only the controller's shapes end so (controllers/list_load.h, write.h):
    dropped, // the answer of an earlier session, or of a load a newer one replaced: nothing changed
    busy,    // a load only: not sent, the same load is still running
};

// The map a failed reply decoded to; defined in api_result.cpp.
struct DecodedReply;

struct ApiError {
    ApiErrorKind kind = ApiErrorKind::refused;
    int httpStatus = 0; // the reply's status code when a reply came
    // The text the operation shows for this failure (its rule, its own text
    // when the reply gives none).
    QString message{};
    // "message" as the backend sent it ("" when none): what an operation that
    // chains several replies picks from.
    QString backendMessage{};
    // "errors": field name and its messages, in the backend's order.
    QList<std::pair<QString, QStringList>> fieldErrors{};
    // The request went out and may have been acted on (a time-out, or a
    // connection that dropped after sending): the outcome is open.
    bool mayHaveArrived = false;
    // The result map as the client decoded it, for the operation's own
    // reading (none when none was kept): replyOf() and keepReply() of
    // api_reply.h read and keep it.
    std::shared_ptr<const DecodedReply> decodedReply{};

    // A reply that was not the backend's own answer: no connection, no reply
    // in time, an unreadable reply or an HTTP error page.
    bool noAnswer() const
    {
        return kind == ApiErrorKind::httpStatus || kind == ApiErrorKind::network || kind == ApiErrorKind::timeOut
            || kind == ApiErrorKind::unreadable;
    }
};

// Why a load failed, in the few words its failed state shows: the backend's
// own words, else the failure's text, else whether the server was reached.
QString loadFailureReason(const ApiError &error);

// What an operation answers when the backend took it and there is nothing to
// hand back: Result<Done>.
struct Done {};

template <class T> class Result {
public:
    Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    Result(ApiError error) : _state(std::in_place_index<1>, std::move(error)) {}

    bool has_value() const { return _state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    const T &value() const & { return std::get<0>(_state); }
    T &value() & { return std::get<0>(_state); }
    T &&value() && { return std::get<0>(std::move(_state)); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    const ApiError &error() const { return std::get<1>(_state); }
    ApiError &error() { return std::get<1>(_state); }

    // The value, or `fallback` on an error.
    T value_or(T fallback) const { return has_value() ? value() : std::move(fallback); }

    // The value mapped through f; an error as it is.
    template <class F> auto transform(F &&f) const -> Result<decltype(f(std::declval<const T &>()))>
    {
        if (has_value())
            return f(value());
        return error();
    }

private:
    std::variant<T, ApiError> _state;
};

} // namespace dinevo
