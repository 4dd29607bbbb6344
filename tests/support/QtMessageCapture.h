// Records the messages shown while it is alive, as QStrings.
#pragma once

#include "common/Message.h"

#include <QStringList>

namespace orvane {

class QtMessageCapture
{
public:
    QtMessageCapture()
        : previous(SetMessageHandler([this](const std::string &text) { messages << QString::fromStdString(text); }))
    {
    }
    ~QtMessageCapture() { SetMessageHandler(std::move(previous)); }
    QtMessageCapture(const QtMessageCapture &) = delete;
    QtMessageCapture &operator=(const QtMessageCapture &) = delete;

    QStringList messages;

private:
    MessageHandler previous;
};

} // namespace orvane
