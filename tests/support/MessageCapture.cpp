// Message recorder for tests.
#include "support/MessageCapture.h"

namespace orvane::test {

// Installs a handler that appends each message and keeps the handler it replaced; the destructor
// puts that one back, so captures can nest.
MessageCapture::MessageCapture()
    : m_previous(SetMessageHandler([this](const std::string &text) { m_messages.push_back(text); }))
{
}

MessageCapture::~MessageCapture()
{
    SetMessageHandler(std::move(m_previous));
}

} // namespace orvane::test
