#pragma once

#include "core/dialogue.h"
#include "platform/error.h"

namespace zepo {

/// There is no one to ask, so a message is a failure.
class Unattended : public Dialogue {
public:
    Button messagebox(const Message& message) override { throw Error(message.text); }
    void notice(const QString&) override {}
    void waitwind(const QString&) override {}
    void progressbar(const QString&, int) override {}
    void endProgress() override {}
};

} // namespace zepo
