#pragma once

#include "platform/database.h"
#include "platform/mail.h"

#include <QLockFile>

namespace zepo {

class Context;

/// What is sent to everybody.
struct Circular {
    QString subject;
    /// The path of a file: plain text when it ends with ".txt", otherwise HTML.
    QString body;
    /// A path, or empty.
    QString attachment;
};

/// The table `mejly`, which keeps the last circular of all firms. Only one program can have it open.
class Mejly {
public:
    /// Throws `DatabaseError` while somebody else has it.
    explicit Mejly(const QString& folder);

    Circular read();
    void write(const Circular& circular);

private:
    QLockFile m_lock;
    Database m_db;
};

/// One run of a circular. Its files are read once, so that everybody gets the same.
class Mailing {
public:
    Mailing(const Context& context, const Circular& circular);

    /// Returns the text for the protocol.
    QString send(const QString& address);
    bool hasSentAny() const { return m_sentAny; }

private:
    const Context& m_context;
    Mail m_mail;
    bool m_hasBody = false;
    bool m_lacksAttachment = false;
    bool m_sentAny = false;
};

} // namespace zepo
