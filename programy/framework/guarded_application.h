#pragma once

#include "core/message.h"

#include <QApplication>

namespace zepo {

/// "Závažná chyba" for an error that nothing expected.
Message procOnError(const std::exception& error);
/// The same for a formula of a user-defined statement.
Message procOnError(const std::exception& error, qint64 statementRow);

/// An application that survives errors. An exception abandons the event that was being handled, which rolls
/// back its transactions on the way out, and the event loop goes on; `WindowDialogue` tells the user.
class GuardedApplication : public QApplication {
    Q_OBJECT

public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;

Q_SIGNALS:
    /// While nothing listens there is no one to tell, and exceptions pass.
    void failed(const zepo::Message& message);
};

} // namespace zepo
