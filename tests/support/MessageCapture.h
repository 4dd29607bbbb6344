// Records every message that model code shows while it is alive.
#pragma once

#include "common/Message.h"

#include <string>
#include <vector>

namespace orvane::test {

class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    const std::vector<std::string> &messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    std::vector<std::string> m_messages;
    MessageHandler m_previous;
};

} // namespace orvane::test
