#pragma once

#include <QString>

/// Passwords are kept as salted Argon2id hashes only. Trailing blanks are no part of a password.
namespace zepo::edheslo {

QString hash(const QString& password);
bool verify(const QString& password, const QString& storedHash);

} // namespace zepo::edheslo
