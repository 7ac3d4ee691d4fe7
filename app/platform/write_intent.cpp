/*
 * Keeps an intent's key and its held request in one shared block, so settling or holding through
 * one copy shows in the others.
 */
#include "platform/write_intent.h"

#include <QUuid>

namespace dinevo {

namespace {

QString freshKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

struct WriteIntent::State {
    QString key;
    std::shared_ptr<const HeldWrite> held;
};

WriteIntent::WriteIntent() : WriteIntent(freshKey()) {}

WriteIntent::WriteIntent(QString key) : _state(std::make_shared<State>())
{
    // An empty key is replaced, so an intent never starts without one.
    _state->key = key.isEmpty() ? freshKey() : std::move(key);
}

QString WriteIntent::key() const
{
    return _state->key;
}

bool WriteIntent::isOpen() const
{
    return _state->held != nullptr;
}

void WriteIntent::settle()
{
    // Both change together: the old key belongs to the released request.
    _state->held.reset();
    _state->key = freshKey();
}

std::shared_ptr<const HeldWrite> WriteIntent::held() const
{
    return _state->held;
}

void WriteIntent::hold(std::shared_ptr<const HeldWrite> write)
{
    _state->held = std::move(write);
}

} // namespace dinevo
