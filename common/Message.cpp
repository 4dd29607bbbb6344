// The message route of model code.
#include "common/Message.h"

#include <cstdio>
#include <utility>

namespace orvane {
namespace {

MessageHandler &installedHandler()
{
    // A function-local static, built on first call, so both functions below share one handler
    // whatever order static objects start in.
    static MessageHandler handler;
    return handler;
}

} // namespace

void ShowMessage(const std::string &text)
{
    const MessageHandler &handler = installedHandler();
    // An empty handler tests false.
    if (handler)
        handler(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

} // namespace orvane
