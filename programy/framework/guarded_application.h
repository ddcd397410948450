#pragma once

#include "core/message.h"

#include <QApplication>

namespace zepo {

/// "Závažná chyba" for an error that nothing expected.
Message procOnError(const std::exception& error);
/// The same for a formula of a user-defined statement.
Message procOnError(const std::exception& error, qint64 statementRow);

/// An application that survives errors. An exception abandons the event that was being handled, which rolls
/// back its transactions on the way out, and the event loop goes on; `WindowDialogue` tells the user. Each
/// key and click starts a new action, which waits for a locked database file again, unless it answers a
/// message.
class GuardedApplication : public QApplication {
    Q_OBJECT

public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
    /// Tells of an error that ended a step, if anyone listens; whether it did.
    static bool report(const std::exception& error);

Q_SIGNALS:
    /// While nothing listens there is no one to tell, and exceptions pass.
    void failed(const zepo::Message& message);
};

/// Runs a step that Qt calls back. An error ends the step here, as it would in notify(), and does not pass
/// through Qt's own frames: they are built without exceptions, and their locals would never be destroyed.
template <typename Step>
void runGuarded(Step&& step)
{
    try {
        std::forward<Step>(step)();
    } catch (const std::exception& error) {
        if (!GuardedApplication::report(error))
            throw;
    }
}

} // namespace zepo
